#pragma once

#include "engine/tween/tween.h"

namespace rivod {

/// Starts a tween as carousels want it: at an even pace, and on the unscaled clock that times their steps.
template <class T>
std::shared_ptr<engine::Tweenable> StartLinear(const engine::TweenHandle<T>& tween) {
    tween->SetEaseType(engine::EaseType::Linear);
    tween->SetIgnoreTimeScale(true);
    tween->Start();
    return tween;
}

}  // namespace rivod
