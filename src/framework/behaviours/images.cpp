/*
 * Binds a text name to each member of the picture record, so that generic field code can reach the
 * members without knowing the record's layout. It loads no pictures and keeps no state of its own.
 * The header only forward-declares the texture type, whose full definition comes in here.
 */
#include "framework/behaviours/images.h"

#include "engine/render/texture.h"

namespace rivod {

void Images::Describe(engine::Fields<Images>& fields) {
    // Each name is a separate string, spelled like its member down to the underscore in
    // "button_activeImage". Renaming a member alone leaves the name that data is matched by as it
    // was; changing the string does not.
    fields.Add("clearImage", &Images::clearImage)
        .Add("collapseImage", &Images::collapseImage)
        .Add("clearOnNewSceneImage", &Images::clearOnNewSceneImage)
        .Add("showTimeImage", &Images::showTimeImage)
        .Add("showSceneImage", &Images::showSceneImage)
        .Add("userImage", &Images::userImage)
        .Add("showMemoryImage", &Images::showMemoryImage)
        .Add("softwareImage", &Images::softwareImage)
        .Add("dateImage", &Images::dateImage)
        .Add("showFpsImage", &Images::showFpsImage)
        .Add("infoImage", &Images::infoImage)
        .Add("searchImage", &Images::searchImage)
        .Add("closeImage", &Images::closeImage)
        .Add("buildFromImage", &Images::buildFromImage)
        .Add("systemInfoImage", &Images::systemInfoImage)
        .Add("graphicsInfoImage", &Images::graphicsInfoImage)
        .Add("backImage", &Images::backImage)
        .Add("logImage", &Images::logImage)
        .Add("warningImage", &Images::warningImage)
        .Add("errorImage", &Images::errorImage)
        .Add("barImage", &Images::barImage)
        .Add("button_activeImage", &Images::button_activeImage)
        .Add("even_logImage", &Images::even_logImage)
        .Add("odd_logImage", &Images::odd_logImage)
        .Add("selectedImage", &Images::selectedImage)
        .Add("reporterScrollerSkin", &Images::reporterScrollerSkin);
}

}  // namespace rivod
