#pragma once

#include <memory>

#include "engine/core/fields.h"

namespace rivod::engine {
class Texture;
}

namespace rivod {

/// The pictures of an in-game log viewer's buttons and rows, as its template gives them.
struct Images {
    using Picture = std::shared_ptr<engine::Texture>;

    static void Describe(engine::Fields<Images>& fields);

    Picture clearImage, collapseImage, clearOnNewSceneImage, showTimeImage, showSceneImage, userImage, showMemoryImage,
        softwareImage, dateImage, showFpsImage, infoImage, searchImage, closeImage, buildFromImage, systemInfoImage,
        graphicsInfoImage, backImage, logImage, warningImage, errorImage, barImage, button_activeImage, even_logImage,
        odd_logImage, selectedImage;
    std::shared_ptr<engine::Asset> reporterScrollerSkin;
};

}  // namespace rivod
