/*
 * Each tick blends the start and end values by the time faded so far and writes the result to the
 * material. Both constructors store vectors, and m_bFloat decides at the write whether only x is
 * used. The hold time should cover changeTime, since ticks stop with the hold and would leave the
 * fade partway.
 */
#include "framework/timer/material_timer.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace rivod::GameBase {

MaterialTimer::MaterialTimer(float triggerTime, float holdTime, float changeTime,
                             engine::Handle<engine::SceneObject> object, std::string property, float from, float to)
    : MaterialTimer(triggerTime, holdTime, changeTime, object, std::move(property), {from, 0, 0, 0}, {to, 0, 0, 0}) {
    m_bFloat = true;
}

MaterialTimer::MaterialTimer(float triggerTime, float holdTime, float changeTime,
                             engine::Handle<engine::SceneObject> object, std::string property, engine::Vector4 from,
                             engine::Vector4 to)
    : Timer(triggerTime, holdTime),
      m_fChangeTime(changeTime),
      m_kObject(object),
      m_sPropertyName(std::move(property)),
      m_kStartValue(from),
      m_kEndValue(to) {}

void MaterialTimer::OnUpdate(float tickTime) {
    // A fade that takes no time is at its end at once, and never divides by its length.
    const float fraction = m_fChangeTime > 0 ? m_fCurChangeTime / m_fChangeTime : 1;
    // Blended before the tick is added, so the first tick writes the start value: with a change
    // time of 1 and ticks of 0.25, the fifth reaches the end.
    const engine::Vector4 value = engine::Vector4::Lerp(m_kStartValue, m_kEndValue, fraction);
    // The fade's clock runs even without a material, so one that appears late joins midway.
    m_fCurChangeTime += tickTime;
    const auto renderer = m_kObject ? m_kObject->GetComponent<engine::Renderer>() : nullptr;
    const auto material = renderer ? renderer->OwnMaterial() : nullptr;
    if (!material) return;
    m_bFloat ? material->SetFloat(m_sPropertyName, value.x) : material->SetVector(m_sPropertyName, value);
}

}  // namespace rivod::GameBase
