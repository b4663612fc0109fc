#include "engine/navigation/walker.h"

#include <recastnavigation/DetourCommon.h>

#include "engine/navigation/nav_agent.h"

namespace rivod::engine {
namespace {

/// How far inside its stopping distance a walker comes to rest.
constexpr float kStopMargin = 0.02f;
constexpr float kShortestStep = 1e-4f;
/// How much longer than asked for a sound step can be.
constexpr float kSlack = 0.01f;
/// The crowd parts walkers on one spot by up to this many seconds of their speed.
constexpr float kPartingTime = 0.04f;
/// Stands for no limit: the walker has already kept to the agent's own.
constexpr float kUnlimited = 1e6f;
constexpr float kLargestRadius = 10;
/// In radii.
constexpr float kNeighbourRange = 8;

/// Agents' settings are plain fields, so they may hold anything.
float Limited(float value, float most = kUnlimited) {
    return value > 0 ? std::min(value, most) : 0;
}

Vector3 ToVector(const float* values) {
    return {values[0], values[1], values[2]};
}

}  // namespace

NavWalker::NavWalker(std::shared_ptr<NavField> field, const NavPoint& start) : m_field(std::move(field)) {
    m_corridor.init(NavField::kLongestRoute + 1);
    m_corridor.reset(start.polygon, &start.position.x);
    m_field->Join(*this);
}

NavWalker::~NavWalker() {
    m_field->Leave(*this);
}

Vector3 NavWalker::Position() const {
    return ToVector(m_corridor.getPos());
}

Vector3 NavWalker::PathEnd() const {
    return ToVector(m_corridor.getTarget());
}

bool NavWalker::Plan(Vector3 goal) {
    const std::optional<NavPoint> end = m_field->Nearest(goal, Navigation::kReach);
    if (!end) return false;
    const NavField::Route route = m_field->FindRoute(Point(), *end);
    m_corridor.setCorridor(&route.end.x, route.polygons.data(), static_cast<int>(route.polygons.size()));
    m_goal = goal;
    FindCorners();
    return true;
}

void NavWalker::DropPath() {
    const NavPoint here = Point();
    m_corridor.reset(here.polygon, &here.position.x);
    m_goal.reset();
    m_cornerCount = 0;
    m_remaining = 0;
}

void NavWalker::JumpTo(const NavPoint& point) {
    m_corridor.reset(point.polygon, &point.position.x);
    DropPath();
    TellCrowd();
    m_velocity = {};
}

void NavWalker::Slide(Vector3 offset) {
    // One move looks at a few dozen polygons only, so a long one is made in parts.
    constexpr float kLongestPart = 4;
    constexpr int kMostParts = 256;
    const int parts = Clamp(CeilToInt(offset.Length() / kLongestPart), 1, kMostParts);
    const Vector3 part = Vector3::ClampLength(offset / static_cast<float>(parts), kLongestPart);
    for (int i = 0; i < parts; ++i) StepTo(Position() + part);
    TellCrowd();
    if (!m_goal || !Plan(*m_goal)) DropPath();
}

void NavWalker::StepTo(Vector3 wanted) {
    const NavPoint start = Point();
    const float length = Vector2::Distance(start.position.XZ(), wanted.XZ());
    m_corridor.movePosition(&wanted.x, m_field->Query(), m_field->Filter());
    if (Vector2::Distance(Position().XZ(), wanted.XZ()) <= length + kSlack) return;

    // For a point that rounding puts between two polygons, Detour answers with the nearest wall, however far that is.
    const NavPoint point = m_field->Nearest(wanted, length + kSlack).value_or(start);
    m_corridor.reset(point.polygon, &point.position.x);
    if (!m_goal || !Plan(*m_goal)) DropPath();
}

void NavWalker::Steer(const NavAgent& agent, float seconds) {
    const float haltAt = std::max(Limited(agent.stoppingDistance) - kStopMargin, 0.f);
    const float way = agent.IsStopped() || m_remaining - haltAt < kShortestStep ? 0 : m_remaining - haltAt;
    const float acceleration = Limited(agent.acceleration);
    const float canBrakeFrom = std::sqrt(2 * acceleration * way);
    m_speed = std::min({m_speed + acceleration * seconds, Limited(agent.speed), canBrakeFrom});
    const Vector3 velocity = (PointAhead(std::min(m_speed * seconds, way)) - Position()).WithY(0) / seconds;

    dtCrowdAgent& seat = m_field->AgentOf(*this);
    const bool avoids = agent.avoidance > Avoidance::None && agent.avoidance <= Avoidance::High;
    seat.params.radius = Limited(agent.radius, kLargestRadius);
    seat.params.height = Limited(agent.height);
    seat.params.maxAcceleration = kUnlimited;
    seat.params.collisionQueryRange = avoids ? seat.params.radius * kNeighbourRange : 0;
    seat.params.obstacleAvoidanceType = avoids ? static_cast<unsigned char>(agent.avoidance) : 0;
    // Sampling velocities is costly and blurs the way, so it is done only among neighbours.
    seat.params.updateFlags = avoids && seat.nneis > 0 && velocity != Vector3::Zero() ? DT_CROWD_OBSTACLE_AVOIDANCE : 0;
    seat.targetState = DT_CROWDAGENT_TARGET_VELOCITY;
    dtVcopy(seat.targetPos, &velocity.x);
}

void NavWalker::Arrive(float seconds) {
    const dtCrowdAgent& seat = m_field->AgentOf(*this);
    const Vector3 before = Position(), step = ToVector(seat.vel) * seconds;
    Vector3 moved = ToVector(seat.npos);
    // The crowd is open to the same jump as StepTo. Its only sound reason to go further is a push by a neighbour.
    const float push = seat.nneis > 0 ? 2 * seat.params.radius + kPartingTime * m_speed : 0;
    if (Vector2::Distance(before.XZ(), moved.XZ()) > step.Length() + push + kSlack) moved = before + step;
    if (!moved.XZ().Equals(before.XZ())) {
        StepTo(moved);
        if (m_cornerCount > 1) {
            const float range = Vector2::Distance(Position().XZ(), m_corners[1].XZ());
            m_corridor.optimizePathVisibility(&m_corners[1].x, range, m_field->Query(), m_field->Filter());
        }
        if (m_goal) FindCorners();
    }
    // Detour gives no corner for the last centimetre.
    if (m_goal && m_cornerCount == 0) JumpTo({m_corridor.getLastPoly(), PathEnd()});
    if (!m_goal) DropPath();
    TellCrowd();
    m_velocity = (Position() - before) / seconds;
}

void NavWalker::TellCrowd() {
    dtCrowdAgent& seat = m_field->AgentOf(*this);
    seat.corridor.reset(m_corridor.getFirstPoly(), m_corridor.getPos());
    dtVcopy(seat.npos, m_corridor.getPos());
    seat.state = DT_CROWDAGENT_STATE_WALKING;
}

void NavWalker::FindCorners() {
    std::array<unsigned char, NavField::kMostCorners> flags;
    std::array<dtPolyRef, NavField::kMostCorners> polygons;
    m_cornerCount = m_corridor.findCorners(&m_corners[0].x, flags.data(), polygons.data(), NavField::kMostCorners,
                                           m_field->Query(), m_field->Filter());
    m_remaining = 0;
    Vector3 last = Position();
    for (const Vector3 corner : std::span(m_corners).first(m_cornerCount)) {
        m_remaining += Vector3::Distance(std::exchange(last, corner), corner);
    }
    if (m_cornerCount > 0) m_remaining += Vector3::Distance(last, PathEnd());
}

Vector3 NavWalker::PointAhead(float distance) const {
    Vector3 point = Position();
    for (const Vector3 corner : std::span(m_corners).first(m_cornerCount)) {
        const float length = Vector3::Distance(point, corner);
        if (distance < length) return Vector3::MoveTowards(point, corner, distance);
        distance -= length;
        point = corner;
    }
    return point;
}

}  // namespace rivod::engine
