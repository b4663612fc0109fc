/*
 * Builds the meshes of the basic shapes on first request and keeps one of each for the runtime.
 * Sphere, capsule and cylinder are outlines turned about the y axis; cube, plane and quad are put
 * together from flat quads. `Mesh::Of` looks in the shared map and builds only when the slot holds
 * no living mesh.
 */
#include "engine/core/runtime.h"
#include "engine/render/mesh_builder.h"

namespace rivod::engine {
namespace {

constexpr float kRadius = 0.5f;
constexpr int kSegments = 24;
constexpr int kQuarterRings = 8;

// One slot for each primitive asked for so far.
struct PrimitiveMeshes {
    std::map<Primitive, std::shared_ptr<Mesh>> meshes;
};

/// A point of an outline that is turned about the y axis; x is the distance from the axis.
struct OutlinePoint {
    Vector2 position;
    Vector2 normal;
};

/// The outline runs from the bottom up.
void AddTurned(MeshBuilder& builder, const std::vector<OutlinePoint>& outline) {
    const float bottom = outline.front().position.y;
    const float top = outline.back().position.y;
    const auto vertex = [&](int segment, const OutlinePoint& point) {
        // Segment 24 lies where segment 0 does but has u = 1 instead of 0, so the last quad's
        // texture runs on to the edge and not back across the picture.
        const float around = static_cast<float>(segment) / kSegments;
        const Vector3 outward{std::cos(around * 2 * kPi), 0, std::sin(around * 2 * kPi)};
        const Vector2 uv{around, InverseLerp(bottom, top, point.position.y)};
        return Vertex{(outward * point.position.x).WithY(point.position.y),
                      (outward * point.normal.x).WithY(point.normal.y), Color32::White(), uv, uv};
    };
    for (std::size_t ring = 0; ring + 1 < outline.size(); ++ring) {
        const OutlinePoint& low = outline[ring];
        const OutlinePoint& high = outline[ring + 1];
        // Two points at one place with different normals make a hard edge, and need no quad
        // between them. The sphere's halves also meet in such a pair at the equator.
        if (low.position == high.position) continue;
        for (int i = 0; i < kSegments; ++i) {
            builder.AddQuad({vertex(i, low), vertex(i, high), vertex(i + 1, high), vertex(i + 1, low)});
        }
    }
}

/// A sphere whose halves are drawn `gap` apart.
std::vector<OutlinePoint> RoundOutline(float gap) {
    std::vector<OutlinePoint> outline;
    for (const int half : {-1, 1}) {
        for (int ring = 0; ring <= kQuarterRings; ++ring) {
            // The lower half climbs from -90 degrees to 0 and the upper from 0 to 90, so the
            // points run from the bottom up as AddTurned needs. Ring 4 of the lower half is at -45
            // degrees.
            const float latitude = (half < 0 ? ring - kQuarterRings : ring) * kPi / 2 / kQuarterRings;
            const Vector2 normal{std::cos(latitude), std::sin(latitude)};
            // With a gap of 1 the equators lie at y -0.5 and 0.5. AddTurned joins them with one
            // straight band, the capsule's side, and the whole is 2 high.
            outline.push_back({normal * kRadius + Vector2(0, half * gap / 2), normal});
        }
    }
    return outline;
}

// Each rim appears twice, once with the cap's normal and once with the side's, so that light
// breaks sharply there.
std::vector<OutlinePoint> CylinderOutline() {
    return {{{0, -1}, Vector2::Down()},       {{kRadius, -1}, Vector2::Down()}, {{kRadius, -1}, Vector2::Right()},
            {{kRadius, 1}, Vector2::Right()}, {{kRadius, 1}, Vector2::Up()},    {{0, 1}, Vector2::Up()}};
}

void AddCube(MeshBuilder& builder) {
    for (const Vector3 normal :
         {Vector3::Left(), Vector3::Right(), Vector3::Down(), Vector3::Up(), Vector3::Back(), Vector3::Forward()}) {
        // The up direction must not be parallel to the normal, or the cross product below would be
        // zero and the face would collapse.
        const Vector3 up = normal.y == 0 ? Vector3::Up() : Vector3::Forward();
        builder.AddQuad(normal * kRadius, Vector3::Cross(normal, up) * kRadius, up * kRadius);
    }
}

std::shared_ptr<Mesh> Build(Primitive primitive) {
    MeshBuilder builder;
    switch (primitive) {
        case Primitive::Cube: AddCube(builder); break;
        case Primitive::Sphere: AddTurned(builder, RoundOutline(0)); break;
        case Primitive::Capsule: AddTurned(builder, RoundOutline(1)); break;
        case Primitive::Cylinder: AddTurned(builder, CylinderOutline()); break;
        case Primitive::Plane: builder.AddQuad({}, Vector3::Right() * 5, Vector3::Forward() * 5); break;
        case Primitive::Quad: builder.AddQuad({}, Vector3::Right() * kRadius, Vector3::Up() * kRadius); break;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::string(NameOf(primitive)));
    builder.CopyTo(*mesh);
    return mesh;
}

}  // namespace

const std::shared_ptr<Mesh>& Mesh::Of(Primitive primitive) {
    // A map's elements stay where they are when others are added, so the returned reference
    // outlasts later calls for other primitives. A mesh that is no longer alive is replaced in the
    // same slot.
    std::shared_ptr<Mesh>& mesh = Service<PrimitiveMeshes>().meshes[primitive];
    if (!IsAlive(mesh)) mesh = Build(primitive);
    return mesh;
}

}  // namespace rivod::engine
