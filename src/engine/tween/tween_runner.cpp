#include "engine/tween/tween_runner.h"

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
    if (!std::exchange(tween->m_listed, true)) m_tweens.push_back(std::move(tween));
}

void TweenRunner::Add(Tweener& tweener) {
    if (!std::exchange(tweener.m_listed, true)) m_tweeners.emplace_back(&tweener);
}

void TweenRunner::UpdateTweens() {
    for (std::size_t i = 0, count = m_tweens.size(); i < count; ++i) {
        Tweenable& tween = *m_tweens[i];
        if (!tween.m_chained) tween.Tick(tween.m_ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta());
    }
    std::erase_if(m_tweens, [](const std::shared_ptr<Tweenable>& tween) {
        tween->m_listed = tween->m_running && !tween->m_chained;
        return !tween->m_listed;
    });
}

void TweenRunner::UpdateTweeners() {
    for (std::size_t i = 0, count = m_tweeners.size(); i < count; ++i) {
        const Handle<Tweener> tweener = m_tweeners[i];
        if (!tweener || !tweener->IsActiveAndEnabled()) continue;
        if (!base::Guarded([&] { tweener->Tick(); }) && tweener) tweener->SetEnabled(false);
    }
    std::erase_if(m_tweeners, [](Handle<Tweener> tweener) {
        if (!tweener) return true;
        tweener->m_listed = tweener->IsActiveAndEnabled();
        return !tweener->m_listed;
    });
}

}  // namespace rivod::engine
