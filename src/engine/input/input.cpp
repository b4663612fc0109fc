/*
 * Answers game code's polling from the one InputState that the InputQueue service holds, with no
 * state of its own here. The queue writes that state as a frame begins, but ConsumeKey,
 * PopKeyEvent, the text input calls and SetClipboard change it at once, so a later caller in the
 * same frame sees the result.
 */
#include "engine/input/input.h"

#include "base/error.h"
#include "engine/core/runtime.h"
#include "engine/input/input_queue.h"
#include "engine/input/window_events.h"

namespace rivod::engine {
namespace {

InputState& State() {
    return Service<InputQueue>().State();
}

// A button outside the array, negative ones included, reads as a default ButtonState instead of
// indexing past the end.
ButtonState StateOfButton(int button) {
    const auto& buttons = State().mouseButtons;
    return button >= 0 && button < std::ssize(buttons) ? buttons[static_cast<std::size_t>(button)] : ButtonState{};
}

}  // namespace

std::span<const Touch> Input::Touches() {
    return State().touches.Touches();
}

int Input::TouchCount() {
    return static_cast<int>(Touches().size());
}

Touch Input::GetTouch(int index) {
    const std::span<const Touch> touches = Touches();
    return base::At(touches, index);
}

bool Input::GetMouseButton(int button) {
    return StateOfButton(button).held;
}

bool Input::GetMouseButtonDown(int button) {
    return StateOfButton(button).pressed;
}

bool Input::GetMouseButtonUp(int button) {
    return StateOfButton(button).released;
}

Vector2 Input::MousePosition() {
    return State().mousePosition;
}

Vector2 Input::MouseScroll() {
    return State().mouseScroll;
}

bool Input::GetKey(KeyCode key) {
    return State().KeyState(key).held;
}

bool Input::GetKeyDown(KeyCode key) {
    return State().KeyState(key).pressed;
}

bool Input::GetKeyUp(KeyCode key) {
    return State().KeyState(key).released;
}

void Input::ConsumeKey(KeyCode key) {
    // Only the press is cleared: GetKey still reports the key as held, and its KeyEvent stays in
    // the list.
    State().KeyState(key).pressed = false;
}

KeyModifiers Input::Modifiers() {
    return State().Modifiers();
}

std::optional<KeyEvent> Input::PopKeyEvent() {
    auto& events = State().keyEvents;
    if (events.empty()) return std::nullopt;
    // Moved out first, as pop_front destroys the element.
    KeyEvent event = std::move(events.front());
    events.pop_front();
    return event;
}

const std::string& Input::Composition() {
    return State().composition;
}

void Input::BeginTextInput(Rect caret) {
    State().caret = caret;
}

void Input::EndTextInput() {
    State().caret.reset();
    State().composition.clear();
}

std::string Input::Clipboard() {
    // The engine's own copy answers when the system read yields nothing, which is why SetClipboard
    // stores the text in both places.
    return ReadSystemClipboard().value_or(State().clipboard);
}

void Input::SetClipboard(const std::string& text) {
    State().clipboard = text;
    WriteSystemClipboard(text);
}

Vector3 Input::Acceleration() {
    return State().acceleration;
}

}  // namespace rivod::engine
