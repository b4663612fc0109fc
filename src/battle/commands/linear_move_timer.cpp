/*
 * Each update moves the object by a fraction of the distance still left to the end point, which
 * may itself be recomputed on the way, and the last step sets the end point exactly.
 */
#include "battle/commands/linear_move_timer.h"

namespace rivod {
namespace {

using engine::Vector3;

/// What a timer allows for when it tests its hold.
constexpr float kTolerance = 0.0001f;

}  // namespace

LinearMoveTimer::LinearMoveTimer(float triggerTime, float holdTime, Flight flight)
    : Timer(triggerTime, holdTime), m_flight(flight) {
    // TransformPoint multiplies by the target's scale, so dividing here keeps the offset in world
    // units: 4 under a scale of 2 is stored as 2. An axis scaled to 0 is left alone.
    if (!flight.local || !flight.target) return;
    const Vector3 scale = flight.target->GetTransform()->LossyScale();
    for (int axis = 0; axis < 3; ++axis) {
        if (scale[axis] != 0) m_flight.offset[axis] /= scale[axis];
    }
}

Vector3 LinearMoveTimer::GetEndPos() const {
    if (!m_flight.target) return m_flight.offset;
    const engine::Transform& target = *m_flight.target->GetTransform();
    return m_flight.local ? target.TransformPoint(m_flight.offset) : target.Position() + m_flight.offset;
}

void LinearMoveTimer::OnInit() {
    m_end = GetEndPos();
}

void LinearMoveTimer::OnUpdate(float delta) {
    if (!m_flight.object) return Stop();
    engine::Transform& object = *m_flight.object->GetTransform();
    if (m_flight.follow && m_flight.target) m_end = GetEndPos();
    if (m_flight.pointAt) object.LookAt(m_end);

    const float previous = m_time - delta;
    if (m_time + kTolerance >= m_flight.seconds) {
        object.SetPosition(m_end);
    } else if (m_time > kTolerance) {
        // Linear over 1 second, going from 0.25 to 0.5 covers 0.25 of the 0.75 left, a third.
        const float share = (Eased(m_time) - Eased(previous)) / (m_flight.seconds - previous);
        object.SetPosition(Vector3::Lerp(object.Position(), m_end, share));
    }
    m_time += delta;
}

float LinearMoveTimer::Eased(float time) const {
    if (m_flight.exponent == 0) return time;
    const float progress = time / m_flight.seconds;
    return progress <= kTolerance ? progress : std::pow(progress, m_flight.exponent) * m_flight.seconds;
}

}  // namespace rivod
