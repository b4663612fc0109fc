#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace rivod::engine {

/// A key or mouse button in one frame. A quick press can be both `pressed` and `released`.
struct ButtonState {
    bool held = false;
    bool pressed = false;
    bool released = false;

    void Set(bool down);
    void BeginFrame() { pressed = released = false; }
};

/// The fingers on the screen, by the names that their sources gave them.
class TouchTracker {
public:
    /// Drops the lifted fingers and lets the others rest.
    void BeginFrame();
    /// Whether the change leaves visible what that finger already did in this frame.
    bool Accepts(std::int64_t source, TouchPhase phase) const;
    /// The touch as it is now; null when the change was ignored.
    const Touch* Change(std::int64_t source, TouchPhase phase, Vector2 position);
    void CancelAll();

    std::span<const Touch> Touches() const { return m_touches; }

private:
    struct Origin {
        std::int64_t source;
        double lastChange;
    };

    std::optional<std::size_t> IndexOf(std::int64_t source) const;
    const Touch& Begin(std::int64_t source, Vector2 position);

    std::vector<Touch> m_touches;
    /// One for each touch.
    std::vector<Origin> m_origins;
    Touch m_lastTap{.tapCount = 0};
    double m_lastTapTime = 0;
};

/// One frame's input, written by the InputQueue and read through Input.
struct InputState {
    void BeginFrame();
    ButtonState& KeyState(KeyCode key) { return keys.at(static_cast<std::size_t>(key)); }
    KeyModifiers Modifiers();

    TouchTracker touches;
    std::array<ButtonState, 3> mouseButtons;
    Vector2 mousePosition;
    Vector2 mouseScroll;
    std::array<ButtonState, static_cast<std::size_t>(KeyCode::Count)> keys;
    std::deque<KeyEvent> keyEvents;
    std::string composition;
    Vector3 acceleration;

    /// Where the caret is, while text is being entered.
    std::optional<Rect> caret;
    /// Stands in for the system's when there is no window.
    std::string clipboard;
};

}  // namespace rivod::engine
