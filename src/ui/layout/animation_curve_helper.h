#pragma once

#include "engine/core/core.h"

namespace rivod {

/// Bends the column of its children: the nearer one is to the height of a middle object, the further along the curve
/// its sideways shift is read. Everything is in world units.
class AnimationCurveHelper : public engine::Component {
public:
    static void Describe(engine::Fields<AnimationCurveHelper>& fields);

    /// Spreads the active children round the middle object, and bends them until the component is disabled.
    void SetAnimationCurveData(engine::SceneObject& middle);
    void OpenDebugMode(bool on) { m_debug = on; }

    /// Read from 0, five units from the middle and beyond, to 0.5, at the middle.
    engine::Curve positionCurve;

private:
    struct Item {
        engine::Handle<engine::Transform> node;
        float restX;
    };

    void OnUpdate() override;
    void OnDisable() override { m_items.clear(); }

    std::vector<Item> m_items;
    float m_middleY = 0;
    bool m_debug = false;
};

}  // namespace rivod
