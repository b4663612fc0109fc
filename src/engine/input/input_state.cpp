#include "engine/input/input_state.h"

#include <algorithm>

#include "engine/core/time.h"

namespace rivod::engine {
namespace {

constexpr double kRepeatedTapSeconds = 0.3;
constexpr float kRepeatedTapPixels = 40;

}  // namespace

void ButtonState::Set(bool down) {
    if (down == held) return;
    held = down;
    (down ? pressed : released) = true;
}

void TouchTracker::BeginFrame() {
    for (std::size_t i = m_touches.size(); i-- > 0;) {
        Touch& touch = m_touches[i];
        if (touch.IsLifted()) {
            m_touches.erase(m_touches.begin() + static_cast<std::ptrdiff_t>(i));
            m_origins.erase(m_origins.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
        touch.deltaTime = static_cast<float>(Time::Realtime() - m_origins[i].lastChange);
    }
}

bool TouchTracker::Accepts(std::int64_t source, TouchPhase phase) const {
    const auto index = IndexOf(source);
    if (!index) return true;
    const TouchPhase current = m_touches[*index].phase;
    return current == TouchPhase::Stationary || (current == TouchPhase::Moved && phase == TouchPhase::Moved);
}

const Touch* TouchTracker::Change(std::int64_t source, TouchPhase phase, Vector2 position) {
    if (!IsFinite(position)) return nullptr;
    const auto index = IndexOf(source);
    if (!index) return phase == TouchPhase::Began ? &Begin(source, position) : nullptr;

    Touch& touch = m_touches[*index];
    if (phase == TouchPhase::Ended) {
        touch.phase = phase;
        m_lastTap = touch;
        m_lastTapTime = Time::Realtime();
    } else if (!position.Equals(touch.position)) {
        touch.phase = TouchPhase::Moved;
        m_origins[*index].lastChange = Time::Realtime();
    }
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    return &touch;
}

void TouchTracker::CancelAll() {
    for (Touch& touch : m_touches) {
        if (!touch.IsLifted()) touch.phase = TouchPhase::Canceled;
    }
}

std::optional<std::size_t> TouchTracker::IndexOf(std::int64_t source) const {
    const auto found = std::ranges::find(m_origins, source, &Origin::source);
    if (found == m_origins.end()) return std::nullopt;
    return static_cast<std::size_t>(found - m_origins.begin());
}

const Touch& TouchTracker::Begin(std::int64_t source, Vector2 position) {
    Touch touch{.position = position};
    while (std::ranges::find(m_touches, touch.fingerId, &Touch::fingerId) != m_touches.end()) ++touch.fingerId;
    if (Time::Realtime() - m_lastTapTime <= kRepeatedTapSeconds &&
        Vector2::Distance(position, m_lastTap.position) <= kRepeatedTapPixels) {
        touch.tapCount = m_lastTap.tapCount + 1;
    }
    m_origins.push_back({source, Time::Realtime()});
    return m_touches.emplace_back(touch);
}

void InputState::BeginFrame() {
    touches.BeginFrame();
    for (ButtonState& button : mouseButtons) button.BeginFrame();
    for (ButtonState& key : keys) key.BeginFrame();
    mouseScroll = {};
    keyEvents.clear();
}

KeyModifiers InputState::Modifiers() {
    const auto either = [this](KeyCode left, KeyCode right) { return KeyState(left).held || KeyState(right).held; };
    return {.shift = either(KeyCode::LeftShift, KeyCode::RightShift),
            .control = either(KeyCode::LeftControl, KeyCode::RightControl),
            .alt = either(KeyCode::LeftAlt, KeyCode::RightAlt)};
}

}  // namespace rivod::engine
