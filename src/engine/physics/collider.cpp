/*
 * Turns a collider's fields and its object's scale into a ColliderShape, and derives triangles,
 * bounds and the owning body from it. Shape() is the one point where the subclasses differ; the
 * scale is already inside its result, so code that places the form adds just rotation and the
 * transformed centre. Setters, transform changes and parent changes end in MarkChanged(), which
 * queues the collider with CollisionWorld. The queue is worked off at the next cast or overlap
 * search, which calls Shape() and Body() again.
 */
#include "engine/physics/collider.h"

#include "engine/core/core.h"
#include "engine/core/finite.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/triggers.h"
#include "engine/render/mesh_renderer.h"

namespace rivod::engine {
namespace {

// Fans the caps out from the axis, so the ring must surround the origin. Each ring edge gives four
// triangles, one per cap and two for the side: 4 points make 48 corners. The ring must run from +z
// towards +x, or the faces turn inwards.
std::vector<Vector3> PrismTriangles(std::span<const Vector3> ring, float halfHeight) {
    const Vector3 up{0, halfHeight, 0};
    std::vector<Vector3> corners;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vector3 a = ring[i], b = ring[(i + 1) % ring.size()];
        corners.insert(corners.end(),
                       {up, a + up, b + up, -up, b - up, a - up, a - up, b - up, b + up, a - up, b + up, a + up});
    }
    return corners;
}

std::vector<Vector3> MeshTriangles(const Mesh& mesh, Vector3 scale) {
    // An odd number of negative scales turns the winding round, so the last two corners swap to
    // keep the front outside: (-1, 1, 1) swaps, (-1, -1, 1) does not.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    const std::span<const std::uint32_t> indices = mesh.Indices();
    std::vector<Vector3> corners;
    // Indices left over after the last whole triangle are dropped.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        for (const std::size_t corner : {i, i + (mirrored ? 2 : 1), i + (mirrored ? 1 : 2)}) {
            corners.push_back(Vector3::Scale(mesh.Vertices()[indices[corner]].position, scale));
        }
    }
    return corners;
}

}  // namespace

std::vector<Vector3> ColliderShape::Triangles() const {
    if (kind == Kind::Triangles) return mesh ? MeshTriangles(*mesh, extents) : std::vector<Vector3>();
    if (kind == Kind::Box) {
        const float x = extents.x, z = extents.z;
        return PrismTriangles(std::array<Vector3, 4>{{{-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}}}, extents.y);
    }
    std::array<Vector3, 12> ring;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // Twelve points, 30 degrees apart, lie on the radius itself. The float factor comes first,
        // which keeps the division from being an integer one.
        ring[i] = Quaternion::Euler(0, 360.f * i / ring.size(), 0) * Vector3{0, 0, radius};
    }
    return PrismTriangles(ring, halfAxis + radius);
}

void Collider::Describe(Fields<Collider>& fields) {
    fields.Add("isTrigger", &Collider::m_isTrigger);
}

// A disabled body does not end the search; the walk goes on to the parents, and gives an empty
// handle when none has an enabled one.
Handle<RigidBody> Collider::Body() const {
    for (const SceneObject* object = Object().Get(); object; object = object->ParentView()) {
        const Handle<RigidBody> body = object->GetComponent<RigidBody>();
        if (body && body->IsActiveAndEnabled()) return body;
    }
    return {};
}

std::vector<Vector3> Collider::WorldTriangles() const {
    const ColliderShape shape = Shape();
    const Vector3 center = GetTransform()->TransformPoint(shape.center);
    const Quaternion rotation = GetTransform()->Rotation();
    std::vector<Vector3> corners = shape.Triangles();
    for (Vector3& corner : corners) corner = center + rotation * corner;
    return corners;
}

Bounds Collider::WorldBounds() const {
    const ColliderShape shape = Shape();
    const Vector3 center = GetTransform()->TransformPoint(shape.center);
    const Quaternion rotation = GetTransform()->Rotation();
    if (shape.kind == ColliderShape::Kind::Capsule) {
        // Bounds take a full size, hence the doubling. With radius 0.5 and half axis 0.5, an
        // upright capsule gives (1, 2, 1), and one lying along x gives (2, 1, 1).
        return {center, 2 * (Vector3::Abs(rotation * Vector3{0, shape.halfAxis, 0}) + Vector3::One() * shape.radius)};
    }
    // The box runs from -1 to 1, so scaling by half sizes gives the true box. A mesh collider
    // without a mesh has zero extents and shrinks to a point here.
    const Bounds unit = shape.mesh ? shape.mesh->LocalBounds() : Bounds{{}, {2, 2, 2}};
    return unit.Transformed(Matrix4::TRS(center, rotation, shape.extents));
}

// A disabled collider needs no note, since OnEnable() queues it afresh. Several changes before a
// query cost one update.
void Collider::MarkChanged() {
    if (IsActiveAndEnabled()) Service<CollisionWorld>().Refresh(*this);
}

void Collider::OnEnable() {
    WatchTransform();
    Service<Triggers>();
    Service<CollisionWorld>().Refresh(*this);
}

// Removal is not deferred, because the world's entry holds a plain pointer to this collider. A
// note still queued is skipped later if the collider is gone or disabled.
void Collider::OnDisable() {
    Service<CollisionWorld>().Remove(*this);
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Include<Collider>().Add("center", &BoxCollider::m_center).Add("size", &BoxCollider::m_size);
}

void BoxCollider::SetCenter(Vector3 center) {
    // A refused value leaves the old centre in place and queues nothing.
    if (!AcceptsFinite(Name(), "centre", center)) return;
    m_center = center;
    MarkChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    if (!AcceptsFinite(Name(), "size", size)) return;
    m_size = size;
    MarkChanged();
}

ColliderShape BoxCollider::Shape() const {
    // Abs allows negative sizes and mirrored scales: size 2 at scale -3 gives a half size of 3.
    return {ColliderShape::Kind::Box, m_center, Vector3::Abs(Vector3::Scale(m_size, GetTransform()->LossyScale())) / 2};
}

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
    fields.Include<Collider>().Add("center", &SphereCollider::m_center).Add("radius", &SphereCollider::m_radius);
}

void SphereCollider::SetCenter(Vector3 center) {
    if (!AcceptsFinite(Name(), "centre", center)) return;
    m_center = center;
    MarkChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!AcceptsFinite(Name(), "radius", radius)) return;
    m_radius = radius;
    MarkChanged();
}

ColliderShape SphereCollider::Shape() const {
    const Vector3 scale = Vector3::Abs(GetTransform()->LossyScale());
    // A sphere is a capsule whose halfAxis stays 0. Radius 0.5 at scale (1, -3, 2) gives 1.5.
    return {ColliderShape::Kind::Capsule, m_center, {}, std::abs(m_radius) * std::max({scale.x, scale.y, scale.z})};
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
    fields.Include<Collider>()
        .Add("center", &CapsuleCollider::m_center)
        .Add("radius", &CapsuleCollider::m_radius)
        .Add("height", &CapsuleCollider::m_height);
}

void CapsuleCollider::SetCenter(Vector3 center) {
    if (!AcceptsFinite(Name(), "centre", center)) return;
    m_center = center;
    MarkChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!AcceptsFinite(Name(), "radius", radius)) return;
    m_radius = radius;
    MarkChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!AcceptsFinite(Name(), "height", height)) return;
    m_height = height;
    MarkChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    const Vector3 scale = Vector3::Abs(GetTransform()->LossyScale());
    const float radius = std::abs(m_radius) * std::max(scale.x, scale.z);
    // The round ends come off the half height: radius 0.5 and height 2 leave 0.5. A height below
    // twice the radius is clamped to 0, giving a sphere taller than that height.
    return {
        ColliderShape::Kind::Capsule, m_center, {}, radius, std::max(std::abs(m_height) * scale.y / 2 - radius, 0.f)};
}

void MeshCollider::Describe(Fields<MeshCollider>& fields) {
    fields.Include<Collider>().Add("mesh", &MeshCollider::m_mesh);
}

std::shared_ptr<Mesh> MeshCollider::SharedMesh() const {
    if (m_mesh) return m_mesh;
    const Handle<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    return renderer ? renderer->GetMesh() : nullptr;
}

// Null is allowed and brings back the renderer's mesh.
void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    MarkChanged();
}

ColliderShape MeshCollider::Shape() const {
    std::shared_ptr<Mesh> mesh = SharedMesh();
    // The sign of the scale is kept, unlike in the other shapes, because MeshTriangles() reads
    // mirroring from it.
    const Vector3 scale = mesh ? GetTransform()->LossyScale() : Vector3::Zero();
    return {.kind = ColliderShape::Kind::Triangles, .extents = scale, .mesh = std::move(mesh)};
}

RIVOD_COMPONENT(Collider, "HostEngine.Collider");
RIVOD_COMPONENT(BoxCollider, "HostEngine.BoxCollider");
RIVOD_COMPONENT(SphereCollider, "HostEngine.SphereCollider");
RIVOD_COMPONENT(CapsuleCollider, "HostEngine.CapsuleCollider");
RIVOD_COMPONENT(MeshCollider, "HostEngine.MeshCollider");

}  // namespace rivod::engine
