#pragma once

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace rivod {

/// The node's capsule collider, added when missing, in the size of a person who stands on the node.
inline engine::Handle<engine::CapsuleCollider> FitBodyCapsule(engine::SceneObject& node) {
    constexpr float kRadius = 0.5f;
    constexpr float kHeight = 1.7f;
    const auto capsule = node.GetOrAddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(kRadius);
    capsule->SetHeight(kHeight);
    capsule->SetCenter({0, kHeight / 2, 0});
    return capsule;
}

}  // namespace rivod
