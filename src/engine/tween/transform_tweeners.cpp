/*
 * Passes each tweened vector on to the object's transform, as a position, a rotation or a scale.
 */
#include "engine/tween/transform_tweeners.h"

namespace rivod::engine {

RIVOD_COMPONENT(TweenPosition, "Glide.TweenPosition");
RIVOD_COMPONENT(TweenWorldPosition, "Glide.TweenWorldPosition");
RIVOD_COMPONENT(TweenRotation, "Glide.TweenRotation");
RIVOD_COMPONENT(TweenScale, "Glide.TweenScale");

void TweenPosition::Apply(Vector3 value) {
    GetTransform()->SetLocalPosition(value);
}

void TweenWorldPosition::Apply(Vector3 value) {
    GetTransform()->SetPosition(value);
}

// The angles are blended as plain numbers: from 0 to 720 the halfway value is 360, which makes two
// turns.
void TweenRotation::Apply(Vector3 value) {
    GetTransform()->SetLocalEulerAngles(value);
}

void TweenScale::Apply(Vector3 value) {
    GetTransform()->SetLocalScale(value);
}

}  // namespace rivod::engine
