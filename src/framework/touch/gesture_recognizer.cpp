/*
 * Sorts the touches of a frame by phase and offers them to the virtual handlers of a recognizer,
 * at most once for each kind of phase. Handlers fill m_trackingTouches and report progress through
 * setState, which raises the event and clears the tracking after a final state. When a touch
 * begins, the interface under the fingers is also looked up, before the handler runs, so that it
 * can read the result. The set of excluded panels is one service shared by all recognizers.
 */
#include "framework/touch/gesture_recognizer.h"

#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/core/runtime.h"
#include "framework/touch/tap_loom.h"

namespace rivod {
namespace {

using engine::TouchPhase;
using State = TLGestureRecognizerState;

struct ExcludedModules {
    std::unordered_set<std::string> names;
};

engine::Handle<engine::SceneObject> BlockerAt(engine::Vector2 position) {
    const std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(position);
    // Only the topmost hit counts: if its panel is excluded, nothing beneath it is taken as the
    // blocker instead.
    if (hits.empty() || engine::Service<ExcludedModules>().names.contains(hits.front().raycaster->Name())) return {};
    return hits.front().object;
}

bool IsFinal(State state) {
    return state == State::FailedOrEnded || state == State::Recognized;
}

}  // namespace

TLRect::TLRect(float x, float y, float width, float height) {
    // Scaled once, here, so the fields hold pixels and width and height must not be scaled again.
    const engine::Vector2 scale = TapLoom::instance()->runtimeScaleModifier();
    this->x = x * scale.x;
    this->y = y * scale.y;
    this->width = width * scale.x;
    this->height = height * scale.y;
}

bool TLRect::contains(engine::Vector2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
}

void TLAbstractGestureRecognizer::AddExcludeUIModuleList(const std::string& moduleName) {
    engine::Service<ExcludedModules>().names.insert(moduleName);
}

engine::Vector2 TLAbstractGestureRecognizer::touchLocation() const {
    engine::Vector2 sum;
    for (const TLTouch* touch : m_trackingTouches) sum += touch->position;
    return m_trackingTouches.empty() ? sum : sum / static_cast<float>(m_trackingTouches.size());
}

void TLAbstractGestureRecognizer::setState(State state) {
    m_state = state;
    if (state == State::RecognizedAndStillRecognizing || state == State::Recognized) {
        // The event comes before the reset so that handlers can still read touchLocation, and the
        // guard lets the reset follow even after an error.
        base::Guarded([this] { fireRecognizedEvent(); });
    }
    // Tests the member and not the argument, because a handler may have set another state
    // meanwhile.
    if (IsFinal(m_state)) reset();
}

std::string TLAbstractGestureRecognizer::ToString() const {
    // Indexed by the enum's value, so the order must match TLGestureRecognizerState.
    constexpr std::string_view kStates[] = {"Possible", "Began", "FailedOrEnded", "RecognizedAndStillRecognizing",
                                            "Recognized"};
    return base::Format("[{0}] state: {1}, location: {2}, zIndex: {3}", ClassName(), kStates[static_cast<int>(m_state)],
                        touchLocation(), zIndex);
}

bool TLAbstractGestureRecognizer::IsTracking(const TLTouch* touch) const {
    return std::ranges::find(m_trackingTouches, touch) != m_trackingTouches.end();
}

void TLAbstractGestureRecognizer::StopTrackingEnded(const Touches& touches) {
    // Tracked touches are matched by address, so a finger must keep the same TLTouch from its
    // beginning to its end.
    for (const TLTouch* touch : touches) {
        if (touch->phase == TouchPhase::Ended) std::erase(m_trackingTouches, touch);
    }
}

void TLAbstractGestureRecognizer::recognizeTouches(Touches& touches) {
    if (!enabled || IsFinal(m_state)) return;
    bool sentBegan = false, sentMoved = false, sentEnded = false, swallows = false;
    for (auto touch = touches.rbegin(); touch != touches.rend(); ++touch) {
        const TouchPhase phase = (*touch)->phase;
        if (phase == TouchPhase::Began) {
            // A touch outside the frame does not use up the one call, so another that begins
            // inside can still start the gesture.
            if (sentBegan || (boundaryFrame && !boundaryFrame->contains((*touch)->position))) continue;
            sentBegan = true;
            CheckIsInUI();
            // The handler stands first in the condition because it must run whatever the zIndex.
            swallows = touchesBegan(touches) && zIndex > 0;
        } else if (phase == TouchPhase::Ended) {
            // The subset is collected anew for each call, since an earlier handler may have
            // changed the tracking. It holds touches of other phases too, so handlers must check
            // the phase themselves.
            if (sentEnded || !CollectSubset(touches)) continue;
            sentEnded = true;
            touchesEnded(m_subset);
        } else if (phase == TouchPhase::Moved || MoveIsCheckStationary) {
            if (sentMoved || !CollectSubset(touches)) continue;
            sentMoved = true;
            touchesMoved(m_subset);
        }
    }
    // Erased only after the loop, whose iterators it would invalidate. Moves and ends stay in the
    // list for whoever reads it next.
    if (swallows) std::erase_if(touches, [](const TLTouch* touch) { return touch->phase == TouchPhase::Began; });
}

bool TLAbstractGestureRecognizer::CollectSubset(const Touches& touches) {
    m_subset.clear();
    for (const TLTouch* touch : touches) {
        if (m_alwaysSendTouchesMoved || IsTracking(touch)) m_subset.push_back(touch);
    }
    return !m_subset.empty();
}

void TLAbstractGestureRecognizer::CheckIsInUI() {
    const engine::Handle<engine::EventSystem> events = engine::EventSystem::Current();
    // Without an event system both results keep their values from the last touch.
    if (!events) return;
    const auto touches = engine::Input::Touches();
    const auto over =
        std::ranges::find_if(touches, [&](const auto& touch) { return events->IsPointerOverObject(touch.fingerId); });
    isOnUI = over != touches.end();
    isOnUI_Obj = nullptr;
    // The object can be null while isOnUI is true, for instance over an excluded panel.
    if (isOnUI) isOnUI_Obj = events->Selected() ? events->Selected() : BlockerAt(over->position);
}

void TLAbstractGestureRecognizer::reset() {
    m_state = State::Possible;
    m_trackingTouches.clear();
}

}  // namespace rivod
