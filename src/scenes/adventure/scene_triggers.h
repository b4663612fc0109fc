#pragma once

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace rivod {

enum class eNodeRangeType { Circle, Box };

constexpr auto EnumNames(eNodeRangeType) {
    return engine::Names<eNodeRangeType>({{"Circle", eNodeRangeType::Circle}, {"Box", eNodeRangeType::Box}});
}

/// Gives an event range its trigger, sized in world units whatever the object's scale. Nothing is built until a
/// script asks. A collider that the object has already is taken over.
class NodeRange : public engine::Component {
public:
    static void Describe(engine::Fields<NodeRange>& fields);

    /// Takes the number of an eNodeRangeType. The present type changes nothing.
    void SetRangeType(int type);
    /// A sphere's diameter, or a box's depth, width and height. A first length of 0 or less removes the collider.
    void SetRangeLength(float length, float width, float height);
    float GetRangeLength() const { return m_RangeLength; }
    void SetForwardAngle(float angle) { m_fForwardAngle = angle; }
    void RemoveCollider();
    void ReCreateCollider();

    // Carried for scripts.
    engine::Color m_Color{0, 1, 1, 1};
    float m_fForwardAngle = 0;

private:
    void BuildCollider();
    /// Replaces a collider of another kind.
    template <class Shape>
    Shape& ColliderAs();

    float m_RangeLength = 10;
    float m_RangeLengthY = 10;
    float m_RangeLengthZ = 10;
    eNodeRangeType m_RangeType = eNodeRangeType::Circle;
    engine::Handle<engine::Collider> m_Collider;
};

/// On a trigger below one of two sibling planes, tagged "Plane_1" and "Plane_2". When the object tagged "Player" enters
/// it, the other plane leaps ahead of this one, so that the background never ends.
class BgTrigger : public engine::Component, public engine::TriggerListener {
private:
    void OnTriggerEnter(engine::Handle<engine::Collider> other) override;
};

}  // namespace rivod
