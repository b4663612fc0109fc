#pragma once

#include <string_view>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/core/core.h"
#include "engine/input/input_queue.h"
#include "engine/render/camera.h"

/// A player's hands, for any fixture that has a runtime. Each call runs frames until its input has taken effect.
/// Points are screen pixels from the lower left; paths are those of SceneObject::Find.
namespace rivod::test {

/// A canvas 750 units high, as the game's is, with its camera and an event system. On the default screen a unit is a
/// pixel. Put content on it with `Spawn(json, canvas)`.
inline engine::Handle<engine::RectTransform> MakeCanvas() {
    using namespace engine;
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3.75f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);

    const auto object = SceneObject::Create("Canvas");
    const auto canvas = object->AddComponent<Canvas>();
    canvas->SetWorldCamera(camera);
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    const auto scaler = object->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1334, 750});
    scaler->SetMatchWidthOrHeight(1);
    object->AddComponent<GraphicRaycaster>();
    if (!EventSystem::Current()) SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    return canvas->GetRectTransform();
}

/// The T on an active object. Throws Error when there is none.
template <class T>
engine::Handle<T> Find(std::string_view path) {
    const auto object = engine::SceneObject::Find(path);
    if (!object || !object->GetComponent<T>()) throw base::Error("there is no active {0} of that kind", path);
    return object->GetComponent<T>();
}

/// A point of an object's rectangle on the screen: (0, 0) is its lower left corner and (1, 1) its upper right one.
inline engine::Vector2 PointOf(engine::Handle<engine::SceneObject> object, engine::Vector2 within = {0.5f, 0.5f}) {
    const auto transform = object->GetComponent<engine::RectTransform>();
    const engine::Rect rect = transform->LocalRect();
    const engine::Vector2 local = rect.Min() + engine::Vector2::Scale(rect.Size(), within);
    return engine::WorldPointToScreenPoint(transform->TransformPoint(local.XYZ()),
                                           engine::Canvas::Of(*object)->EventCamera());
}
inline engine::Vector2 PointOf(std::string_view path, engine::Vector2 within = {0.5f, 0.5f}) {
    return PointOf(Find<engine::RectTransform>(path)->Object(), within);
}

inline engine::InputQueue& Injected() {
    return engine::Service<engine::InputQueue>();
}

/// At least one frame.
inline void SettleInput() {
    do {
        engine::Runtime::Current().Step(1.0 / 60);
    } while (!Injected().IsIdle() && !engine::Runtime::Current().IsPaused());
}

inline void Press(engine::Vector2 point, int finger = 0) {
    Injected().TouchDown(finger, point);
    SettleInput();
}

inline void MoveTo(engine::Vector2 point, int finger = 0) {
    Injected().TouchMove(finger, point);
    SettleInput();
}

inline void Release(engine::Vector2 point, int finger = 0) {
    Injected().TouchUp(finger, point);
    SettleInput();
}

/// Two frames. The game's buttons ignore a tap within 0.2 s of the last one.
inline void Tap(engine::Vector2 point) {
    Injected().Tap(point);
    SettleInput();
}
inline void Tap(engine::Handle<engine::SceneObject> object) {
    Tap(PointOf(object));
}
inline void Tap(std::string_view path) {
    Tap(PointOf(path));
}

/// Presses and moves in even steps, one a frame, and keeps the finger down.
inline void PressAndMove(engine::Vector2 from, engine::Vector2 to, int steps = 10) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        MoveTo(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    }
}

/// Lifts the finger while it moves, so that a list glides on.
inline void Fling(engine::Vector2 from, engine::Vector2 to, int steps = 10) {
    PressAndMove(from, to, steps);
    Release(to);
}

/// Rests half a second before lifting the finger, so that a list stays.
inline void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10) {
    PressAndMove(from, to, steps);
    for (int i = 0; i < 30; ++i) SettleInput();
    Release(to);
}

inline void Type(std::string_view text) {
    Injected().Type(text);
    SettleInput();
}

/// "Escape", "Ctrl+A", "Shift+Left".
inline void PressKey(std::string_view chord) {
    Injected().PressKey(chord);
    SettleInput();
}

}  // namespace rivod::test
