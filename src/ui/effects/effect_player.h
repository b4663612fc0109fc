#pragma once

#include "engine/core/core.h"

namespace rivod {

/// A reward that shows its icon, flies along a curve to a target and flashes there. Its object is inactive in between.
/// The curve is laid out when the component is created. The highlight stage needs a DelayTimeRemove.
class EffectPlayer : public engine::Component {
public:
    static constexpr float kDefaultHighlightTime = 0.5f;

    static void Describe(engine::Fields<EffectPlayer>& fields);

    /// A run that is under way starts over.
    void PlayEffect(float flightTime, float holdTime, float highlightTime = kDefaultHighlightTime);

private:
    using Stage = engine::Handle<engine::SceneObject>;

    void OnCreate() override;
    void OnDisable() override;

    engine::Routine Run(float flightTime, float holdTime, float highlightTime);
    /// Empty for none.
    void ShowStage(Stage stage);
    void ShowIcon(bool shown);
    void Finish() { Object()->SetActive(false); }
    void Rewind();

    Stage m_hold, m_move, m_highlight;
    engine::Handle<engine::Transform> m_controlPoint, m_destination;
    engine::Vector3 m_origin;
    std::vector<engine::Vector3> m_points;
};

}  // namespace rivod
