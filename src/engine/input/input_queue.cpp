/*
 * Collects input as an ordered queue of events and plays it into the InputState once per frame.
 * Calls such as TouchDown and KeyDown only append, so what they report shows in the state no
 * earlier than the next BeginFrame. That applies events from the front, each through the Apply
 * overload for its type, until one returns false; this one and those behind it wait for a later
 * frame, so order is kept.
 */
#include "engine/input/input_queue.h"

#include <limits>

#include "base/error.h"
#include "base/strings.h"
#include "base/utf16.h"
#include "engine/core/runtime.h"
#include "engine/input/window_events.h"
#include "engine/platform/screen.h"

namespace rivod::engine {
namespace {

// The made-up fingers sit at the very bottom of the range of Source, apart from each other so that
// mouse, mirror and tap can be down at once.
constexpr InputQueue::Source kMouseFinger = std::numeric_limits<InputQueue::Source>::min();
constexpr InputQueue::Source kMirroredFinger = kMouseFinger + 1;
constexpr InputQueue::Source kTapFinger = kMouseFinger + 2;

char32_t CharacterOf(KeyCode key) {
    if (key == KeyCode::Return || key == KeyCode::KeypadEnter) return U'\n';
    return key == KeyCode::Tab ? U'\t' : 0;
}

}  // namespace

InputQueue::InputQueue() {
    Runtime::Current().AddSystem(Phase::Input, [this] { BeginFrame(); });
}

void InputQueue::TouchDown(Source source, Vector2 position) {
    m_events.emplace_back(Finger{source, TouchPhase::Began, position});
}

void InputQueue::TouchMove(Source source, Vector2 position) {
    m_events.emplace_back(Finger{source, TouchPhase::Moved, position});
}

void InputQueue::TouchUp(Source source, Vector2 position) {
    m_events.emplace_back(Finger{source, TouchPhase::Ended, position});
}

// Both events are queued together, but the lift waits in the queue until the touches accept it.
void InputQueue::Tap(Vector2 position) {
    TouchDown(kTapFinger, position);
    TouchUp(kTapFinger, position);
}

void InputQueue::ReleaseAll() {
    m_events.emplace_back(Release{});
}

void InputQueue::MouseButton(int button, bool down, Vector2 position) {
    // Checked before queueing, because Apply indexes the array with this number unchecked.
    if (button < 0 || button >= std::ssize(m_state.mouseButtons)) return;
    m_events.emplace_back(Mouse{button, down ? TouchPhase::Began : TouchPhase::Ended, position});
}

void InputQueue::MouseMove(Vector2 position) {
    // Moves carry button 0, the one that Apply passes on as a finger; with another number a move
    // would set that button's state.
    m_events.emplace_back(Mouse{0, TouchPhase::Moved, position});
}

void InputQueue::MouseWheel(Vector2 notches) {
    m_events.emplace_back(Wheel{notches});
}

void InputQueue::KeyDown(KeyCode key) {
    if (key != KeyCode::None) m_events.emplace_back(Key{key, true});
}

void InputQueue::KeyUp(KeyCode key) {
    if (key != KeyCode::None) m_events.emplace_back(Key{key, false});
}

void InputQueue::PressKey(KeyCode key, KeyModifiers modifiers) {
    // Modifiers come first, so that they are already held when the key's own event records them.
    // Unused places are None, which KeyDown and KeyUp skip.
    const KeyCode chord[] = {modifiers.shift ? KeyCode::LeftShift : KeyCode::None,
                             modifiers.control ? KeyCode::LeftControl : KeyCode::None,
                             modifiers.alt ? KeyCode::LeftAlt : KeyCode::None, key};
    for (const KeyCode part : chord) KeyDown(part);
    for (const KeyCode part : chord) KeyUp(part);
}

void InputQueue::PressKey(std::string_view chord) {
    // All names are resolved before the first key is queued, so an unknown one throws without
    // leaving half a chord behind.
    std::vector<KeyCode> keys;
    for (const std::string& name : base::Split(chord, '+')) {
        keys.push_back(KeyByName(name));
        if (keys.back() == KeyCode::None) throw base::Error("there is no key named \"{0}\"", name);
    }
    for (const KeyCode key : keys) KeyDown(key);
    for (const KeyCode key : keys) KeyUp(key);
}

void InputQueue::Type(std::string_view text) {
    // Typed text ends the composition, so an empty one is queued ahead of the characters.
    Compose({});
    const std::u16string units = base::ToUtf16(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t character = units[i];
        // A character beyond 16 bits arrives as two units but makes one event: D83D DE00 becomes
        // U+1F600.
        if (base::IsHighSurrogate(units[i])) {
            character = base::CombineSurrogates(units[i], units[i + 1]);
            ++i;
        }
        m_events.emplace_back(KeyEvent{.character = character});
    }
}

void InputQueue::Compose(std::string_view text) {
    m_events.emplace_back(Composing{base::ToValidUtf8(text)});
}

void InputQueue::Command(std::string_view name) {
    m_events.emplace_back(KeyEvent{.command = std::string(name)});
}

void InputQueue::SetAcceleration(Vector3 acceleration) {
    if (IsFinite(acceleration)) m_events.emplace_back(Tilt{acceleration});
}

void InputQueue::BeginFrame() {
    PumpWindowEvents();
    m_state.BeginFrame();
    // An event is popped only after its Apply returned true. An overload that returns false must
    // therefore leave the state as it was, since the same event is applied again next frame.
    while (!m_events.empty() && std::visit([this](const auto& event) { return Apply(event); }, m_events.front())) {
        m_events.pop_front();
    }
}

bool InputQueue::Apply(const Finger& event) {
    if (!m_state.touches.Accepts(event.source, event.phase)) return false;
    // A press may move the focus away from the field that this frame's keys are meant for.
    if (event.phase == TouchPhase::Began && !m_state.keyEvents.empty()) return false;

    // Yields the touch that changed, or null when there is none to report; only finger 0 drives
    // the mouse state below.
    const Touch* touch = m_state.touches.Change(event.source, event.phase, event.position);
    if (touch && touch->fingerId == 0) {
        m_state.mousePosition = touch->position;
        m_state.mouseButtons[0].Set(!touch->IsLifted());
    }
    return true;
}

bool InputQueue::Apply(const Mouse& event) {
    if (event.button != 0) {
        m_state.mouseButtons[static_cast<std::size_t>(event.button)].Set(event.phase == TouchPhase::Began);
        return true;
    }
    // The finger goes first: if it has to wait, the position and the mirrored finger are still
    // untouched.
    if (!Apply(Finger{kMouseFinger, event.phase, event.position})) return false;
    // Also set here because the mouse moves with no button down, when there may be no finger 0 to
    // follow.
    if (IsFinite(event.position)) m_state.mousePosition = event.position;
    // Without its down, the mirrored finger's moves and up are ignored.
    if (event.phase != TouchPhase::Began || m_state.Modifiers().control) {
        // Mirrored through the centre of the screen: on 800 by 600, a mouse at (100, 50) puts the
        // second finger at (700, 550). Control matters only for the down, so letting go of it
        // midway doesn't strand the finger.
        m_state.touches.Change(kMirroredFinger, event.phase, Screen::Size() - event.position);
    }
    return true;
}

bool InputQueue::Apply(const Wheel& event) {
    // Several wheel events in one frame add up. One that isn't finite is dropped, yet still
    // returns true so that it doesn't block the queue.
    if (IsFinite(event.notches)) m_state.mouseScroll += event.notches;
    return true;
}

bool InputQueue::Apply(const Key& event) {
    m_state.KeyState(event.key).Set(event.down);
    // Modifiers change only their key state; they reach the key events as part of another key's.
    if (event.down && !IsModifier(event.key)) {
        m_state.keyEvents.push_back({event.key, m_state.Modifiers(), CharacterOf(event.key)});
    }
    return true;
}

bool InputQueue::Apply(const KeyEvent& event) {
    m_state.keyEvents.push_back(event);
    return true;
}

bool InputQueue::Apply(const Composing& event) {
    m_state.composition = event.text;
    return true;
}

bool InputQueue::Apply(const Tilt& event) {
    m_state.acceleration = event.acceleration;
    return true;
}

bool InputQueue::Apply(const Release&) {
    // A touch that has just begun must be seen for a frame before it is cancelled, so the whole
    // release waits, buttons and keys included.
    for (const Touch& touch : m_state.touches.Touches()) {
        if (touch.phase == TouchPhase::Began) return false;
    }
    m_state.touches.CancelAll();
    for (ButtonState& button : m_state.mouseButtons) button.Set(false);
    for (ButtonState& key : m_state.keys) key.Set(false);
    return true;
}

}  // namespace rivod::engine
