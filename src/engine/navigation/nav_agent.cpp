/*
 * Keeps a scene object and its walker on the navigation mesh in step. Calls that need a place on
 * the mesh go through FollowTransform first, which finds that place again when the object was
 * moved or the ground changed. PlaceTransform writes the walker's position back and remembers it,
 * so that a later difference reveals a write by others. In a frame, BeginFrame steers the walker
 * and EndFrame takes over where it arrived and turns the object.
 */
#include "engine/navigation/nav_agent.h"

#include "base/log.h"
#include "engine/core/core.h"
#include "engine/navigation/nav_world.h"
#include "engine/navigation/walker.h"

namespace rivod::engine {
namespace {

/// Slower than this, it is only being nudged and does not turn.
constexpr float kSlowestWalk = 0.05f;

bool Accepts(const NavAgent& agent, std::string_view what, Vector3 value) {
    if (!IsFinite(value)) base::LogError("{0}: the {1} is not a finite number", agent.Name(), what);
    return IsFinite(value);
}

}  // namespace

void NavAgent::Describe(Fields<NavAgent>& fields) {
    fields.Add("speed", &NavAgent::speed)
        .Add("acceleration", &NavAgent::acceleration)
        .Add("angularSpeed", &NavAgent::angularSpeed)
        .Add("updateRotation", &NavAgent::updateRotation)
        .Add("radius", &NavAgent::radius)
        .Add("height", &NavAgent::height)
        .Add("avoidance", &NavAgent::avoidance)
        .Add("stoppingDistance", &NavAgent::stoppingDistance);
}

NavAgent::NavAgent() = default;
NavAgent::~NavAgent() = default;

void NavAgent::OnEnable() {
    Service<NavWorld>().Add(*this);
}

void NavAgent::OnDisable() {
    Service<NavWorld>().Remove(*this);
    m_walker.reset();
    // A Stop does not outlast being disabled.
    m_stopped = false;
}

bool NavAgent::IsOnMesh() {
    return FollowTransform();
}

bool NavAgent::SetDestination(Vector3 destination) {
    // The order matters: a true FollowTransform guarantees that m_walker exists for Plan.
    return Accepts(*this, "destination", destination) && FollowTransform() && m_walker->Plan(destination);
}

Vector3 NavAgent::Destination() const {
    return HasPath() ? m_walker->PathEnd() : GetTransform()->Position();
}

bool NavAgent::HasPath() const {
    return m_walker && m_walker->Goal();
}

void NavAgent::ResetPath() {
    if (m_walker) m_walker->DropPath();
}

float NavAgent::RemainingDistance() const {
    return m_walker ? m_walker->RemainingDistance() : 0;
}

Vector3 NavAgent::Velocity() const {
    return m_walker ? m_walker->Velocity() : Vector3::Zero();
}

NavPath NavAgent::CalculatePath(Vector3 destination) {
    if (!Accepts(*this, "destination", destination) || !FollowTransform()) return {};
    return m_walker->Field().FindPath(m_walker->Point(), destination);
}

bool NavAgent::Warp(Vector3 position) {
    if (!Accepts(*this, "position", position)) return false;
    // Dropped before the move, so that FollowTransform finds no goal to plan for again from the
    // new place.
    m_walker.reset();
    GetTransform()->SetPosition(position);
    return FollowTransform();
}

void NavAgent::Move(Vector3 offset) {
    if (!Accepts(*this, "move", offset) || !FollowTransform()) return;
    m_walker->Slide(offset);
    PlaceTransform();
}

/// Brings the walker to where the object is; false when that is off the mesh.
bool NavAgent::FollowTransform() {
    if (!IsActiveAndEnabled()) return false;
    Service<NavWorld>().ApplyObstacles();
    const Vector3 position = GetTransform()->Position();
    // The comparison is tolerant, so a shift within kTinyLength does not count as a move.
    if (m_walker && !m_stale && position == m_placed) return true;

    // Read before PutOnMesh, which may replace or drop the walker that holds it.
    const std::optional<Vector3> goal = m_walker ? m_walker->Goal() : std::nullopt;
    if (!PutOnMesh(position)) return false;
    if (goal) m_walker->Plan(*goal);
    return true;
}

bool NavAgent::PutOnMesh(Vector3 position) {
    m_stale = false;
    const auto place = Service<NavWorld>().Nearest(Object()->GetScene(), position, Navigation::kReach);
    if (!place) {
        m_walker.reset();
        return false;
    }
    // A walker is kept only while it stands on the same field; for another field a new one is
    // made.
    if (m_walker && &m_walker->Field() == place->field.get()) {
        m_walker->JumpTo(place->point);
    } else {
        m_walker = std::make_unique<NavWalker>(place->field, place->point);
    }
    PlaceTransform();
    return true;
}

void NavAgent::PlaceTransform() {
    Transform& transform = *GetTransform();
    if (transform.Position() != m_walker->Position()) transform.SetPosition(m_walker->Position());
    // Reads the transform back, since the write may have been skipped and this value is compared
    // with the transform's own position later.
    m_placed = transform.Position();
}

void NavAgent::BeginFrame(float seconds) {
    if (FollowTransform() && seconds > 0) m_walker->Steer(*this, seconds);
}

void NavAgent::EndFrame(float seconds) {
    if (!m_walker) return;
    // Taken before Arrive, so that a path ending in this step still counts as walking.
    const bool wasWalking = HasPath() && !m_stopped;
    m_walker->Arrive(seconds);
    // Without the height, a slope does not tilt the object.
    const Vector3 heading = m_walker->Velocity().WithY(0);
    if (updateRotation && angularSpeed > 0 && wasWalking && heading.Length() > kSlowestWalk) {
        Transform& transform = *GetTransform();
        // At 120 degrees a second and a frame of 0.02 seconds it turns by at most 2.4 degrees.
        transform.SetRotation(
            Quaternion::RotateTowards(transform.Rotation(), Quaternion::LookRotation(heading), angularSpeed * seconds));
    }
    PlaceTransform();
}

RIVOD_COMPONENT(NavAgent, "HostEngine.NavAgent");

}  // namespace rivod::engine
