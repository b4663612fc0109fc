#pragma once

#include "engine/core/component.h"

namespace rivod::engine {

class Collider;

/// Marks the colliders on and below its object as the moving side of trigger tests. There are no dynamics: every body
/// is frozen, feels no gravity and moves only by its transform.
class RigidBody : public Component {
private:
    void OnEnable() override { MarkColliders(); }
    void OnDisable() override { MarkColliders(); }

    void MarkColliders();
};

/// Inherited by a component that wants to hear, in each physics step, of overlaps between two colliders of which at
/// least one is a trigger and at least one has a body. The objects of both colliders and of their bodies are told.
/// When a collider is disabled or destroyed, its overlaps end without a word.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Handle<Collider> /*other*/) {}
    /// In every step after the one of entering.
    virtual void OnTriggerStay(Handle<Collider> /*other*/) {}
    virtual void OnTriggerExit(Handle<Collider> /*other*/) {}

protected:
    ~TriggerListener() = default;
};

}  // namespace rivod::engine
