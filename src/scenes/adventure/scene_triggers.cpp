/*
 * Builds trigger colliders for event ranges and moves the two background planes. NodeRange's
 * setters store the type and size, and BuildCollider turns them into a component, which ColliderAs
 * reuses if its shape fits and replaces if not. BgTrigger works apart from this, on the planes'
 * tags and local positions.
 */
#include "scenes/adventure/scene_triggers.h"

namespace rivod {

using namespace engine;

RIVOD_COMPONENT(NodeRange, "NodeRange");

void NodeRange::Describe(Fields<NodeRange>& fields) {
    fields.Add("rangeLength", &NodeRange::m_RangeLength)
        .Add("rangeLengthY", &NodeRange::m_RangeLengthY)
        .Add("rangeLengthZ", &NodeRange::m_RangeLengthZ)
        .Add("rangeType", &NodeRange::m_RangeType)
        .Add("color", &NodeRange::m_Color)
        .Add("forwardAngle", &NodeRange::m_fForwardAngle);
}

void NodeRange::SetRangeType(int type) {
    const auto wanted = static_cast<eNodeRangeType>(type);
    if (std::exchange(m_RangeType, wanted) != wanted) BuildCollider();
}

void NodeRange::SetRangeLength(float length, float width, float height) {
    m_RangeLength = length;
    m_RangeLengthY = width;
    m_RangeLengthZ = height;
    // The length alone decides between building and removing; width and height are stored either
    // way.
    if (length > 0) {
        BuildCollider();
    } else {
        RemoveCollider();
    }
}

void NodeRange::RemoveCollider() {
    // Destroys at once, so that BuildCollider, when it follows directly, cannot find the old
    // collider through GetComponent and take it over again.
    DestroyImmediate(std::exchange(m_Collider, {}));
}

void NodeRange::ReCreateCollider() {
    RemoveCollider();
    BuildCollider();
}

template <class Shape>
Shape& NodeRange::ColliderAs() {
    if (!m_Collider.As<Shape>()) {
        RemoveCollider();
        m_Collider = Object()->AddComponent<Shape>();
    }
    return *m_Collider.As<Shape>();
}

void NodeRange::BuildCollider() {
    if (!m_Collider) m_Collider = GetComponent<Collider>();
    // Only x is read, so the world size comes out right for an evenly scaled object. A length of
    // 10 at scale 2 gives a local radius of 2.5, which is 5 in the world.
    const float scale = GetTransform()->LossyScale().x;
    if (m_RangeType == eNodeRangeType::Circle && m_RangeLength > 0) {
        ColliderAs<SphereCollider>().SetRadius(m_RangeLength / 2 / scale);
    } else if (m_RangeLengthY > 0) {
        ColliderAs<BoxCollider>().SetSize(Vector3(m_RangeLengthY, m_RangeLengthZ, m_RangeLength) / scale);
    }
    if (m_Collider) m_Collider->SetTrigger(true);
}

RIVOD_COMPONENT(BgTrigger, "BgTrigger");

void BgTrigger::OnTriggerEnter(Handle<Collider> other) {
    constexpr Vector3 kPlaneLength{0, 0, 100};
    const Handle<Transform> plane = GetTransform()->Parent();
    if (!plane || other->Object()->Tag() != "Player") return;
    // From a plane at local z 0 the partner goes to z 100.
    const auto partner = SceneObject::FindWithTag(plane->Object()->Tag() == "Plane_2" ? "Plane_1" : "Plane_2");
    if (partner) partner->GetTransform()->SetLocalPosition(plane->LocalPosition() + kPlaneLength);
}

}  // namespace rivod
