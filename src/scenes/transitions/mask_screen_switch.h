#pragma once

#include <memory>

#include "engine/core/component.h"

namespace rivod::engine {
class Image;
class Material;
class Texture2D;
}  // namespace rivod::engine

namespace rivod {

/// Grabs the screen into the material of an image, whose shader reveals or hides it as a script drives Step.
/// Everything but TryPlay throws Error while there is no material.
class UI_MaskScreenSwitch_Update : public engine::Component {
public:
    static void Describe(engine::Fields<UI_MaskScreenSwitch_Update>& fields);

    /// Grabs this frame's picture, drawn without the image, and then calls back.
    void TryPlay(base::Action<> onCaptured) { StartRoutine(Capture(std::move(onCaptured))); }
    /// Shows nothing, at step 0.
    void MakeTextureTransparent();

    float Step() const;
    void SetStep(float progress);

    /// The image's, from the first capture on.
    std::shared_ptr<engine::Material> m_Material;
    std::shared_ptr<engine::Texture2D> m_tex;

private:
    engine::Routine Capture(base::Action<> onCaptured);
    void ShowTexture(std::shared_ptr<engine::Texture2D> texture);

    /// On an object below this one's or beside it: it is deactivated for the capture.
    engine::Handle<engine::Image> m_ImageMask;
};

}  // namespace rivod
