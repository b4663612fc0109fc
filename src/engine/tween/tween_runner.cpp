/*
 * Registers one system in the tween phase, which moves the tweens and then the tween components.
 * Each update asks Turn for its share of the list, steps through it by index and erases ended
 * items only afterwards, so the indices hold while callbacks add new ones at the back.
 */
#include "engine/tween/tween_runner.h"

#include "base/log.h"
#include "engine/core/core.h"
#include "engine/tween/tweenable.h"
#include "engine/tween/tweener.h"

namespace rivod::engine {

TweenRunner::TweenRunner() {
    Runtime::Current().AddSystem(Phase::Tweens, [this] {
        UpdateTweens();
        UpdateTweeners();
    });
}

void TweenRunner::Add(std::shared_ptr<Tweenable> tween) {
    // m_listed makes adding a listed tween again do nothing, so one that is restarted while
    // running is not moved twice a frame.
    if (!std::exchange(tween->m_listed, true)) m_tweens.push_back(std::move(tween));
}

void TweenRunner::Add(Tweener& tweener) {
    if (!std::exchange(tweener.m_listed, true)) m_tweeners.emplace_back(&tweener);
}

std::pair<std::size_t, std::size_t> TweenRunner::Turn(std::size_t count, std::size_t& next, bool& full,
                                                      const char* kind) {
    const bool cut = count > kMostSteps;
    if (cut && !full) {
        base::LogError("more than {0} {1} run at once: each frame moves only so many of them on", kMostSteps, kind);
    }
    full = cut;
    // With 20000 items the first frame moves 0 to 16383 and leaves next at 16384; the second
    // starts there, wraps after 19999 and stops at 12767. An empty list gives 0 steps, so the
    // modulo by count is never reached with 0.
    const std::size_t first = cut ? next % count : 0;
    const std::size_t steps = std::min(count, kMostSteps);
    next = first + steps;
    return {first, steps};
}

void TweenRunner::UpdateTweens() {
    const std::size_t count = m_tweens.size();
    const auto [first, steps] = Turn(count, m_nextTween, m_tweensFull, "tweens");
    for (std::size_t step = 0; step < steps; ++step) {
        // A step may add tweens, which wait for the next frame, but it removes none.
        Tweenable& tween = *m_tweens[(first + step) % count];
        // A chain passes its own seconds on to its link, so a link's m_ignoreTimeScale counts only
        // when the runner ticks it.
        if (!tween.m_chained) tween.Tick(tween.m_ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta());
    }
    // Paused tweens still count as running and stay. Clearing m_listed on the others lets a later
    // Start list them again.
    std::erase_if(m_tweens, [](const std::shared_ptr<Tweenable>& tween) {
        tween->m_listed = tween->m_running && !tween->m_chained;
        return !tween->m_listed;
    });
}

void TweenRunner::UpdateTweeners() {
    const std::size_t count = m_tweeners.size();
    const auto [first, steps] = Turn(count, m_nextTweener, m_tweenersFull, "tween components");
    for (std::size_t step = 0; step < steps; ++step) {
        // Copied rather than referenced, since Tick may add a component and reallocate the list.
        const Handle<Tweener> tweener = m_tweeners[(first + step) % count];
        if (!tweener || !tweener->IsActiveAndEnabled()) continue;
        // One that throws is disabled, or it would fail again every frame. The handle is tested
        // once more because Tick may have destroyed the component.
        if (!base::Guarded([&] { tweener->Tick(); }) && tweener) tweener->SetEnabled(false);
    }
    std::erase_if(m_tweeners, [](Handle<Tweener> tweener) {
        if (!tweener) return true;
        tweener->m_listed = tweener->IsActiveAndEnabled();
        return !tweener->m_listed;
    });
}

}  // namespace rivod::engine
