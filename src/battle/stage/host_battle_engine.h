#pragma once

#include <string>

#include "battle/timeline/host_cmt_time_line_ctrl.h"

namespace rivod {

class HostActorCtrl;

/// The stage on which scripts present a battle: its roots, its camera, pooled effects and timelines, and the signals
/// that pause and stop them. A failure is logged, and gives an empty handle.
class HostBattleEngine {
public:
    using Object = engine::Handle<engine::SceneObject>;
    using Effect = engine::Handle<GameBase::PoolCtrl>;
    using PauseEvent = base::Delegate<void(bool), struct BattlePauseTag>;
    using StopEvent = base::Delegate<void(), struct BattleStopTag>;

    static constexpr float kDefaultReleaseTime = 15;

    // Made on demand, and kept across scene loads.
    static Object GetActorRoot();
    static Object GetPSRoot();
    static Object GetSkillRoot();

    /// Finds the loaded scene's camera rig. The camera calls below do nothing until it has been found.
    static Object GetBattleCameraRoot();
    static void ActiveTouchCamera(bool active);
    static void ActiveBattleCamera(bool active);
    /// Looks at one of the rig's nodes, from 1 to 5.
    static void CameraLookAtPos(int nodeId, bool immediate = false);
    /// Does nothing while the battle camera is switched off.
    static void CameraLookAtActor(engine::Handle<HostActorCtrl> actor, bool isEvolution);

    /// Spawns from the pool of that name, which is made of `prefab` or else of the bundle of that name. `follow` makes
    /// the node the parent of a NEW pool, and does nothing for one that exists. A release time of 0 means never.
    static Effect CreateEffect(const std::string& name, Object node = {}, bool follow = false,
                               float releaseTime = kDefaultReleaseTime, bool allowPause = false, Object prefab = {});
    static Effect PlayEffectOnPosition(const std::string& name, engine::Vector3 position,
                                       float releaseTime = kDefaultReleaseTime);
    /// The first frame may have run when this returns, and a timeline without length may be over.
    static engine::Handle<HostCmtTimeLineCtrl> PlayTimeLine(const std::string& name, Object owner, Object target,
                                                            PlayTimeLineMode playMode, bool fromLoopStart = false,
                                                            CameraAnimMode cameraMode = CameraAnimMode::PLAY);

    /// Holds the pausable timelines and release countdowns. The engine's clock runs on.
    static void Pause(bool pause);
    static bool IsPause();
    static void StopAllTimeLine();
    /// Stops the timelines and destroys every pool of the game, not only the stage's.
    static void Clear();
    /// Stops the timelines and returns every pooled instance to its pool.
    static void Release();

    static PauseEvent& OnPause();
    static StopEvent& OnStop();

    /// The side for which camera animations are not mirrored. The formation has a value of its own.
    static int PlayerForce();
    static void SetPlayerForce(int force);
};

}  // namespace rivod
