/*
 * Switches animated effects on and off through boolean animator parameters. StartEffect and
 * StopEffect act at once and do not apply the configured delays; the component's update in every
 * frame clears the stop parameter once an animator is back at rest.
 */
#include "scenes/town/area_effect.h"

#include "base/format.h"
#include "engine/animation/animator.h"

namespace rivod {
namespace {

void Set(engine::Handle<engine::Animator> animator, const std::string& parameter, bool value) {
    // An empty parameter name leaves that switch out.
    if (animator && !parameter.empty()) animator->SetBool(parameter, value);
}

}  // namespace

void AreaEffectConfig::Describe(engine::Fields<AreaEffectConfig>& fields) {
    fields.Add("effectAnimator", &AreaEffectConfig::m_EffectAnimator)
        .Add("startDelayTime", &AreaEffectConfig::m_StartDelayTime)
        .Add("startParam", &AreaEffectConfig::m_StartParam)
        .Add("stopDelayTime", &AreaEffectConfig::m_StopDelayTime)
        .Add("stopParam", &AreaEffectConfig::m_StopParam);
}

void AreaEffectConfig::StartEffect() const {
    Set(m_EffectAnimator, m_StartParam, true);
}

void AreaEffectConfig::StopEffect() const {
    // The start parameter has to be cleared here, as Update resets only the stop parameter.
    Set(m_EffectAnimator, m_StartParam, false);
    Set(m_EffectAnimator, m_StopParam, true);
}

void AreaEffectConfig::Update() const {
    if (m_EffectAnimator && m_EffectAnimator->IsInState("Default")) Set(m_EffectAnimator, m_StopParam, false);
}

RIVOD_COMPONENT(AreaEffectConfigObj, "AreaEffectConfigObj");

void AreaEffectConfigObj::Describe(engine::Fields<AreaEffectConfigObj>& fields) {
    fields.Add("configs", &AreaEffectConfigObj::m_Configs);
}

void AreaEffectConfigObj::OnCreate() {
    // The index tells entries of one owner apart: "Fountain" with two entries gives "Fountain_0"
    // and "Fountain_1".
    for (std::size_t i = 0; i < m_Configs.size(); ++i) m_Configs[i].m_Name = base::Format("{0}_{1}", Name(), i);
}

void AreaEffectConfigObj::OnUpdate() {
    for (const AreaEffectConfig& config : m_Configs) config.Update();
}

}  // namespace rivod
