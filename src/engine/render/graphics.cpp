/*
 * Carries out drawing requests that concern the whole picture, largely through the ScreenDrawer
 * service. Blit checks its arguments before handing them on. RenderInto and CaptureScreen replace
 * a target that other code also uses, work with it and put the former one back.
 */
#include "engine/render/graphics.h"

#include "base/log.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/screen_drawer.h"

namespace rivod::engine {

void Graphics::Blit(const Texture& source, RenderTexture* destination, const Material* material, int pass) {
    if (!material) material = Material::Default(standard_shader::kCopy).get();
    // Checked before the window, so a wrong pass is logged even when nothing can be drawn.
    if (pass < -1 || pass >= material->GetShader()->PassCount()) {
        base::LogError("The shader \"{0}\" has no pass {1}", material->GetShader()->Name(), pass);
        return;
    }
    if (!Window::IsOpen() || (destination && destination->IsDestroyed())) return;

    // GL leaves reading a texture while drawing into it undefined, so the source is copied first.
    // Both inner calls then read and write different textures.
    if (destination == &source) {
        const std::shared_ptr<RenderTexture> copy = RenderTexture::Temporary(source.Width(), source.Height());
        Blit(source, copy.get());
        Blit(*copy, destination, material, pass);
        return;
    }
    ScreenDrawer& drawer = Service<ScreenDrawer>();
    const RenderTexture& target = destination ? *destination : drawer.FinishedPicture();
    drawer.Cameras().Blit(source, target, target.Target().WholeArea(), *material, pass);
}

void Graphics::RenderInto(Camera& camera, std::shared_ptr<RenderTexture> target) {
    std::shared_ptr<RenderTexture> own = camera.TargetTexture();
    camera.SetTargetTexture(std::move(target));
    // Guarded so that an exception from Render does not skip restoring the camera's own target.
    base::Guarded([&] { camera.Render(); });
    camera.SetTargetTexture(std::move(own));
}

std::shared_ptr<Texture2D> Graphics::CaptureScreen() {
    auto picture = std::make_shared<Texture2D>(Screen::Width(), Screen::Height());
    const std::shared_ptr<RenderTexture> active = RenderTexture::Active();
    // Makes ReadPixels take the screen. The pointer above keeps the former target alive until it
    // is active again.
    RenderTexture::SetActive(nullptr);
    picture->ReadPixels({{}, Screen::Size()});
    RenderTexture::SetActive(active);
    return picture;
}

void Graphics::SetDrawOnDemand(bool onDemand) {
    Service<ScreenDrawer>().SetOnDemand(onDemand);
}

int Graphics::DrawCalls() {
    return Service<ScreenDrawer>().DrawCalls();
}

}  // namespace rivod::engine
