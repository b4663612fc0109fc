#pragma once

#include "engine/core/scene_object.h"

namespace rivod::GameBase {

/// On a pooled instance: returns it to its pool, at once or after a countdown in scaled time.
class PoolCtrl : public engine::Component {
public:
    using ReleaseFunc = base::Delegate<bool(engine::Handle<engine::SceneObject>), struct ReleaseFuncTag>;

    struct PoolTransform {
        engine::Vector3 Position;
        engine::Quaternion Rotation;
        engine::Vector3 Scale;
    };

    /// Normally a pool's UnSpawnFunc().
    void SetReleaseFunc(ReleaseFunc release) { m_kReleaseFunc = std::move(release); }
    bool IsInitialized() const { return m_bInitialized; }

    /// Marks the instance as in use, without a countdown.
    virtual void Initialize(bool allowPause = false);
    /// A subclass that overrides one of these two writes `using PoolCtrl::Release;`.
    virtual void Release();
    /// Starts the countdown; 0 releases at once, and a negative time never.
    virtual void Release(float seconds);

    /// Runs in every frame. False while the countdown is held because the battle is paused.
    virtual bool OnUpdate(float deltaTime);

    bool AllowPause = true;

protected:
    ReleaseFunc m_kReleaseFunc;
    bool m_bInitialized = false;
    float m_fReleaseTime = 0;

private:
    void OnUpdate() final;
};

}  // namespace rivod::GameBase
