/*
 * Runs the shared side of a battle's presentation from one Stage object, which the static methods
 * reach through TheStage. Effects and timelines take the same path: PoolOf gets a pool by name,
 * the pool spawns an instance, and the instance receives the pool's release function before it is
 * set going. The camera calls work on handles that GetBattleCameraRoot fills in, so it has to run
 * first, and again after a change of battle scene. Pausing and stopping reach their listeners
 * through two delegates kept in the same Stage.
 */
#include "battle/stage/host_battle_engine.h"

#include "battle/kept_root.h"
#include "battle/stage/battle_camera.h"
#include "characters/actor/host_actor_ctrl.h"
#include "characters/camera/touch_camera.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "framework/game/game_manager.h"
#include "framework/pool/pool_module.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::SceneObject;
using GameBase::PoolModule;
using HostFramework::GameManager;

// The order is the meaning: CameraLookAtPos takes node id n from index n - 1, so id 1 is the first
// path and id 5 the last.
constexpr std::string_view kLookAtNodes[] = {
    "BattleCamera/Node1_EnemyFront",   "BattleCamera/Node2_Default",       "BattleCamera/Node3_SelfRangeAttack",
    "BattleCamera/Node4_WinSelfFront", "BattleCamera/Node5_BattleTactics",
};

// The scene's camera handles sit beside roots that outlive scenes, so GetBattleCameraRoot has to
// refresh the handles while the roots can stay.
struct Stage {
    KeptRoot actorRoot{"ActorRoot"};
    KeptRoot particleRoot{"ParticleSystemRoot"};
    KeptRoot skillRoot{"SkillRoot"};
    Handle<SceneObject> cameraRoot;
    Handle<BattleCamera> battleCamera;
    Handle<TouchCamera> touchCamera;
    bool isPause = false;
    int playerForce = 0;
    HostBattleEngine::PauseEvent onPause;
    HostBattleEngine::StopEvent onStop;
};

Stage& TheStage() {
    return engine::Service<Stage>();
}

// Stores the battle camera before it looks for the touch camera, so a rig without a touch camera
// still gets a working battle camera. As GetBattleCameraRoot searches again only while the battle
// camera is empty, a missing touch camera is logged once for a rig and not on each call.
void FindCameras(Stage& stage) {
    const auto camera = SceneObject::Find("BattleCamera/CameraNode/Camera");
    if (!camera) return base::LogError("[GetBattleCamera]no BattleCamera/CameraNode/Camera node in this scene");
    stage.battleCamera = camera->GetComponent<BattleCamera>();
    if (!stage.battleCamera) return base::LogError("[GetBattleCamera]no BattleCamera component on camera node");
    stage.touchCamera = camera->GetComponent<TouchCamera>();
    if (!stage.touchCamera) base::LogError("[GetBattleCamera]no TouchCamera component on camera node");
}

// Gives null when the game has no pool module, so callers handle that case together with a pool
// that could not be made.
PoolModule::Pool PoolOf(const std::string& name, Handle<SceneObject> prefab, Handle<SceneObject> parent) {
    const auto pools = GameManager::Module<PoolModule>();
    return pools ? pools->CreatePool(name, prefab, 1, false, parent) : nullptr;
}

}  // namespace

Handle<SceneObject> HostBattleEngine::GetActorRoot() {
    return TheStage().actorRoot.Get();
}

Handle<SceneObject> HostBattleEngine::GetPSRoot() {
    return TheStage().particleRoot.Get();
}

Handle<SceneObject> HostBattleEngine::GetSkillRoot() {
    return TheStage().skillRoot.Get();
}

Handle<SceneObject> HostBattleEngine::GetBattleCameraRoot() {
    Stage& stage = TheStage();
    // The scheduler hides a battle scene without unloading it, and another may be showing by now.
    if (!stage.cameraRoot || !stage.cameraRoot->ActiveInHierarchy()) {
        stage.cameraRoot = SceneObject::Find("BattleCamera");
        // Both handles belong to the rig that was just given up. Emptying them makes the test
        // below search the new rig; otherwise the camera calls would go on steering the hidden
        // one. If no new rig is found, they stay empty and those calls do nothing.
        stage.battleCamera = nullptr;
        stage.touchCamera = nullptr;
    }
    if (!stage.cameraRoot) {
        base::LogError("[GetBattleCameraRoot]no BattleCamera node in this scene");
        return {};
    }
    // This also repeats the search when an earlier call found the root but no battle camera on it.
    if (!stage.battleCamera) FindCameras(stage);
    return stage.cameraRoot;
}

void HostBattleEngine::ActiveTouchCamera(bool active) {
    if (const auto camera = TheStage().touchCamera) camera->Active(active);
}

void HostBattleEngine::ActiveBattleCamera(bool active) {
    if (const auto camera = TheStage().battleCamera) camera->SetEnabled(active);
}

// Unlike CameraLookAtActor, this passes the target on even while the battle camera is switched
// off.
void HostBattleEngine::CameraLookAtPos(int nodeId, bool immediate) {
    // Tested before the table is indexed: 0 and 6 are refused. std::ssize is signed, so a negative
    // id is compared as a negative number.
    if (nodeId < 1 || nodeId > std::ssize(kLookAtNodes)) return base::LogError("[CameraLookAtPos]pos is out of range");
    const auto node = SceneObject::Find(kLookAtNodes[nodeId - 1]);
    if (!node) return base::LogError("[GetBattleCamera]no target pos:{0}", nodeId);
    if (const auto camera = TheStage().battleCamera) camera->CameraLook(node->GetTransform(), false, immediate);
}

void HostBattleEngine::CameraLookAtActor(Handle<HostActorCtrl> actor, bool isEvolution) {
    const auto camera = TheStage().battleCamera;
    if (actor && camera && camera->IsEnabled()) camera->CameraLook(actor->GetTransform(), isEvolution, false);
}

HostBattleEngine::Effect HostBattleEngine::CreateEffect(const std::string& name, Object node, bool follow,
                                                        float releaseTime, bool allowPause, Object prefab) {
    // Following takes both the flag and a node. A node without `follow` only lends its position to
    // the spawn below, and the instance stays where its pool puts it.
    const auto pool = PoolOf(name, prefab, follow && node ? node : GetPSRoot());
    if (!pool) {
        base::LogError("CreateEffect:kPool == null");
        return {};
    }
    const Object instance = pool->Spawn((node ? node : GetPSRoot())->GetTransform()->Position());
    if (!instance) {
        base::LogError("Create ParticleSystem Spawn failed:{0}", name);
        return {};
    }

    // A prefab need not carry the controller, since one is added when it is missing. PlayTimeLine
    // is stricter and gives up without its component.
    const Effect effect = instance->GetOrAddComponent<GameBase::PoolCtrl>();
    // The controller knows nothing of the pool, so it has to be given the way back before a
    // release is scheduled.
    effect->SetReleaseFunc(pool->UnSpawnFunc());
    effect->Initialize(allowPause);
    for (const auto particles : instance->GetComponentsInChildren<engine::ParticleSystem>()) particles->Play(false);
    // With the default of 15 the countdown starts here; with 0 none starts, and whoever holds the
    // effect has to release it.
    if (releaseTime != 0) effect->Release(releaseTime);
    return effect;
}

HostBattleEngine::Effect HostBattleEngine::PlayEffectOnPosition(const std::string& name, engine::Vector3 position,
                                                                float releaseTime) {
    const Effect effect = CreateEffect(name, {}, false, releaseTime);
    // The effect was spawned at the particle root and its particles were told to play there, so
    // the move follows within the same call. The position is set once, and nothing here keeps the
    // effect on it.
    if (effect) effect->GetTransform()->SetPosition(position);
    return effect;
}

Handle<HostCmtTimeLineCtrl> HostBattleEngine::PlayTimeLine(const std::string& name, Object owner, Object target,
                                                           PlayTimeLineMode playMode, bool fromLoopStart,
                                                           CameraAnimMode cameraMode) {
    // The empty prefab leaves the choice to the name, and a new pool goes under the skill root
    // whoever the owner is.
    const auto pool = PoolOf(name, {}, GetSkillRoot());
    if (!pool) {
        base::LogError("[PlayTimeLine]PlayTimeLine:kPool == null");
        return {};
    }
    const Object instance = pool->Spawn(GetSkillRoot()->GetTransform()->Position());
    if (!instance) {
        base::LogError("[PlayTimeLine]Create TimeLine Spawn failed:{0}", name);
        return {};
    }
    const auto timeline = instance->GetComponent<HostCmtTimeLineCtrl>();
    if (!timeline) {
        base::LogError("[PlayTimeLine]no HostCmtTimeLineCtrl:{0}", name);
        // No controller exists that could release this instance later, so it goes back to its pool
        // here.
        pool->UnSpawn(instance);
        return {};
    }

    // First, because the run may end inside Initialize.
    timeline->SetReleaseFunc(pool->UnSpawnFunc());
    timeline->Initialize(owner, target, playMode, fromLoopStart, cameraMode);
    return timeline;
}

void HostBattleEngine::Pause(bool pause) {
    // Stored before the signal goes out, so a listener that asks IsPause gets the new value. The
    // signal is sent even when the value does not change.
    TheStage().isPause = pause;
    OnPause()(pause);
}

bool HostBattleEngine::IsPause() {
    return TheStage().isPause;
}

void HostBattleEngine::StopAllTimeLine() {
    OnStop()();
}

void HostBattleEngine::Clear() {
    // The stop signal goes out while the pools still exist, so timelines that end on it can still
    // hand their instances back.
    StopAllTimeLine();
    if (const auto pools = GameManager::Module<PoolModule>()) pools->Clear(true);
}

void HostBattleEngine::Release() {
    StopAllTimeLine();
    if (const auto pools = GameManager::Module<PoolModule>()) pools->Release();
}

HostBattleEngine::PauseEvent& HostBattleEngine::OnPause() {
    return TheStage().onPause;
}

HostBattleEngine::StopEvent& HostBattleEngine::OnStop() {
    return TheStage().onStop;
}

int HostBattleEngine::PlayerForce() {
    return TheStage().playerForce;
}

void HostBattleEngine::SetPlayerForce(int force) {
    TheStage().playerForce = force;
}

}  // namespace rivod
