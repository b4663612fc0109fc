#pragma once

#include <string>

#include "engine/core/scene_object.h"
#include "framework/timer/timer.h"

namespace rivod::GameBase {

/// Fades a property of the own material of an object's renderer, over `changeTime` seconds from its first tick.
class MaterialTimer : public Timer {
public:
    MaterialTimer(float triggerTime, float holdTime, float changeTime, engine::Handle<engine::SceneObject> object,
                  std::string property, float from, float to);
    MaterialTimer(float triggerTime, float holdTime, float changeTime, engine::Handle<engine::SceneObject> object,
                  std::string property, engine::Vector4 from, engine::Vector4 to);

private:
    void OnUpdate(float tickTime) override;

    float m_fChangeTime;
    float m_fCurChangeTime = 0;
    engine::Handle<engine::SceneObject> m_kObject;
    std::string m_sPropertyName;
    /// A float's range lies in x.
    engine::Vector4 m_kStartValue;
    engine::Vector4 m_kEndValue;
    bool m_bFloat = false;
};

}  // namespace rivod::GameBase
