/*
 * Takes pictures of what a list of cameras sees and hangs them as sprites under a watch camera.
 * CreateSprite renders the cameras into a texture, copies an area of it and scales the sprite by
 * the factor that SetWatchCamera worked out, so the watch camera has to be set first.
 * ScreenSwitchModule sets this up in OnStart and keeps at most one such sprite of its own.
 */
#include "scenes/transitions/camera_capture.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "ui/root/ui_manager.h"

namespace rivod {

using namespace engine;

// The list is a copy, so changes to the caller's list during a render don't disturb the loop.
void RenderCameras(std::vector<Handle<Camera>> cameras, const std::shared_ptr<RenderTexture>& target) {
    for (const Handle<Camera> camera : cameras) {
        if (!camera) continue;
        camera->SetTargetTexture(target);
        camera->Render();
        // Tested again, since the camera may be gone after its render.
        if (camera) camera->SetTargetTexture(nullptr);
    }
}

void ScreenSwitchBase::Setup() {
    m_iScreenWidth = Screen::Width();
}

void ScreenSwitchBase::SetWatchCamera(Handle<Camera> camera) {
    // The sprite's pixels per unit, and the canvas units per unit of the camera that it hangs under.
    constexpr float kScale = Sprite::kDefaultPixelsPerUnit * 100;
    m_WatchCamera = camera;
    const float depth = camera->NearClipPlane() + 1;
    const float width = camera->ViewportToWorldPoint({1, 0, depth}).x - camera->ViewportToWorldPoint({0, 0, depth}).x;
    // A view 20 units wide on a screen 2000 pixels wide gives 0.01 times kScale. A later change of
    // the screen's width needs Setup and then this method again.
    m_fSpriteScale = width / static_cast<float>(m_iScreenWidth) * kScale;
}

void ScreenSwitchBase::AddCamera(Handle<Camera> camera) {
    if (std::ranges::find(m_CamToRenderList, camera) == m_CamToRenderList.end()) m_CamToRenderList.push_back(camera);
}

std::shared_ptr<Texture2D> ScreenSwitchBase::CaptureScreenshot(Rect area, int width, int height) {
    // Without depth a scene's farther things would be drawn over nearer ones.
    constexpr int kDepthBits = 24;
    const auto picture = std::make_shared<Texture2D>(width, height);
    const auto target = std::make_shared<RenderTexture>(width, height, kDepthBits);
    RenderCameras(m_CamToRenderList, target);
    // ReadPixels copies from the active target, so it has to be set between rendering and reading.
    RenderTexture::SetActive(target);
    picture->ReadPixels(area);
    RenderTexture::SetActive(nullptr);
    return picture;
}

Handle<SpriteRenderer> ScreenSwitchBase::CreateSprite(Rect area, int width, int height) {
    const auto sprite = std::make_shared<Sprite>(CaptureScreenshot(area, width, height));
    const Handle<SceneObject> object = SceneObject::Create("Sprite_", m_WatchCamera->GetTransform());
    object->SetLayer(Layers::kUI);
    object->GetTransform()->SetLocalPose({0, 0, 100}, {}, {m_fSpriteScale, m_fSpriteScale, 1});
    const auto renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(100);
    // Entries whose sprites were destroyed are dropped here, so the list doesn't grow with each
    // freeze.
    std::erase_if(m_SpriteList, [](Handle<SpriteRenderer> made) { return !made; });
    m_SpriteList.push_back(renderer);
    return renderer;
}

RIVOD_COMPONENT(ScreenSwitchModule, "ScreenSwitchModule");

void ScreenSwitchModule::Describe(Fields<ScreenSwitchModule>& fields) {
    fields.Add("testRect", &ScreenSwitchModule::m_TestRect)
        .Add("width", &ScreenSwitchModule::m_Width)
        .Add("height", &ScreenSwitchModule::m_Height)
        .Method("Freeze", &ScreenSwitchModule::Freeze)
        .Method("Thaw", &ScreenSwitchModule::Thaw);
}

void ScreenSwitchModule::OnStart() {
    const Handle<Camera> interface = UIManager::UICamera();
    if (!interface) return;
    m_ScreenSwitchBase.SetWatchCamera(interface);
    m_ScreenSwitchBase.AddCamera(interface);
    m_ScreenSwitchBase.AddCamera(Camera::Main());
}

void ScreenSwitchModule::Freeze() {
    // The old sprite goes first, and at once, or it could show up in the new picture.
    Thaw();
    m_frozen = m_ScreenSwitchBase.CreateSprite(m_TestRect, m_Width, m_Height);
}

void ScreenSwitchModule::Thaw() {
    if (m_frozen) DestroyImmediate(m_frozen->Object());
}

}  // namespace rivod
