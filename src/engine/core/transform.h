#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace rivod::engine {

/// An object's pose and its place in the tree. A write that holds a not-a-number or an infinity is logged and ignored.
class Transform : public Component {
public:
    /// The pose is no field: content gives it with the object, and cloning always copies it.
    static void Describe(Fields<Transform>&) {}

    /// An object of a transform's size comes from a pool that keeps transforms close together.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);

    Handle<Transform> Parent() const;
    Handle<Transform> Root() const;
    /// An empty parent makes this a root. Throws Error for a parent that lies below this.
    void SetParent(Handle<Transform> parent, bool keepWorldPose = true);
    /// True for itself too.
    bool IsChildOf(Handle<Transform> ancestor) const;

    int ChildCount() const;
    /// Throws Error when out of range.
    Handle<Transform> Child(int index) const;
    /// A copy, so the tree may change while it is walked.
    std::vector<Handle<Transform>> Children() const;
    /// By a path such as "Panel/Label", in which ".." goes up; sees inactive objects too.
    Handle<Transform> Find(std::string_view path) const;
    /// The first object of that name at any depth below, depth first; sees inactive objects too.
    Handle<Transform> FindDescendant(std::string_view name) const;

    int SiblingIndex() const;
    /// Clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    Vector3 LocalPosition() const { return m_localPosition; }
    Quaternion LocalRotation() const { return m_localRotation; }
    Vector3 LocalEulerAngles() const;
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 angles);
    void SetLocalScale(Vector3 scale);
    void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    /// The inherited scale, signs included; exact unless a turned child skews it.
    Vector3 LossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 angles);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(Vector3 forward);

    const Matrix4& LocalToWorld() const;
    /// An axis scaled to 0 maps to 0.
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;

    enum class Space { World, Self };
    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 eulerAngles, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    /// Keeps the rotation when the target is where this is.
    void LookAt(Vector3 target, Vector3 up = {0, 1, 0});

    /// Set by every change of the world pose, cleared only by SetHasChanged.
    bool HasChanged() const { return m_hasChanged; }
    void SetHasChanged(bool changed);

protected:
    /// For a subclass that derives the position from something else: writes it without OnLocalPositionWritten.
    void PlaceAt(Vector3 localPosition);

private:
    friend class World;

    /// The local position was written from outside, or kept through a change of parent that keeps the world pose.
    virtual void OnLocalPositionWritten() {}

    void KeepWorldPose(Vector3 position, Quaternion rotation, Vector3 scale);
    const Transform* Above() const;
    void Invalidate();
    void Refresh() const;

    // What a walk over the tree reads and writes, on cache lines of its own. The links lead to the transforms of the
    // parent and children directly, so that a walk touches no object on its way; World keeps them in step with each
    // object's parent and children. A write of the local pose, and the walk that invalidates below it, read only the
    // first line.
    alignas(64) mutable bool m_stale = true;
    bool m_hasChanged = true;
    /// A component of the object hears OnTransformChanged.
    bool m_watched = false;
    Quaternion m_localRotation = Quaternion::Identity();
    Vector3 m_localPosition;
    Vector3 m_localScale{1, 1, 1};
    Transform* m_firstChild = nullptr;
    Transform* m_nextSibling = nullptr;
    mutable Matrix4 m_world;
    Transform* m_above = nullptr;
    mutable Quaternion m_worldRotation;
    mutable Vector3 m_worldScale;
};

}  // namespace rivod::engine
