#pragma once

#include "engine/core/transform.h"

namespace rivod {

/// The axes along which a snap may move a list's content.
enum class LerpType { Horizontal, Vertical, Grid };
constexpr auto EnumNames(LerpType) {
    using enum LerpType;
    return engine::Names<LerpType>({{"Horizontal", Horizontal}, {"Vertical", Vertical}, {"Grid", Grid}});
}

/// A snap waits until the content moves less than this in a frame, in world units.
inline constexpr float kSnapBelowTravel = 0.5f;

struct NearestChild {
    /// -1 when there are no children.
    int index = -1;
    /// From the child to the anchor, in world space.
    engine::Vector3 offset;
};

/// Inactive children count too, and the first of equally near ones wins.
NearestChild FindNearestChild(const engine::Transform& content, engine::Vector3 anchor);

/// Where the content must go to close the offset along the given axes.
engine::Vector3 SnapTarget(const engine::Transform& content, engine::Vector3 offset, LerpType axes);

/// Moves the content one damped step from rest towards the target, and gives the speed at which that step ends.
float StepTowards(engine::Transform& content, engine::Vector3 target, float smoothTime, float seconds);

}  // namespace rivod
