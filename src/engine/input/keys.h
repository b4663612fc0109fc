#pragma once

#include <string>
#include <string_view>

namespace rivod::engine {

/// Escape is also the phone's back key. Letters, digits, keypad digits and function keys each form an unbroken run.
// clang-format off
enum class KeyCode {
    None,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    KeypadEnter, KeypadPlus, KeypadMinus,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

/// The key `steps` further on in its run.
constexpr KeyCode KeyAfter(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

constexpr bool IsModifier(KeyCode key) {
    return key >= KeyCode::LeftShift && key <= KeyCode::RightAlt;
}

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;

    bool IsControlAlone() const { return control && !shift && !alt; }
};

/// What a text field reads: a key going down or repeating, a typed character, or an editing command.
struct KeyEvent {
    /// None for a typed character and for a command.
    KeyCode key = KeyCode::None;
    KeyModifiers modifiers;
    /// Of the keys, only Return, the keypad's Enter (both a line feed) and Tab carry one.
    char32_t character = 0;
    /// Such as kSelectAllCommand; empty for keys and characters.
    std::string command;
};

inline constexpr std::string_view kSelectAllCommand = "SelectAll";

/// By the enumerator's name, in any case; also "Enter", "Back", "Left", "Right", "Up", "Down", "Shift", "Ctrl", "Alt"
/// and "0" to "9". None for any other name.
KeyCode KeyByName(std::string_view name);

}  // namespace rivod::engine
