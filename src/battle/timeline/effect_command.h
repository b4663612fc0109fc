#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "battle/timeline/host_cmt_base.h"
#include "framework/pool/game_object_pool.h"

namespace rivod {
namespace engine {
class TrailRenderer;
}

/// A command that shows an effect from a pool of its own, from its play until a while after its stop.
class EffectCommand : public HostCmtBase {
public:
    static void Describe(engine::Fields<EffectCommand>& fields);

    /// The pool is named after the template and this component's instance id.
    void PreloadSync() override;
    std::string GetPrefabName() const override;
    void Stop(bool force) override;

protected:
    /// Gives this run's effect, or an empty handle after a failure that has been logged.
    engine::Handle<engine::Transform> SpawnEffect(bool allowPause);
    /// Empty outside the window.
    engine::Handle<engine::SceneObject> EffectObject() const;

private:
    /// Before the effect is given back.
    virtual void OnEffectStopped(engine::SceneObject& /*effect*/) {}

    void OnPauseChanged(bool pause) override;
    void OnDestroy() override;

    /// Freezes or resumes the clips, animators, particles and trails of the effect.
    void PasuseEffect(engine::SceneObject& effect, bool pause);

    engine::Handle<engine::SceneObject> m_prefab;
    float m_delayReleaseTime = 0;

    std::weak_ptr<GameBase::GameObjectPool> m_pool;
    engine::Handle<GameBase::PoolCtrl> m_effect;
    std::vector<std::pair<engine::Handle<engine::TrailRenderer>, float>> m_trailTimes;
};

}  // namespace rivod
