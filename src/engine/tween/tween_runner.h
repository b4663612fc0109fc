#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/easing.h"

namespace rivod::engine {

class Tweenable;
class Tweener;

/// Moves both families of tweens on, once a frame. What is added during its turn first moves in the next frame.
class TweenRunner {
public:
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

    std::vector<std::shared_ptr<Tweenable>> m_tweens;
    std::vector<Handle<Tweener>> m_tweeners;
};

}  // namespace rivod::engine
