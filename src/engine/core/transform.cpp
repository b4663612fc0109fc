/*
 * Keeps local poses as the truth and derives world poses from them when they are read. A write
 * stores the local value and calls Invalidate, which marks this transform and those below it
 * stale; a read such as Position or LossyScale goes through Refresh, which brings the parents up
 * to date as well. Both rely on one rule: below a stale transform everything is stale, so above a
 * fresh one everything is fresh. Setters of the world pose turn their value into a local one
 * through the parent, and changes to the tree itself are left to World.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "base/sanitizers.h"

// Memory given back to the pool is poisoned, so that the address sanitizer still sees a transform used after it was
// freed.
#ifdef RIVOD_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

#include "base/log.h"
#include "engine/core/finite.h"
#include "engine/core/world.h"

namespace rivod::engine {
namespace {

/// How a rotation looks from the other side of the mirrors that a negative scale sets up.
Quaternion Mirrored(Quaternion rotation, Vector3 scale) {
    // With a scale of (-1, 1, 1) the x part stays while y and z change sign, so 30 degrees around
    // y become -30. Signs of 1 and -1 cancel when squared, so a second call with the same scale
    // undoes the first, which is how SetRotation reverses what Refresh does.
    const float x = Sign(scale.x), y = Sign(scale.y), z = Sign(scale.z);
    return {rotation.x * y * z, rotation.y * x * z, rotation.z * x * y, rotation.w};
}

Vector3 Times(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// An axis that is scaled to nearly nothing gets 0 instead of a huge number or an infinity, so the
// inverse mappings put it at 0: (2, 0, 4) gives (0.5, 0, 0.25).
Vector3 Reciprocal(Vector3 scale) {
    const auto of = [](float value) { return std::abs(value) < 1e-20f ? 0 : 1 / value; };
    return {of(scale.x), of(scale.y), of(scale.z)};
}

bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

/// Hands out the memory of transforms from large blocks, so that the transforms of a tree made at once lie in order,
/// close together, and what walks over trees read takes little of the cache. Blocks are never given back.
class TransformPool {
public:
    // Reuses the lowest slot given back before it goes on to one that was never used. The lists
    // change without a lock, so transforms must be made and destroyed on one thread at a time.
    void* Take() {
        Slot* slot;
        if (!m_free.empty()) {
            std::ranges::pop_heap(m_free, std::greater());
            slot = m_free.back();
            m_free.pop_back();
        } else {
            if (m_used == kBlock) {
                // The list may move as it grows, but the slots stay where they are, since it holds
                // only pointers to the blocks.
                m_blocks.emplace_back(new Slot[kBlock]);
                m_used = 0;
            }
            slot = &m_blocks.back()[m_used++];
        }
        ASAN_UNPOISON_MEMORY_REGION(slot, sizeof *slot);
        return slot;
    }

    void Give(void* memory) {
        m_free.push_back(static_cast<Slot*>(memory));
        std::ranges::push_heap(m_free, std::greater());
        // The pool keeps the address and reads nothing inside the slot, so all of it can stay
        // poisoned until Take hands it out again.
        ASAN_POISON_MEMORY_REGION(memory, sizeof(Slot));
    }

private:
    struct Slot {
        alignas(Transform) std::byte bytes[sizeof(Transform)];
    };
    static constexpr std::size_t kBlock = 256;

    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    // Starts as though a block were full, so that the first Take makes one instead of looking for
    // the last of an empty list.
    std::size_t m_used = kBlock;
    /// A heap that gives the lowest address first, so that a tree made after others were destroyed lies in order
    /// again, in the memory they left, instead of in the order in which they were freed.
    std::vector<Slot*> m_free;
};

/// Never destroyed, since a transform may outlive the other statics.
TransformPool& Pool() {
    static auto* pool = new TransformPool();
    return *pool;
}

}  // namespace

void* Transform::operator new(std::size_t size) {
    // A subclass with fields of its own may be larger than a slot, so any other size goes to the
    // global heap, with the alignment that the cache lines need.
    if (size == sizeof(Transform)) return Pool().Take();
    return ::operator new(size, std::align_val_t(alignof(Transform)));
}

// The size must lead to the same branch as in operator new, or memory would go back to the wrong
// owner.
void Transform::operator delete(void* memory, std::size_t size) {
    if (size == sizeof(Transform)) return Pool().Give(memory);
    ::operator delete(memory, std::align_val_t(alignof(Transform)));
}

const Transform* Transform::Above() const {
    return m_above;
}

Handle<Transform> Transform::Parent() const {
    return const_cast<Transform*>(Above());
}

Handle<Transform> Transform::Root() const {
    return World::RootOf(*m_object).GetTransform();
}

void Transform::SetParent(Handle<Transform> parent, bool keepWorldPose) {
    World::Get().Reparent(*m_object, parent ? parent->m_object : nullptr, keepWorldPose);
}

bool Transform::IsChildOf(Handle<Transform> ancestor) const {
    return ancestor == this || (Above() && Above()->IsChildOf(ancestor));
}

int Transform::ChildCount() const {
    return static_cast<int>(m_object->m_children.size());
}

Handle<Transform> Transform::Child(int index) const {
    return base::At(m_object->m_children, index)->m_transform;
}

std::vector<Handle<Transform>> Transform::Children() const {
    std::vector<Handle<Transform>> children;
    children.reserve(m_object->m_children.size());
    for (const SceneObject* child : m_object->m_children) children.emplace_back(child->m_transform);
    return children;
}

// An empty path gives this transform. Each name takes the first child that bears it, and the
// search doesn't go back to try another child of the same name. A name that isn't found, or ".."
// at a root, ends it with an empty handle.
Handle<Transform> Transform::Find(std::string_view path) const {
    const SceneObject* object = m_object;
    while (object && !path.empty()) {
        const std::string_view name = path.substr(0, path.find('/'));
        // Drops the name and its slash: "Panel/Label" leaves "Label". The last name has no slash
        // after it, so the minimum stops at the end of the path.
        path.remove_prefix(std::min(name.size() + 1, path.size()));
        if (name == "..") {
            object = object->m_parent;
        } else if (name != ".") {
            const auto child = std::ranges::find(object->m_children, name, &SceneObject::Name);
            object = child == object->m_children.end() ? nullptr : *child;
        }
    }
    return object ? object->m_transform : nullptr;
}

Handle<Transform> Transform::FindDescendant(std::string_view name) const {
    for (const SceneObject* child : m_object->m_children) {
        if (child->Name() == name) return child->m_transform;
        if (const Handle<Transform> found = child->m_transform->FindDescendant(name)) return found;
    }
    return {};
}

int Transform::SiblingIndex() const {
    if (const SceneObject* parent = m_object->m_parent) {
        return static_cast<int>(std::ranges::find(parent->m_children, m_object) - parent->m_children.begin());
    }
    // A root has no parent whose list could be searched, so the roots before it are counted along
    // their links: the third one takes two steps and gets 2.
    int index = 0;
    for (const SceneObject* root = m_object->m_previousRoot; root; root = root->m_previousRoot) ++index;
    return index;
}

void Transform::SetSiblingIndex(int index) {
    World::Get().SetSiblingIndex(*m_object, index);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in World to bring this down to the last place.
    SetSiblingIndex(std::numeric_limits<int>::max());
}

void Transform::Invalidate() {
    // Watchers are skipped here too, so they hear the first change after a refresh and no further
    // one until something reads the world pose again.
    m_hasChanged = true;
    // Below a stale transform everything is stale already.
    if (std::exchange(m_stale, true)) return;
    if (m_watched) {
        for (Component* component : m_object->m_components) {
            if (component->m_watchesTransform) component->OnTransformChanged();
        }
    }
    for (Transform* child = m_firstChild; child; child = child->m_nextSibling) child->Invalidate();
}

void Transform::Refresh() const {
    if (!m_stale) return;
    m_stale = false;
    m_world = Matrix4::TRS(m_localPosition, m_localRotation, m_localScale);
    m_worldRotation = m_localRotation;
    m_worldScale = m_localScale;
    if (const Transform* parent = Above()) {
        // LocalToWorld refreshes the parent, so this has to come before the parent's rotation and
        // scale are read directly below.
        m_world = parent->LocalToWorld() * m_world;
        m_worldRotation = parent->m_worldRotation * Mirrored(m_localRotation, parent->m_worldScale);
        m_worldScale = Times(parent->m_worldScale, m_localScale);
    }
}

void Transform::SetHasChanged(bool changed) {
    // Makes this and everything above it fresh. Otherwise a later change to a parent that is still
    // stale would stop there in Invalidate and never set the flag here.
    Refresh();
    m_hasChanged = changed;
}

void Transform::PlaceAt(Vector3 localPosition) {
    // An unchanged position makes nothing stale. A not-a-number equals nothing, not even itself,
    // so it still reaches the second check.
    if (Same(localPosition, m_localPosition) || !AcceptsFinite(Name(), "position", localPosition)) return;
    m_localPosition = localPosition;
    Invalidate();
}

void Transform::SetLocalPosition(Vector3 position) {
    PlaceAt(position);
    // Called even when the position is the same as before, so a subclass hears of a write that
    // changes nothing.
    OnLocalPositionWritten();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    const Quaternion& own = m_localRotation;
    // Compares part by part, so the negated quaternion, which is the same turn, counts as a
    // change.
    if (rotation.x == own.x && rotation.y == own.y && rotation.z == own.z && rotation.w == own.w) return;
    if (!AcceptsFinite(Name(), "rotation", rotation)) return;
    m_localRotation = rotation.Normalized();
    Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (Same(scale, m_localScale) || !AcceptsFinite(Name(), "scale", scale)) return;
    m_localScale = scale;
    Invalidate();
}

void Transform::SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale) {
    SetLocalRotation(rotation);
    SetLocalScale(scale);
    // Comes last, so OnLocalPositionWritten runs with the new rotation and scale in place.
    SetLocalPosition(position);
}

void Transform::KeepWorldPose(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The rotation has to be set first, because the inherited scale is measured along the axes as
    // it turns them.
    SetRotation(rotation);
    Vector3 inherited{1, 1, 1};
    if (const Transform* parent = Above()) {
        // How much the parent stretches one of this transform's own axes. Under a parent scaled
        // (2, 1, 1), a child turned 90 degrees around z has its x axis along the parent's y, so it
        // inherits (1, 2, 1) and needs a local scale of (1, 0.5, 1) to look unscaled.
        const auto along = [&](Vector3 axis) { return parent->TransformVector(m_localRotation * axis).Length(); };
        const Vector3 signs = parent->LossyScale();
        inherited = {along({1, 0, 0}) * Sign(signs.x), along({0, 1, 0}) * Sign(signs.y),
                     along({0, 0, 1}) * Sign(signs.z)};
    }
    SetLocalScale(Times(scale, Reciprocal(inherited)));
    SetPosition(position);
}

Vector3 Transform::LocalEulerAngles() const {
    return m_localRotation.EulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 angles) {
    if (AcceptsFinite(Name(), "rotation", angles)) SetLocalRotation(Quaternion::Euler(angles));
}

Vector3 Transform::Position() const {
    return LocalToWorld().MultiplyPoint({});
}

Quaternion Transform::Rotation() const {
    Refresh();
    return m_worldRotation;
}

Vector3 Transform::EulerAngles() const {
    return Rotation().EulerAngles();
}

Vector3 Transform::LossyScale() const {
    Refresh();
    const Transform* parent = Above();
    // Only a parent that is scaled unevenly makes the plain product wrong.
    const Vector3 above = parent ? parent->m_worldScale : Vector3{1, 1, 1};
    if (above.x == above.y && above.y == above.z) return m_worldScale;
    // Measures the axes in the world instead. For an unscaled child turned 90 degrees around z
    // under a parent scaled (2, 1, 1), the product says (2, 1, 1) but the lengths are (1, 2, 1). A
    // length has no sign, so that comes from the product.
    return {TransformVector({1, 0, 0}).Length() * Sign(m_worldScale.x),
            TransformVector({0, 1, 0}).Length() * Sign(m_worldScale.y),
            TransformVector({0, 0, 1}).Length() * Sign(m_worldScale.z)};
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(Above() ? Above()->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = Above();
    if (!parent) return SetLocalRotation(rotation);
    if (!AcceptsFinite(Name(), "rotation", rotation)) return;
    const Quaternion local = parent->Rotation().Inverse() * rotation.Normalized();
    // Refresh mirrors the local rotation by the parent's scale, so mirroring it here as well
    // cancels that out. The call to Rotation above has already brought that scale up to date.
    SetLocalRotation(Mirrored(local, parent->m_worldScale));
}

void Transform::SetEulerAngles(Vector3 angles) {
    if (AcceptsFinite(Name(), "rotation", angles)) SetRotation(Quaternion::Euler(angles));
}

Vector3 Transform::Forward() const {
    return TransformDirection({0, 0, 1});
}

Vector3 Transform::Right() const {
    return TransformDirection({1, 0, 0});
}

Vector3 Transform::Up() const {
    return TransformDirection({0, 1, 0});
}

void Transform::SetForward(Vector3 forward) {
    SetRotation(Quaternion::LookRotation(forward));
}

const Matrix4& Transform::LocalToWorld() const {
    Refresh();
    return m_world;
}

Matrix4 Transform::WorldToLocal() const {
    // Builds the inverse from its parts, since a matrix with an axis scaled to 0 has none: take
    // off the position, turn back, then divide by the scale.
    const Quaternion back = m_localRotation.Inverse();
    const Matrix4 local = Matrix4::TRS({}, Quaternion::Identity(), Reciprocal(m_localScale)) *
                          Matrix4::TRS(back * -m_localPosition, back, {1, 1, 1});
    return Above() ? local * Above()->WorldToLocal() : local;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return LocalToWorld().MultiplyPoint(point);
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return LocalToWorld().MultiplyVector(vector);
}

// Only turns, so the length stays whatever the scale is, unlike in TransformVector.
Vector3 Transform::TransformDirection(Vector3 direction) const {
    return Rotation() * direction;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    // Goes down from the root one level at a time, undoing position, rotation and scale in that
    // order. An unturned root at (1, 0, 0) with scale 2 takes (5, 0, 0) to (2, 0, 0).
    if (Above()) point = Above()->InverseTransformPoint(point);
    return Times(m_localRotation.Inverse() * (point - m_localPosition), Reciprocal(m_localScale));
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    if (Above()) vector = Above()->InverseTransformVector(vector);
    return Times(m_localRotation.Inverse() * vector, Reciprocal(m_localScale));
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Rotation().Inverse() * direction;
}

void Transform::Translate(Vector3 offset, Space space) {
    // The offset is in world units even along the object's own axes: at scale 2, an offset of 1
    // still moves it by 1.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerAngles, Space space) {
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    // Multiplied on the right, the turn goes around the object's own axes; on the left of the
    // world rotation, around the world's.
    space == Space::Self ? SetLocalRotation(m_localRotation * turn) : SetRotation(turn * Rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    space == Space::Self ? SetLocalRotation(m_localRotation * turn) : SetRotation(turn * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    // Swings the position around the point, and the next line turns the object by the same angle,
    // so it keeps the same side towards the point. From (1, 0, 0), 180 degrees around y at the
    // origin lead to (-1, 0, 0).
    SetPosition(point + Quaternion::AngleAxis(degrees, axis) * (Position() - point));
    Rotate(axis, degrees, Space::World);
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    const Vector3 direction = target - Position();
    if (direction != Vector3{}) SetRotation(Quaternion::LookRotation(direction, up));
}

}  // namespace rivod::engine
