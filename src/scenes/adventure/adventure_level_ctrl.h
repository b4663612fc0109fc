#pragma once

#include "characters/actor/anim_type.h"
#include "characters/doll/scene_doll_base.h"
#include "scenes/adventure/adventure_camera.h"
#include "scenes/common/scene_gestures.h"
#include "scenes/common/scene_rays.h"
#include "scenes/common/walkers.h"

namespace rivod {

/// The exploration level: the own player and a pet walk among event nodes, which are characters and treasures that
/// the scripts place and know by a number, the node position. Every rule of the level is the scripts'.
///
/// A call for a player, pet or node that is absent does nothing, and gives none or false. Disabling the level resets
/// it.
class AdventureLevelCtrl : public SceneDollBase, public AdventureCamera {
public:
    using ObjectHandle = engine::Handle<engine::SceneObject>;
    using ObjectAction = base::Action<ObjectHandle>;
    /// Gets the node position, the model and the doll's object.
    using NodeLoadedAction = base::Action<int, ObjectHandle, ObjectHandle>;

    static void Describe(engine::Fields<AdventureLevelCtrl>& fields);

    /// Takes the camera, and tells the screen transition what to capture.
    void InitLevel();
    /// Releases every character, delayed call and gesture. Callbacks, camera settings and limits stay.
    void ResetAll();
    void DelayCallLuaFunction(float delay, base::Action<> callback);
    engine::Handle<engine::Camera> GetUICamera() const;

    // The screen transition.
    void SetSwitchScreenParam(int depth, int height);
    void DoSwitchScreen(float startDelay, float endDelay, bool autoCloseBlackBG, base::Action<> onEnd);
    void SetSwitchScreenBlackBGShow(bool show);
    void SetSwitchScreenPrefabName(const std::string& name, const std::string& doorName);
    void ReleaseSwitchScreen();

    /// A second call keeps the doll and its model, and sets it up anew. The three unnamed arguments are the name, a
    /// range and a re-create flag, which scripts pass and nothing reads.
    void CreateOwnPlayer(const std::string& modelName, int modelScale, int userId, const std::string&,
                         engine::Vector3 position, float, bool, bool needShadow);
    /// Beside `position`, behind the own player's shoulder.
    void CreatePet(const std::string& modelName, int modelScale, int userId, engine::Vector3 position, bool needShadow);
    /// Ignored while the player's agent is disabled.
    void SetOwePlayerStopDistance(float distance);
    void SetOwnPlayerCanRunState(bool canRun);
    void SetCanUseJoyStick(bool canUse);
    void OwnPlayerPlayAnim(AnimType type, float fadeTime);
    /// A hidden pet stops following.
    void SetOwnPlayerShowState(bool show, bool player, bool pet);
    void SetOwnPlayerCustomPosRot(engine::Vector3 position, engine::Quaternion rotation, bool disableAgent);
    /// `onStop` runs at the end of this and every later walk, and at once when the target is within reach.
    void LetOwnPlayerAutoGoTo(engine::Vector3 target, PlayerMoveController::MoveAction onStop);
    void StopOwnPlayerAutoGoTo();
    engine::Handle<HostActorCtrl> GetOwnActorCtrl() const { return ActorOf(m_OwnPlayerMoveCtrl); }
    engine::Handle<HostActorCtrl> GetOwnPetActorCtrl() const { return ActorOf(m_OwnPetMoveCtrl); }

    /// Replaces the node at that position. The unnamed flag is passed by scripts and not read. Throws Error without
    /// an anchor.
    void LoadNode(const std::string& modelName, int modelScale, engine::Handle<engine::Transform> anchor, int nodePos,
                  bool, bool canRun, NodeLoadedAction onLoaded);
    void NodeChangeModel(const std::string& modelName, int modelScale, int nodePos, NodeLoadedAction onLoaded);
    void RemoveNode(int nodePos);
    /// `onDead` runs at once; the model plays its death on its own.
    void NodeDie(int nodePos, bool isTreasure, base::Action<int> onDead);
    void SetNodeShowState(int nodePos, bool show);
    void SetAllNodeObjShowState(bool show, int exceptNodePos);
    ObjectHandle GetNodeObj(int nodePos) const;
    ObjectHandle GetNodeModelObj(int nodePos) const { return ModelOf(Node(nodePos)); }
    engine::Handle<HostActorCtrl> GetNodeActorCtrl(int nodePos) const { return ActorOf(Node(nodePos)); }
    /// Ignored while the model loads.
    void SetNodeModelCustomPosRot(int nodePos, engine::Vector3 position, engine::Quaternion rotation,
                                  bool disableAgent);
    void LetNpcFaceToPlayer(int nodePos);
    void LetPlayerFaceToNpc(int nodePos);

    // What a node does on arriving: nothing, idle (as after loading), or the monster event.
    void LetNodeStopMove(int nodePos);
    void LetNodeCanMove(int nodePos);
    void LetNodeStartMonsterEvent(int nodePos);
    /// The monster event: the collider of the node's model is reported as a range that the player entered.
    void CallNodeStartMonsterEvent(int nodePos);
    /// True when it sets off. No arrival follows `isInStopRange`. Throws Error without an own player.
    bool NodeMonsterMoveToPlayer(int nodePos, bool& isInStopRange);
    /// One walk to a point near `center`, announced by the event "AdventureNpcRandomWalkTargetPos".
    void LetNpcRandomWalk(int nodePos, engine::Vector3 center, float range);
    /// A walkable point from the disc that is `range` across, else the centre. It is always true.
    bool RandomPoint(engine::Vector3 center, float range, engine::Vector3& result) const;
    /// `onStay` hears whether the player stands in front of a range under "EventRootNode", once for each change.
    void SetEventRangeFunc(ObjectAction onEnter, ObjectAction onExit, base::Action<ObjectHandle, bool> onStay);

    /// Gets every object that a tap's ray hits, nearest first.
    void SetTapCallbackFunc(ObjectAction callback) { m_TapCallback = std::move(callback); }
    /// Gets the point where the touch began, at every move of a drag.
    void SetPanLeftCallbackFunc(base::Action<engine::Vector2> callback) { m_PanLeftCallback = std::move(callback); }
    /// How far a touch strays before it is a drag, and before it is a pan.
    void SetPanCheckMoveValue(float pixels, float panCentimetres);
    void AddExcludeOnUIModuleList(const std::string& moduleName);

    ObjectHandle SceneObj;
    ObjectHandle PlayerRoot;
    ObjectHandle EventRoot;
    // The dolls' objects, and their models once loaded.
    ObjectHandle PlayerMoveObj;
    ObjectHandle PlayerPetMoveObj;
    ObjectHandle PlayerModelObj;
    ObjectHandle PlayerPetModelObj;

    // A character takes these when it is created.
    float PlayerMoveSpeed = 8;
    float PlayerMoveAcceleration = 1000;
    float PlayerMoveAniSpeed = 1;
    bool MoveIsUseTimeDelta = false;
    float MoveDisPerFrame = 0.02f;
    /// The player's stopping distance.
    float OffsetOfDesAndMaster = 1;
    float NpcForwardHalfAngle = 60;
    bool IsCanJoyStickUntilAutoGoto = true;
    float PetMoveSpeed = 8.5f;
    bool PetMoveIsUseTimeDelta = false;
    float PetMoveDisPerFrame = 0.02f;
    bool IsPetUseJoystickMode = false;
    /// The pet's stopping distance, and how far from the player it is born.
    float OffsetOfPetAndMaster = 3;
    float NodeMoveSpeed = 8;
    float NodeMoveAcceleration = 1000;

    /// Whether taps and drags are reported.
    bool CanClick = true;
    /// Held for scripts, and never raised.
    base::Action<engine::Vector2> PanLeftCallback;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void SetUpOwnPlayer(engine::Handle<DollControl> doll, int userId);
    void SetUpPet(engine::Handle<DollControl> doll, int userId);
    void ReportRangesOf(PlayerMoveController& player);
    void OnTap(TLTapRecognizer& tap);

    Walker Node(int nodePos) const { return m_MonsterMoveCtrlDic.Get(nodePos); }
    void SetArrivalReaction(int nodePos, PlayerMoveController::MoveAction reaction);

    Walker m_OwnPlayerMoveCtrl;
    Walker m_OwnPetMoveCtrl;
    base::OrderedMap<int, Walker> m_MonsterMoveCtrlDic;
    GameBase::TimerMgr m_TimeMgr;

    ObjectAction m_kEventRangeEnterFunc;
    ObjectAction m_kEventRangeExitFunc;
    base::Action<ObjectHandle, bool> m_kEventRangeStayFunc;
    ObjectAction m_TapCallback;
    base::Action<engine::Vector2> m_PanLeftCallback;

    SceneGesture<TLTapRecognizer> m_TapRecognizer;
    SceneGesture<TLPanRecognizer> m_PanRecognizer;
    TouchDrag m_drag;
    SceneRays m_rays;
};

}  // namespace rivod
