#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/input/keys.h"
#include "engine/math/math.h"

namespace rivod::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in one frame. Every touch is seen as Began for a frame and as Ended or Canceled in a later one.
struct Touch {
    /// The lowest id that was free when the finger came down.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Pixels from the lower left corner.
    Vector2 position;
    /// Since the last frame.
    Vector2 deltaPosition;
    /// Seconds since the finger last came down or moved.
    float deltaTime = 0;
    /// 2 for the second of two quick taps on one spot, and so on.
    int tapCount = 1;

    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// What the player does in this frame. It is fed by the InputQueue, and stays the same throughout a frame.
class Input {
public:
    /// Oldest first. The mouse's left button is a finger too.
    static std::span<const Touch> Touches();
    static int TouchCount();
    /// Throws Error when out of range.
    static Touch GetTouch(int index);

    /// Button 0 and the position follow finger 0, so polling code works with a mouse and a touch screen alike.
    /// Button 1 is the right one and 2 the middle one; any other is never down.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    /// Wheel notches in this frame; y is positive away from the player.
    static Vector2 MouseScroll();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Hides this frame's press from GetKeyDown: the back key that ends an edit must not close the panel too.
    static void ConsumeKey(KeyCode key);
    static KeyModifiers Modifiers();

    /// Takes the next of this frame's key events. Those that nobody takes are dropped with the frame.
    static std::optional<KeyEvent> PopKeyEvent();
    /// What the input method shows but has not yet committed.
    static const std::string& Composition();
    /// Turns the input method or the on-screen keyboard on, for a caret at that rectangle of the screen.
    static void BeginTextInput(Rect caret);
    static void EndTextInput();

    /// The system's when there is a window, else one of the engine's own.
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);

    /// In g. Zero on a device without the sensor.
    static Vector3 Acceleration();
};

}  // namespace rivod::engine
