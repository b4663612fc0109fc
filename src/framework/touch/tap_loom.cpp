/*
 * Keeps one hub that copies the engine's touches into its own cache each frame and passes them to
 * the registered recognizers in list order. The static methods work on that hub through the TheHub
 * service: adding makes it if need be, removing does not. m_next is shared between OnUpdate and
 * removal, so the list may shrink while it is being walked.
 */
#include "framework/touch/tap_loom.h"

#include "base/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"

namespace rivod {
namespace {

using engine::TouchPhase;

constexpr float kCentimetresPerInch = 2.54f;
constexpr float kAssumedDpi = 160;

struct TheHub {
    engine::Handle<TapLoom> hub;
};

}  // namespace

RIVOD_COMPONENT(TapLoom, "TapLoom");

void TapLoom::Describe(engine::Fields<TapLoom>& fields) {
    fields.Add("autoScaleRectsAndDistances", &TapLoom::m_autoScaleRectsAndDistances)
        .Add("designTimeResolution", &TapLoom::m_designTimeResolution);
}

engine::Handle<TapLoom> TapLoom::instance() {
    engine::Handle<TapLoom>& hub = engine::Service<TheHub>().hub;
    if (!hub) hub = engine::SceneObject::FindOfType<TapLoom>();
    if (!hub) {
        hub = engine::SceneObject::Create("TapLoom")->AddComponent<TapLoom>();
        engine::KeepAcrossLoads(hub->Object());
    }
    return hub;
}

void TapLoom::addGestureRecognizer(std::shared_ptr<TLAbstractGestureRecognizer> recognizer) {
    // Read before the move below, which leaves the pointer empty.
    const bool ranked = base::Require(recognizer).zIndex > 0;
    auto& recognizers = instance()->m_gestureRecognizers;
    recognizers.push_back(std::move(recognizer));
    if (!ranked) return;
    // Puts the highest zIndex first. The sort is stable and the newcomer stands last, so after the
    // reversal it comes ahead of its equals.
    std::ranges::stable_sort(recognizers, {}, [](const auto& entry) { return entry->zIndex; });
    std::ranges::reverse(recognizers);
}

void TapLoom::removeGestureRecognizer(const std::shared_ptr<TLAbstractGestureRecognizer>& recognizer) {
    // Unlike instance(), this makes no hub, so a removal after the hub is gone does nothing.
    const TheHub* service = engine::FindService<TheHub>();
    if (!service || !service->hub) return;
    TapLoom& hub = *service->hub;
    const auto found = std::ranges::find(hub.m_gestureRecognizers, recognizer);
    if (found == hub.m_gestureRecognizers.end()) {
        return base::LogError("Trying to remove gesture recognizer that has not been added: {0}",
                              recognizer ? recognizer->ToString() : "");
    }
    recognizer->reset();
    // Keeps the walk in OnUpdate from skipping one: if entry 1 is running, m_next is 2, and
    // removing entry 0 moves the former entry 2 to place 1.
    if (found - hub.m_gestureRecognizers.begin() < hub.m_next) --hub.m_next;
    hub.m_gestureRecognizers.erase(found);
}

float TapLoom::ScreenPixelsPerCm() {
    const float dpi = engine::Device::Dpi();
    // At 320 dpi this gives about 126 pixels, and at the assumed 160 about 63.
    return (dpi > 0 ? dpi : kAssumedDpi) / kCentimetresPerInch;
}

void TapLoom::OnCreate() {
    for (int finger = 0; finger < maxTouchesToProcess; ++finger) m_touchCache[finger].fingerId = finger;
    if (!m_autoScaleRectsAndDistances) return;
    const engine::Vector2 screen = engine::Screen::Size();
    m_runtimeScaleModifier = {screen.x / m_designTimeResolution.x, screen.y / m_designTimeResolution.y};
}

void TapLoom::OnUpdate() {
    m_liveTouches.clear();
    engine::Input::TouchCount() > 0 ? GatherTouches() : EndLostTouches();
    for (m_next = 0; !m_liveTouches.empty() && m_next < std::ssize(m_gestureRecognizers);) {
        // A copy of the pointer, not a reference: a callback may remove this very recognizer,
        // which must live until its call returns.
        const auto recognizer = m_gestureRecognizers[m_next++];
        base::Guarded([&] { recognizer->recognizeTouches(m_liveTouches); });
    }
}

void TapLoom::OnApplicationQuit() {
    // Cleared first, so removals made during the shutdown find no hub.
    engine::Service<TheHub>().hub = nullptr;
    engine::Destroy(Object());
}

void TapLoom::OnDestroy() {
    // They may outlive the touches that they follow.
    for (const auto& recognizer : m_gestureRecognizers) recognizer->reset();
}

void TapLoom::GatherTouches() {
    const auto touches = engine::Input::Touches();
    for (const engine::Touch& touch : touches.first(std::min<std::size_t>(touches.size(), maxTouchesToProcess))) {
        if (touch.fingerId >= maxTouchesToProcess) continue;
        // Recognizers hold on to these pointers between frames, so a finger must keep the same
        // slot. The id is the index, hence the limit above.
        TLTouch& cached = m_touchCache[touch.fingerId];
        cached.position = touch.position;
        cached.deltaPosition = touch.deltaPosition;
        cached.deltaTime = touch.deltaTime;
        cached.tapCount = touch.tapCount;
        cached.phase = touch.IsLifted() ? TouchPhase::Ended : touch.phase;
        if (touch.phase == TouchPhase::Began) cached.startPosition = touch.position;
        m_liveTouches.push_back(&cached);
    }
}

// Runs when the engine reports no touches at all. Cached ones that never ended are passed on once
// as Ended, so that recognizers can let go of them.
void TapLoom::EndLostTouches() {
    constexpr std::string_view kPhases[] = {"Began", "Moved", "Stationary"};
    for (TLTouch& touch : m_touchCache) {
        if (touch.phase == TouchPhase::Ended) continue;
        base::LogWarning("found touch Host forgot to end with phase: {0}", kPhases[static_cast<int>(touch.phase)]);
        touch.phase = TouchPhase::Ended;
        m_liveTouches.push_back(&touch);
    }
}

}  // namespace rivod
