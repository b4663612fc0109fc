#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace rivod::engine {
class Animator;
}

namespace rivod {

/// An animated effect that runs while the own player is in an area. Its animator rests in the state "Default".
struct AreaEffectConfig {
    static void Describe(engine::Fields<AreaEffectConfig>& fields);

    // Without an animator these do nothing.
    void StartEffect() const;
    void StopEffect() const;
    /// Clears the stop parameter once the effect is at rest, so that the next stop can act.
    void Update() const;

    /// The owner's name and the entry's index.
    std::string m_Name;
    engine::Handle<engine::Animator> m_EffectAnimator;
    // The seconds from entering and from leaving, and the animator's boolean parameters.
    float m_StartDelayTime = 0;
    std::string m_StartParam = "Start";
    float m_StopDelayTime = 0;
    std::string m_StopParam = "Stop";
};

/// On an area's trigger.
class AreaEffectConfigObj : public engine::Component {
public:
    static void Describe(engine::Fields<AreaEffectConfigObj>& fields);

    const std::vector<AreaEffectConfig>& Configs() const { return m_Configs; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    std::vector<AreaEffectConfig> m_Configs;
};

}  // namespace rivod
