#pragma once

#include "engine/core/core.h"
#include "ui/root/sprite_tables.h"

namespace rivod::engine {
class Camera;
class CanvasScaler;
class EventSystem;
}  // namespace rivod::engine

namespace rivod {

/// The interface root: the canvas "UICanvas" with its cameras and event system, and on it "GUIRoot", the parent of
/// every panel, which carries this component. It is built or adopted from the scene on first use, and outlives scenes.
class UIManager : public engine::Component {
public:
    static constexpr int ManualWidth = 1334;
    static constexpr int ManualHeight = 750;

    /// Empty, with a logged error, when the scene's own "UICanvas" has no "GUIRoot".
    static engine::Handle<UIManager> GetInst();
    /// Looks the root's objects up again, and resets the camera's size.
    static void Reset();

    // These make the root first, and are empty when it lacks the thing.
    static engine::Handle<engine::Camera> UICamera();
    static engine::Handle<engine::SceneObject> UICanvasObj();
    /// The root's own, or the one that the scene brought; found even while it is switched off.
    static engine::Handle<engine::EventSystem> UIEventSystem();

    // The screen's size over the reference size, as of the root's start.
    static float ScreenWidthScale();
    static float ScreenHeightScale();

    /// How far from each side edge a panel stays, in canvas units: 0 unless the screen is wider than 2:1.
    static float WideScreenInset();

    /// Also publishes the projection and the light that shaders use for models inside the interface.
    static void ResetUICameraOrthographicSize();
    static void SetUICameraOrthographicSize(float size);

    static SpriteTables& Sprites() { return engine::Service<SpriteTables>(); }

private:
    void OnStart() override { SetMatchWidthOrHeight(); }

    void SetMatchWidthOrHeight();
};

/// Keeps the scaler on or below its object following whichever side of the screen is the tighter.
///
/// It looks for the scaler as it wakes, when its object's children change, and when the one it follows has gone,
/// been switched off or moved away, rather than in every frame: a search goes through the whole tree below. The
/// searches of one frame are capped, and those past the cap are made in later frames.
class UpdateMatchWidthOrHeight : public engine::Component {
public:
    /// The most searches that the components make in one frame together.
    static constexpr int kMostSearches = 64;

private:
    void OnEnable() override { m_stale = true; }
    void OnChildrenChanged() override { m_stale = true; }
    void OnUpdate() override;

    engine::Handle<engine::CanvasScaler> m_scaler;
    bool m_stale = true;
};

}  // namespace rivod
