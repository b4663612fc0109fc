/*
 * Casts lines against the outlines of 2D colliders. A collider joins a shared list when it is
 * enabled and leaves it when it is disabled. Linecast walks that list, asks FirstContact what
 * fraction of the line passes before each outline is met, and keeps the smallest.
 */
#include "engine/physics/physics_2d.h"

#include "base/log.h"
#include "engine/core/core.h"

namespace rivod::engine {
namespace {

struct EnabledColliders {
    std::vector<Handle<Collider2D>> all;
};

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// How far along `from` + `way` the outline is first met, from 0 to 1; above 1 for a miss.
float FirstContact(const Collider2D& collider, Vector2 from, Vector2 way) {
    std::vector<Vector2> points = collider.Outline();
    // With `from` moved to the origin, the cross products below can test the start of the line
    // without subtracting it each time.
    for (Vector2& point : points) point = collider.GetTransform()->TransformPoint(point.XYZ()).XY() - from;

    float first = kInfinity;
    bool onLeft = true, onRight = true;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector2 start = points[i - 1], edge = points[i] - start;
        // Positive when the origin lies left of the edge, negative when right, zero when in line
        // with it. Being on the same side of all edges means inside a convex outline, whichever
        // way round its points run.
        const float side = Cross(start, edge);
        onLeft &= side > 0;
        onRight &= side < 0;
        const float crossing = Cross(way, edge);
        // A parallel edge has no single crossing point, and the division below would be by zero.
        if (crossing == 0) continue;
        // Solves way * along = start + edge * onEdge. For way (4, 0) and an edge from (2, -1) to
        // (2, 1), side is 4 and crossing is 8, so both fractions are 0.5 and the hit is at (2, 0).
        const float along = side / crossing, onEdge = Cross(start, way) / crossing;
        if (along >= 0 && onEdge >= -kTinyLength && onEdge <= 1 + kTinyLength) first = std::min(first, along);
    }
    return collider.IsSolid() && (onLeft || onRight) ? 0 : first;
}

}  // namespace

void Collider2D::OnEnable() {
    Service<EnabledColliders>().all.emplace_back(this);
}

void Collider2D::OnDisable() {
    std::erase(Service<EnabledColliders>().all, this);
}

void BoxCollider2D::Describe(Fields<BoxCollider2D>& fields) {
    fields.Add("offset", &BoxCollider2D::offset).Add("size", &BoxCollider2D::size);
}

std::vector<Vector2> BoxCollider2D::Outline() const {
    const Vector2 min = offset - size / 2, max = offset + size / 2;
    // The first corner comes again at the end, because FirstContact joins only neighbouring
    // points.
    return {min, {max.x, min.y}, max, {min.x, max.y}, min};
}

void EdgeCollider2D::Describe(Fields<EdgeCollider2D>& fields) {
    fields.Add("points", &EdgeCollider2D::points);
}

RayHit2D Physics2D::Linecast(Vector2 from, Vector2 to, LayerMask layers) {
    if (!IsFinite(from) || !IsFinite(to)) {
        base::LogError("the line is not a finite number");
        return {};
    }
    RayHit2D hit;
    float nearest = 1;
    for (const Handle<Collider2D> collider : Service<EnabledColliders>().all) {
        if (!layers.Contains(collider->Object()->Layer())) continue;
        const float along = FirstContact(*collider, from, to - from);
        // Starting from 1 drops contacts past `to` and the infinity of a miss. At equal distance
        // the collider later in the list wins.
        if (along > nearest) continue;
        nearest = along;
        hit = {collider, Vector2::Lerp(from, to, along), along * Vector2::Distance(from, to)};
    }
    return hit;
}

RIVOD_COMPONENT(Collider2D, "HostEngine.Collider2D");
RIVOD_COMPONENT(BoxCollider2D, "HostEngine.BoxCollider2D");
RIVOD_COMPONENT(EdgeCollider2D, "HostEngine.EdgeCollider2D");

}  // namespace rivod::engine
