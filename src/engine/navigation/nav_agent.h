#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/navigation/navigation.h"

namespace rivod::engine {

class NavWalker;

enum class Avoidance { None, Low, Medium, Good, High };
constexpr auto EnumNames(Avoidance) {
    return Names<Avoidance>({{"None", Avoidance::None},
                             {"Low", Avoidance::Low},
                             {"Medium", Avoidance::Medium},
                             {"Good", Avoidance::Good},
                             {"High", Avoidance::High}});
}

/// Walks its object over a navigation mesh: that of its own scene, else the one that Navigation uses.
///
/// While enabled it puts the object on the mesh, at the next call or frame, once one is within Navigation::kReach.
/// Writing the object's position takes the agent along, and it walks on from there. Disabling it drops the path.
/// Not-a-number in any call is logged and changes nothing.
class NavAgent : public Component {
public:
    static void Describe(Fields<NavAgent>& fields);

    NavAgent();
    ~NavAgent() override;

    /// Units a second.
    float speed = 3.5f;
    /// For speeding up and for braking.
    float acceleration = 8;
    /// Degrees a second.
    float angularSpeed = 120;
    /// Whether it turns the object the way it walks.
    bool updateRotation = true;
    /// Towards other agents. The room kept from walls is baked into the mesh.
    float radius = 0.5f;
    float height = 2;
    Avoidance avoidance = Avoidance::High;
    /// It halts strictly inside this distance and keeps its path; at 0 it walks to the very end and drops it.
    float stoppingDistance = 0;

    bool IsOnMesh();
    /// Finds the path at once, or one that ends as near as it can. False, with nothing changed, when the agent or the
    /// point is off the mesh. It does not end a Stop.
    bool SetDestination(Vector3 destination);
    /// Where the path ends; without one, the object's position.
    Vector3 Destination() const;
    bool HasPath() const;
    void ResetPath();
    /// Along the path; 0 without one.
    float RemainingDistance() const;
    Vector3 Velocity() const;
    /// The way from here, without moving.
    NavPath CalculatePath(Vector3 destination);

    /// Halts at once and keeps the path until Resume.
    void Stop() { m_stopped = true; }
    void Resume() { m_stopped = false; }
    bool IsStopped() const { return m_stopped; }

    /// Goes there at once and drops the path. False when that leaves it off the mesh, or it is disabled; the object is
    /// moved all the same.
    bool Warp(Vector3 position);
    /// Moves at once, sliding along the mesh's edges. Off the mesh it does nothing.
    void Move(Vector3 offset);

private:
    friend class NavWorld;

    void OnEnable() override;
    void OnDisable() override;

    bool FollowTransform();
    bool PutOnMesh(Vector3 position);
    void PlaceTransform();
    void BeginFrame(float seconds);
    void EndFrame(float seconds);

    /// Null while off the mesh.
    std::unique_ptr<NavWalker> m_walker;
    /// Where this last put the object, to notice writes by others.
    Vector3 m_placed;
    /// The ground has changed, so the place and the path must be found again.
    bool m_stale = false;
    bool m_stopped = false;
};

}  // namespace rivod::engine
