#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/actor/anim_type.h"
#include "scenes/common/hub_scene.h"
#include "scenes/common/scene_gestures.h"
#include "scenes/common/scene_rays.h"
#include "scenes/town/home_door.h"
#include "scenes/town/town_anchors.h"
#include "script/values.h"

namespace rivod::engine {
class AnimatorGraph;
class Material;
}  // namespace rivod::engine

namespace rivod::GameBase {
class PoolCtrl;
}

namespace rivod {

class HeadLookCamera;
struct HeadLookCameraConfig;
class HeadLookCameraConfigObj;

enum class LoadModelType { None, OwnPlayer, OtherPlayer, Pet, Npc };

/// What a tap has hit.
enum class SceneClickObjTypeEnum { None, Walk, PointFunc, AreaFunc, OwnPlayer, OwnPet, OtherPlayer, OtherPet };

/// The town, as the scripts drive it: they own its rules, and this places its characters, reports taps, and steers
/// the follow camera on the same object. An id or anchor that the town lacks does nothing, or gives false.
///
/// Scripts register their callbacks, create the own player and then its pet, make one of the three entry calls, add
/// others at any time (each player before its pet), and call Release when they leave.
class GameTownSceneControl : public HubScene {
public:
    using Node = engine::Handle<engine::SceneObject>;
    using Vector3 = engine::Vector3;

    static void Describe(engine::Fields<GameTownSceneControl>& fields);
    /// Also while the town is hidden.
    static engine::Handle<GameTownSceneControl> GetInst();

    // The scene: town_scene_control.cpp.

    /// Removes every character and drops every timer. The town can be filled again afterwards.
    void Release();

    bool GetSceneObjPos(SceneObjEnum type, Vector3& position) const;
    bool GetSceneObj(SceneObjEnum type, Node& object) const;
    bool GetSceneBubbleInfo(SceneObjEnum type, engine::Handle<BubbleInfo>& bubble) const;
    /// Of the characters, the bubbles and, unless skipped, the scene's hideable parts.
    void SetCanHideObjShowState(bool show, bool skipSceneObjects, bool canClick);

    /// The marker of a walk's goal. A tap on anything removes it, and so does the own player's stop.
    void CreateGroundEffect(Vector3 position);
    void DeleteGroundEffect();
    /// The own player and pet cast a shadow from now on, where they asked for one and their model is there.
    void ResetModelShadowCaster();
    void AddHologramMaterial(Node statue) const;
    /// Takes off a material named "MAT_Town_01", whichever was added.
    void RemoveHologramMaterial(Node statue) const;

    // Characters: town_population.cpp. A model's scale and a bubble's height are in percent.

    /// Replaces the player of that id, and its pet unless `isReCreate`.
    void CreateOwnPlayer(const std::string& model, int scale, int userId, const std::string& name, Vector3 bornPosition,
                         bool isReCreate, bool needShadow, int hpOffsetY);
    /// Where the own player stands now.
    void ReCreateOwnPlayer(const std::string& model, int scale, int userId, const std::string& name, bool isHide,
                           bool needShadow, int hpOffsetY);
    /// Behind its master. Without one it is only a doll, which no id reaches.
    void CreatePet(const std::string& model, int scale, int userId, Vector3 bornPosition, bool needShadow);
    void ReCreatePet(const std::string& model, int scale, int userId, bool needShadow);
    /// A robot wanders between the points of interest.
    void CreateOtherPlayer(const std::string& model, int scale, int userId, const std::string& name,
                           Vector3 bornPosition, bool isReCreate, bool isRobot, int hpOffsetY);
    /// On the spot "Npc_root/Npc_<id>".
    void CreateNPC(const std::string& model, int scale, int npcId, const std::string& name, int hpOffsetY);
    /// Gets an id and a LoadModelType, never before the character can be reached by that id.
    void SetLoadModelOkFunc(base::Action<int, int> callback) { m_OnLoadModelOkFunc = std::move(callback); }

    void RemoveOnePlayer(int userId, bool removePet);
    void RemoveOnePet(int userId);
    void RemoveAllPlayer();
    void RemoveOneNpc(int npcId);
    void RemoveAllNpc();

    bool GetOnePlayerPos(int userId, Vector3& position) const;
    bool GetPetPos(int userId, Vector3& position) const;
    bool GetOwnPlayerPos(Vector3& position) const { return GetOnePlayerPos(m_OwnPlayerID, position); }
    bool GetOwnPetPos(Vector3& position) const { return GetPetPos(m_OwnPlayerID, position); }
    // The dolls' nodes.
    Node GetPetObj(int userId) const;
    Node OwnPlayerObj() const;
    engine::Handle<DollControl> OwnPlayerDC() const { return DollOf(m_OwnPlayerMoveCtrl); }
    /// The model.
    Node GetOwnPlayerObj() const { return ModelOf(m_OwnPlayerMoveCtrl); }

    void SetOwnHeadWord(const std::string& word, float hideTime, bool rotateSameCamera);
    void SetOneNPCHeadWord(int npcId, const std::string& word, float hideTime, bool rotateSameCamera);
    /// The NPC idles again afterwards.
    void LetNPCPlayAni(int npcId, AnimType type);
    // Of the models alone.
    void SetAllDollShowState(bool show);
    void SetNpcShowState(int npcId, bool show);

    bool OwnPlayerGoto(Vector3 target) { return OnePlayerGoto(m_OwnPlayerID, target); }
    /// The stop callback gets the object on arrival.
    bool OwnPlayerGotoObj(engine::SceneObject& target);
    void SetOwnPlayerTargetObj(Node target);
    void StopOwnPlayerWalk();
    void SetCanUseJoyStick(bool canUse);
    void SetOwnPlayerCanRunState(bool canRun);
    /// Calls the destination callback.
    void SyncOwnPlayerPos(Vector3 destination) const;

    // Touches: town_touches.cpp.

    /// Each function gets `self` first. For every hit of a tap, nearest first, `onBegin` gets a SceneClickObjTypeEnum,
    /// the point, the object and an id; then `onEnd` runs. `onActionDelayOver` gets type, object and id when a tapped
    /// point's or area's delay is over.
    void SetClickObjCallbackLuaFunc(ScriptTableRef self, ScriptFunctionRef onBegin, ScriptFunctionRef onEnd,
                                    ScriptFunctionRef onStopMove, ScriptFunctionRef onSyncOwnPlayerPos,
                                    ScriptFunctionRef onActionDelayOver);
    void SetOwnPlayerCanClick(bool canClick) { CanClick = canClick; }
    void AddExcludeOnUIModuleList(const std::string& moduleName);
    /// When a touch becomes a drag, and when that starts to zoom.
    void SetPanCheckMoveValue(float dragPixels, float panCentimetres);
    void SetJoyStickUIPenetrateArea(float width, float height) { m_passThrough.size = {width, height}; }
    /// Gets the place where a drag began, at each of its moves.
    void SetPanLeftCallbackFunc(base::Action<engine::Vector2> callback) { m_PanLeftCallback = std::move(callback); }

    // The camera: town_camera.cpp.

    /// Back to the own player, unless that stands in an area.
    void ResetCameraTarget();
    /// Whether the camera frames the anchor when the own player has walked up to it.
    void SetSceneObjHeadLookCameraTarget(SceneObjEnum type, bool frames);
    float GetHeadLookCameraYawAngle() const;
    void CameraAniState(bool on);

    // Entering and leaving: town_sequences.cpp.

    void EnterTownWithNoAni();
    /// `onComplete` runs when the camera's animation is over.
    void EnterTownWithLeaveHomeAni(base::Action<> onComplete);
    /// Plays one more camera animation first.
    void EnterTownWithFirstEnterTownAni(base::Action<> onComplete);
    void TryPlayLeaveHome();
    void TryPlayGoHome(float seconds, base::Action<> onComplete);
    void SetHomeDoorObstacleState(bool active);

    // The own player takes these when it is created.
    bool MoveIsUseTimeDelta = true;
    float MoveDisPerFrame = 0.02f;
    /// Seconds between the reports of its destination.
    float m_fSyncPosTime = 3;

    // Seconds from the door's opening to the walk out, and from then until the joystick works.
    float OwnPlayerLeaveHomeDoorOpenTime = 1;
    float OwnPlayerLeaveHomeAniTime = 2.5f;
    bool CanClick = true;
    // Scripts may keep callbacks here; the town raises neither.
    base::Action<std::vector<engine::RayHit>> ClickObjFunc;
    base::Action<engine::Vector2> PanLeftCallback;

private:
    struct ScriptCallbacks {
        template <class... Arguments>
        void Raise(const ScriptFunctionRef& function, const Arguments&... arguments) const {
            function.CallIfSet(script::OptionalSelf{self}, arguments...);
        }

        ScriptTableRef self;
        ScriptFunctionRef clickBegin;
        ScriptFunctionRef clickEnd;
        ScriptFunctionRef stopMove;
        ScriptFunctionRef syncOwnPlayerPos;
        ScriptFunctionRef actionDelayOver;
    };

    /// What the entry and door sequences are in the middle of.
    struct Sequences {
        bool isCameraRequested = false;
        bool isCameraPlaying = false;
        bool isLeavingHome = false;
        bool isGoingHome = false;
        base::Action<> onEntered;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override { StopGestures(); }
    void OnDestroy() override;

    void SetUpOwnPlayer(engine::Handle<DollControl> doll, const std::string& name, bool isReCreate);
    void SetUpPet(engine::Handle<DollControl> doll, int userId, Walker master);
    void MakeRobot(Walker walker);
    void OnModelLoaded(engine::Handle<DollControl> doll, int id, LoadModelType type);
    void ReportDestination();
    void SetPetFollowing(int userId, bool follows);
    void ShowOwnPlayer(bool show);

    void StartGestures();
    void StopGestures();
    void OnTap(const TLTapRecognizer& tap);
    void ReportHit(const engine::RayHit& hit);
    void OnPan(const TLPanRecognizer& pan);

    std::vector<engine::Handle<HeadLookCameraConfigObj>> ZoneSounds() const;
    void BindCameraToOwnPlayer();
    void FollowOwnPlayer();
    bool IsSequenceRunning() const;
    void OnOwnPlayerStart();
    void OnOwnPlayerStop(Node target);
    void OnAreaCrossed(engine::Handle<engine::Collider> area, bool entered);

    bool FindFollowCamera();
    void StartCameraAnimation();
    void WalkOwnPlayer(SceneObjEnum from, float yaw, SceneObjEnum to);
    void WalkOutOfHome();
    void WatchCameraAnimation();
    void EndCameraAnimation(bool wasFirstEntry);
    void WatchDoor();

    // Set in the scene.
    engine::Handle<engine::Transform> m_OwnHeroRoot;
    engine::Handle<engine::Transform> m_SceneObjsRoot;
    std::vector<Node> m_CabHideSceneRoot;
    engine::Handle<engine::Animator> m_CameraMoveAnimator;
    /// The camera animator's graph for leaving home.
    std::shared_ptr<engine::AnimatorGraph> m_RuntimeAnimatorController;
    engine::Handle<engine::Animator> m_HomeDoorAnimator;
    std::shared_ptr<engine::Material> m_hologramMat;
    // The stopping distances of the own player and of pets.
    float m_OffsetOfDesAndMaster = 1;
    float m_OffsetOfPetAndMaster = 3;

    TownAnchors m_anchors;
    Node m_DoorObstacle;
    HomeDoor m_door;
    Sequences m_sequences;
    engine::Handle<GameBase::PoolCtrl> m_GroundEffect;
    bool m_GameTownObjShowState = true;

    /// By their master's id.
    Walkers m_PetMoveCtrlDic;
    Walkers m_AllNpcMoveCtrlDic;
    int m_OwnPlayerID = 0;
    Walker m_OwnPlayerMoveCtrl;
    bool m_OwnPlayerNeedShadow = false;
    bool m_OwnPetNeedShadow = false;
    std::shared_ptr<GameBase::Timer> m_destinationTimer;
    Vector3 m_vLastSyncTargetPos;

    engine::Handle<HeadLookCamera> m_SceneCamera;
    /// Those that the own player stands in, highest level first.
    std::vector<std::shared_ptr<HeadLookCameraConfig>> m_AreaConfigList;

    SceneGesture<TLTapRecognizer> m_TapRecognizer;
    SceneGesture<TLPanRecognizer> m_PanRecognizer;
    TouchDrag m_drag;
    PassThroughArea m_passThrough;
    SceneRays m_rays;

    ScriptCallbacks m_script;
    base::Action<engine::Vector2> m_PanLeftCallback;
    base::Action<int, int> m_OnLoadModelOkFunc;
};

}  // namespace rivod
