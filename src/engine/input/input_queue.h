#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <variant>

#include "engine/input/input_state.h"

namespace rivod::engine {

/// The one way in for input: the window's events and a test's go through the same calls. Reach it as
/// `Service<InputQueue>()`. Positions are pixels from the lower left corner.
///
/// Events take effect in order at the start of a frame. One that would hide an earlier one waits for the next frame,
/// with all behind it: a finger's down, move and up queued together take three frames.
class InputQueue {
public:
    /// The caller's own name for a finger, from its down to its up. The engine hands out the finger ids.
    using Source = std::int64_t;

    InputQueue();

    /// A second down of one source counts as a move; a move or up without a down is ignored.
    void TouchDown(Source source, Vector2 position);
    void TouchMove(Source source, Vector2 position);
    void TouchUp(Source source, Vector2 position);
    /// Down and up on one spot: two frames.
    void Tap(Vector2 position);
    /// Cancels every finger and releases every key and button, as when the window loses the focus.
    void ReleaseAll();

    /// While button 0 is held the mouse is a finger. With Control held as it goes down, a second finger mirrors it
    /// about the middle of the screen, for pinching.
    void MouseButton(int button, bool down, Vector2 position);
    void MouseMove(Vector2 position);
    void MouseWheel(Vector2 notches);

    /// A down of a key that is held is a repeat. Modifiers are keys like any other.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// Down and up, inside the downs and ups of the modifiers.
    void PressKey(KeyCode key, KeyModifiers modifiers = {});
    /// The same by name: "Escape", "Ctrl+A", "Shift+Left". Throws Error for an unknown name.
    void PressKey(std::string_view chord);
    /// Commits text, which ends a composition. Bytes that are not UTF-8 become U+FFFD.
    void Type(std::string_view text);
    /// Replaces the input method's pending text; an empty one ends the composition.
    void Compose(std::string_view text);
    void Command(std::string_view name);

    void SetAcceleration(Vector3 acceleration);

    /// True when every queued event has taken effect.
    bool IsIdle() const { return m_events.empty(); }

    /// What Input reads.
    InputState& State() { return m_state; }

private:
    struct Finger {
        Source source;
        TouchPhase phase;
        Vector2 position;
    };
    struct Mouse {
        int button;
        TouchPhase phase;
        Vector2 position;
    };
    struct Wheel {
        Vector2 notches;
    };
    struct Key {
        KeyCode key;
        bool down;
    };
    struct Composing {
        std::string text;
    };
    struct Tilt {
        Vector3 acceleration;
    };
    struct Release {};
    using QueuedEvent = std::variant<Finger, Mouse, Wheel, Key, KeyEvent, Composing, Tilt, Release>;

    void BeginFrame();

    // Each gives false, having changed nothing, when the event must wait for the next frame.
    bool Apply(const Finger& event);
    bool Apply(const Mouse& event);
    bool Apply(const Wheel& event);
    bool Apply(const Key& event);
    bool Apply(const KeyEvent& event);
    bool Apply(const Composing& event);
    bool Apply(const Tilt& event);
    bool Apply(const Release& event);

    std::deque<QueuedEvent> m_events;
    InputState m_state;
};

}  // namespace rivod::engine
