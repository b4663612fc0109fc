/*
 * On start, hands the object's image component, the config type and the id to the game interface,
 * which sets the sprite; without an interface or a positive id, the image stays as it is.
 */
#include "framework/text/language_image.h"

#include "engine/canvas/graphics/image.h"
#include "engine/core/scene_object.h"
#include "framework/ports.h"

namespace rivod {

RIVOD_COMPONENT(LanguageImage, "LanguageImage");

void LanguageImage::Describe(engine::Fields<LanguageImage>& fields) {
    fields.Add("ImageId", &LanguageImage::ImageId).Add("CfgType", &LanguageImage::CfgType);
}

void LanguageImage::OnStart() {
    GameInterface* interface = engine::Port<GameInterface>::Find();
    if (interface && ImageId > 0) interface->SetImageSprite(GetComponent<engine::Image>(), CfgType, ImageId);
}

}  // namespace rivod
