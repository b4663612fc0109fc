#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/easing.h"

namespace rivod::engine {

class Tweenable;
class Tweener;

/// Moves both families of tweens on, once a frame. What is added during its turn first moves in the next frame.
///
/// Scripts make the tweens, and each step may call one of their functions, so a frame moves no more than `kMostSteps`
/// of each family on. Past that the turn goes round: each frame begins where the last one stopped, the ones left out
/// wait for a later frame, and an error says so once, until the tweens are fewer again.
class TweenRunner {
public:
    static constexpr std::size_t kMostSteps = 16384;

    TweenRunner();

    void Add(std::shared_ptr<Tweenable> tween);
    void Add(Tweener& tweener);
    /// A copy, since stopping one may start another.
    std::vector<std::shared_ptr<Tweenable>> Tweens() const { return m_tweens; }

    EaseType defaultEase = EaseType::QuartIn;
    /// How many calls of Start are under way.
    int startDepth = 0;

private:
    void UpdateTweens();
    void UpdateTweeners();

    /// Which of `count` to move on this frame, from where the last frame stopped; logs once when that is not all.
    std::pair<std::size_t, std::size_t> Turn(std::size_t count, std::size_t& next, bool& full, const char* kind);

    std::vector<std::shared_ptr<Tweenable>> m_tweens;
    std::vector<Handle<Tweener>> m_tweeners;
    std::size_t m_nextTween = 0;
    std::size_t m_nextTweener = 0;
    bool m_tweensFull = false;
    bool m_tweenersFull = false;
};

}  // namespace rivod::engine
