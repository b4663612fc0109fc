#pragma once

#include "engine/core/scene_object.h"
#include "framework/timer/timer.h"

namespace rivod {

/// Moves an object to an end point. Each step covers its share of the way that is left, so the object arrives on time
/// even when the point moves. The first update does not move.
class LinearMoveTimer : public GameBase::Timer {
public:
    struct Flight {
        float seconds = 0;
        engine::Handle<engine::SceneObject> object;
        /// The end point is `offset` from this, or `offset` itself without one.
        engine::Handle<engine::SceneObject> target;
        engine::Vector3 offset;
        /// Of the easing; 0 is linear.
        float exponent = 0;
        bool pointAt = false;
        /// Takes the end point anew in every update.
        bool follow = false;
        /// The offset turns with the target.
        bool local = false;
    };

    LinearMoveTimer(float triggerTime, float holdTime, Flight flight);

    engine::Vector3 GetEndPos() const;

private:
    void OnInit() override;
    void OnUpdate(float delta) override;

    float Eased(float time) const;

    Flight m_flight;
    engine::Vector3 m_end;
    float m_time = 0;
};

}  // namespace rivod
