/*
 * Takes an effect out of a pool, freezes it during pauses and gives it back. PreloadSync makes the
 * pool, SpawnEffect fills m_effect for a run and Stop empties it. The pool is held weakly, so one
 * that no longer exists is made anew at the next spawn.
 */
#include "battle/timeline/effect_command.h"

#include "battle/stage/host_battle_engine.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "framework/game/game_manager.h"
#include "framework/pool/pool_module.h"

namespace rivod {
namespace {

using GameBase::PoolModule;
using HostFramework::GameManager;

constexpr float kFrozenTrailTime = 1'000'000;

}  // namespace

void EffectCommand::Describe(engine::Fields<EffectCommand>& fields) {
    fields.Include<HostCmtBase>()
        .Add("Prefab", &EffectCommand::m_prefab)
        .Add("DelayReleaseTime", &EffectCommand::m_delayReleaseTime);
}

void EffectCommand::PreloadSync() {
    const auto pools = GameManager::Module<PoolModule>();
    if (!pools || !m_prefab) return;
    // A template Hit on instance 42 gives the pool Hit42, so two commands with one template don't
    // share a pool.
    const std::string name = m_prefab->Name() + std::to_string(InstanceId());
    m_pool = pools->CreatePool(name, m_prefab, 1, false, HostBattleEngine::GetSkillRoot());
}

std::string EffectCommand::GetPrefabName() const {
    return m_prefab ? m_prefab->Name() : "";
}

engine::Handle<engine::Transform> EffectCommand::SpawnEffect(bool allowPause) {
    // For a timeline that was played without being preloaded.
    if (m_pool.expired()) PreloadSync();
    const auto pool = m_pool.lock();
    if (!pool) {
        base::LogError("CreateEffect:kPool == null");
        return {};
    }
    m_effect = HostBattleEngine::CreateEffect(pool->Name(), {}, false, 0, allowPause);
    return m_effect ? m_effect->GetTransform() : nullptr;
}

engine::Handle<engine::SceneObject> EffectCommand::EffectObject() const {
    return m_effect ? m_effect->Object() : nullptr;
}

void EffectCommand::Stop(bool force) {
    HostCmtBase::Stop(force);
    // Emptied first, so a second Stop finds nothing to release. EffectObject is therefore already
    // empty in OnEffectStopped, which gets the object as its argument.
    const auto effect = std::exchange(m_effect, nullptr);
    if (!effect) return;

    engine::SceneObject& object = *effect->Object();
    // An effect given back while frozen would take its zero speeds and long trails into the pool.
    if (IsPause()) PasuseEffect(object, false);
    OnEffectStopped(object);
    for (const auto particles : object.GetComponentsInChildren<engine::ParticleSystem>()) particles->Stop(false);
    // A forced stop has no delay; otherwise the particles, already told to stop, have
    // DelayReleaseTime to run out.
    effect->Release(force ? 0 : m_delayReleaseTime);
}

void EffectCommand::OnPauseChanged(bool pause) {
    if (m_effect) PasuseEffect(*m_effect->Object(), pause);
}

void EffectCommand::OnDestroy() {
    // Either may be gone already when the component is destroyed, and then there is nothing to
    // clear.
    const auto pool = m_pool.lock();
    const auto pools = GameManager::Module<PoolModule>();
    if (pool && pools) pools->Clear(true, pool->Name());
}

void EffectCommand::PasuseEffect(engine::SceneObject& effect, bool pause) {
    const float speed = pause ? 0 : 1;
    for (const auto animation : effect.GetComponentsInChildren<engine::Animation>(true)) {
        for (const auto& state : animation->States()) state->speed = speed;
    }
    for (const auto animator : effect.GetComponentsInChildren<engine::Animator>(true)) animator->SetSpeed(speed);
    for (const auto particles : effect.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->SetPlaybackSpeed(speed);
    }

    // Trails are restored before they are saved, even on a pause. Otherwise a second pause in a
    // row would save the frozen time as the trail's own.
    for (const auto& [trail, seconds] : m_trailTimes) {
        if (trail) trail->SetLifetime(seconds);
    }
    m_trailTimes.clear();
    if (!pause) return;
    for (const auto trail : effect.GetComponentsInChildren<engine::TrailRenderer>(true)) {
        m_trailTimes.emplace_back(trail, trail->Lifetime());
        trail->SetLifetime(kFrozenTrailTime);
    }
}

}  // namespace rivod
