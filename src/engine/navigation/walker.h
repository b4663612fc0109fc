#pragma once

#include <memory>

#include "engine/navigation/nav_field.h"

namespace rivod::engine {

class NavAgent;

/// An agent while it is on a mesh: its place, its route and its seat in the crowd.
///
/// It steers by itself and gives the crowd only a velocity, because the crowd's own steering finds paths frames later,
/// knows no stopping distance and overshoots at speed.
class NavWalker {
public:
    NavWalker(std::shared_ptr<NavField> field, const NavPoint& start);
    ~NavWalker();

    NavField& Field() const { return *m_field; }
    Vector3 Position() const;
    NavPoint Point() const { return {m_corridor.getFirstPoly(), Position()}; }
    Vector3 Velocity() const { return m_velocity; }

    /// What it was asked to reach, which the path may fall short of; none without a path.
    const std::optional<Vector3>& Goal() const { return m_goal; }
    Vector3 PathEnd() const;
    float RemainingDistance() const { return m_remaining; }

    /// False, with nothing changed, when the goal is off the mesh.
    bool Plan(Vector3 goal);
    void DropPath();
    /// Drops the path.
    void JumpTo(const NavPoint& point);
    void Slide(Vector3 offset);

    /// Before and after the crowd moves.
    void Steer(const NavAgent& agent, float seconds);
    void Arrive(float seconds);

private:
    friend class NavField;

    void StepTo(Vector3 wanted);
    void TellCrowd();
    void FindCorners();
    Vector3 PointAhead(float distance) const;

    std::shared_ptr<NavField> m_field;
    int m_slot = -1;
    dtPathCorridor m_corridor;
    std::optional<Vector3> m_goal;
    std::array<Vector3, NavField::kMostCorners> m_corners;
    int m_cornerCount = 0;
    float m_remaining = 0;
    float m_speed = 0;
    Vector3 m_velocity;
};

}  // namespace rivod::engine
