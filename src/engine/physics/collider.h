#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace rivod::engine {

class Mesh;
class RigidBody;

/// A collider's form with the object's scale applied, along the object's turned axes.
struct ColliderShape {
    enum class Kind { Box, Capsule, Triangles };

    /// Three corners for each triangle, about the centre. A round form gives the prism around it.
    std::vector<Vector3> Triangles() const;
    bool operator==(const ColliderShape&) const = default;

    Kind kind = Kind::Box;
    /// In the object's own space.
    Vector3 center;
    /// Half of a box's size, or the scale of a mesh.
    Vector3 extents;
    float radius = 0;
    /// From a capsule's middle to the centre of either end; 0 makes it a sphere.
    float halfAxis = 0;
    std::shared_ptr<Mesh> mesh;
};

/// A form that rays hit and that triggers notice while it is active and enabled. It follows its transform.
class Collider : public Component {
public:
    static void Describe(Fields<Collider>& fields);

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger) { m_isTrigger = trigger; }

    /// The enabled body on this object or the nearest above it.
    Handle<RigidBody> Body() const;
    Bounds WorldBounds() const;
    /// The triangles of Shape(), in the world.
    std::vector<Vector3> WorldTriangles() const;
    virtual ColliderShape Shape() const = 0;

protected:
    /// Has the form, pose and body read again before the next query.
    void MarkChanged();

private:
    friend class CollisionWorld;
    friend class RigidBody;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { MarkChanged(); }
    void OnTransformChanged() override { MarkChanged(); }

    bool m_isTrigger = false;
    bool m_changed = false;
};

class BoxCollider : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size);
    ColliderShape Shape() const override;

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::One();
};

/// Takes the largest of the object's three scales.
class SphereCollider : public Collider {
public:
    static void Describe(Fields<SphereCollider>& fields);

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

/// Stands along the object's y axis. Its height includes the round ends.
class CapsuleCollider : public Collider {
public:
    static void Describe(Fields<CapsuleCollider>& fields);

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);
    ColliderShape Shape() const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2;
};

/// The surface of a mesh; rays pass through it from behind. Without a mesh of its own it takes the one that the object
/// draws.
class MeshCollider : public Collider {
public:
    static void Describe(Fields<MeshCollider>& fields);

    std::shared_ptr<Mesh> SharedMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    ColliderShape Shape() const override;

private:
    std::shared_ptr<Mesh> m_mesh;
};

}  // namespace rivod::engine
