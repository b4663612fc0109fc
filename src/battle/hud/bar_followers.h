#pragma once

#include "engine/core/scene_object.h"
#include "framework/timer/timer_mgr.h"

namespace rivod {

/// Keeps an interface element over an object that the main camera sees.
class HPBarFollow : public engine::Component {
public:
    static void Describe(engine::Fields<HPBarFollow>& fields);

    /// Destroys the element once the last floating text over it has gone.
    void Delete();

    engine::Handle<engine::SceneObject> FollowGameObject;
    /// For scripts only.
    float offsetY = -100;

private:
    void OnUpdate() override;

    GameBase::TimerMgr m_timers;
};

/// Keeps a bar in the world above its parent, facing the camera. Its size on screen falls only slowly with distance.
class HpBarFollow3DGameObject : public engine::Component {
public:
    static void Describe(engine::Fields<HpBarFollow3DGameObject>& fields);

    void SetTransformOffset(float x, float y, float z) { m_offset = {x, y, z}; }

private:
    void OnLateUpdate() override;
    /// After the game manager's late update, in which the camera moves.
    int UpdateOrder() const override { return 1; }

    engine::Vector3 m_offset;
};

}  // namespace rivod
