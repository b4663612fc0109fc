#pragma once

#include <optional>
#include <span>

#include "engine/core/transform.h"

// What the maps share: a follow camera whose look point the player drags within bounds.

namespace rivod {

class HeadLookCamera;
class TLPanRecognizer;

/// World units for each pixel.
inline constexpr float kDefaultDragSpeed = 0.008f;

/// The pan's last move as a step over the ground, against the finger, for a view that looks along +z.
engine::Vector3 DragStep(const TLPanRecognizer& pan, float speed);

/// The box round points of the ground, given as x, z, x, z..., after turning them. A last lone number is ignored;
/// without a whole pair there is no box.
std::optional<engine::Bounds> GroundBounds(std::span<const float> points, engine::Quaternion turn = {});

/// The nearest point to `point` whose x and z lie in the bounds.
engine::Vector3 ClampOverGround(engine::Vector3 point, const engine::Bounds& bounds);

/// Hands the view to the follow camera, which eases from where it stands to the target.
void TakeOverFollow(HeadLookCamera& camera, engine::Handle<engine::Transform> target);

}  // namespace rivod
