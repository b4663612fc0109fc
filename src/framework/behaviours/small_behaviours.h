#pragma once

#include <vector>

#include "engine/core/scene_object.h"

namespace rivod {

/// Hides its object for `delayTime` seconds of game time whenever it is activated.
class Delay : public engine::Component {
public:
    static void Describe(engine::Fields<Delay>& fields);

    /// Hides the object and starts the wait afresh.
    void Restart();

    float delayTime = 1;

private:
    void OnEnable() override;

    void DelayFunc();

    bool m_bIsActiveBySelf = false;
};

/// Spins its object about the vertical axis.
class Rotate : public engine::Component {
private:
    void OnStart() override;
    void OnUpdate() override;

    engine::Vector3 m_angle;
};

/// Switches the listed objects off when it starts.
class DisableGo : public engine::Component {
public:
    static void Describe(engine::Fields<DisableGo>& fields);

    std::vector<engine::Handle<engine::SceneObject>> objects;

private:
    void OnStart() override;
};

/// Activates two objects two seconds after it starts.
class LazyMain : public engine::Component {
public:
    static void Describe(engine::Fields<LazyMain>& fields);

    engine::Handle<engine::SceneObject> gameManager;
    engine::Handle<engine::SceneObject> skillObj;

private:
    void OnStart() override { StartRoutine(Activate()); }

    engine::Routine Activate();
};

}  // namespace rivod
