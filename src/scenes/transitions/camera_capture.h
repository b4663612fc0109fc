#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace rivod::engine {
class Camera;
class RenderTexture;
class SpriteRenderer;
class Texture2D;
}  // namespace rivod::engine

namespace rivod {

/// Renders each camera that still exists once into the texture, the last one on top, and leaves it on the screen.
void RenderCameras(std::vector<engine::Handle<engine::Camera>> cameras,
                   const std::shared_ptr<engine::RenderTexture>& target);

/// Freezes what some cameras see, as a sprite in front of a watch camera. The sprites are the caller's to remove.
class ScreenSwitchBase {
public:
    ScreenSwitchBase() { Setup(); }
    virtual ~ScreenSwitchBase() = default;

    /// Reads the screen's width again.
    void Setup();
    /// Sprites are scaled so that one as wide as the screen fills this camera's view.
    void SetWatchCamera(engine::Handle<engine::Camera> camera);
    /// The camera added last is drawn on top.
    void AddCamera(engine::Handle<engine::Camera> camera);

    /// Renders at `width` by `height`, and copies `area` of that into a texture of the same size.
    virtual std::shared_ptr<engine::Texture2D> CaptureScreenshot(engine::Rect area, int width, int height);
    /// Throws Error without a watch camera.
    virtual engine::Handle<engine::SpriteRenderer> CreateSprite(engine::Rect area, int width, int height);
    const std::vector<engine::Handle<engine::SpriteRenderer>>& Sprites() const { return m_SpriteList; }

private:
    engine::Handle<engine::Camera> m_WatchCamera;
    int m_iScreenWidth = 1;
    std::vector<engine::Handle<engine::SpriteRenderer>> m_SpriteList;
    std::vector<engine::Handle<engine::Camera>> m_CamToRenderList;
    float m_fSpriteScale = 1;
};

/// A ScreenSwitchBase that the interface camera watches, and that captures it and then the main camera.
class ScreenSwitchModule : public engine::Component {
public:
    static void Describe(engine::Fields<ScreenSwitchModule>& fields);

    ScreenSwitchBase& Base() { return m_ScreenSwitchBase; }
    // For listeners and messages: one sprite at a time, of this component's own area and size.
    void Freeze();
    void Thaw();

private:
    void OnStart() override;
    void OnDisable() override { Thaw(); }

    engine::Rect m_TestRect{0, 0, 320, 180};
    int m_Width = 320;
    int m_Height = 180;
    ScreenSwitchBase m_ScreenSwitchBase;
    engine::Handle<engine::SpriteRenderer> m_frozen;
};

}  // namespace rivod
