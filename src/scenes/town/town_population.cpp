/*
 * Creates, replaces, finds and removes the town's characters. Each creation removes the holder of
 * the id, requests a doll whose model loads asynchronously, turns the doll into a walker, and
 * registers that by id. An Arrival keeps the load callback back until this is done, so LetThrough
 * has to be the last step. Pets are filed under their master's id and follow the master's
 * transform, so SetPetFollowing must run again whenever either of the two is replaced. The
 * remaining methods look a walker up by id and do nothing, or return an empty result, if there is
 * none.
 */
#include "characters/actor/host_actor_ctrl.h"
#include "characters/camera/head_look_camera.h"
#include "engine/core/core.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "scenes/common/walkable_points.h"
#include "scenes/town/town_scene_control.h"

namespace rivod {
namespace {

using namespace engine;
using Town = GameTownSceneControl;
using Doll = Handle<DollControl>;

constexpr float kOwnPlayerBornYaw = 180;
constexpr float kPetEnlargement = 1.4f;

/// A model that is loaded already arrives while its doll is still being made. This holds the news back until the
/// character is complete, so that a script may use or remove it there.
class Arrival {
public:
    // The state is shared with the listener, because the model may finish loading long after the
    // creating method has returned and its Arrival is gone.
    explicit Arrival(DollControl::LoadedAction onLoaded) : m_state(new State{std::move(onLoaded)}) {}

    DollControl::LoadedAction Listener() const {
        // While held, the doll is only remembered. Afterwards it goes straight to the callback.
        return [state = m_state](Doll doll) { state->isHeld ? void(state->arrived = doll) : state->onLoaded(doll); };
    }

    // A model that came early is reported here. One still loading finds isHeld false when it comes
    // and is reported by the listener. The flag is cleared before the callback runs, so nothing
    // that the callback sets off is held again.
    void LetThrough() const {
        m_state->isHeld = false;
        if (m_state->arrived) m_state->onLoaded(m_state->arrived);
    }

private:
    struct State {
        DollControl::LoadedAction onLoaded;
        Doll arrived;
        bool isHeld = true;
    };

    std::shared_ptr<State> m_state;
};

// Always writes the position: the origin when there is no walker, so callers must look at the
// result to tell that from a walker at the origin.
bool GetPosition(Walker walker, Vector3& position) {
    position = walker ? walker->GetTransform()->Position() : Vector3();
    return static_cast<bool>(walker);
}

// Switches the model and leaves the doll's own node active. A model that has not loaded yet is
// passed over here, and OnModelLoaded applies the town's show state to it later.
void ShowModel(Walker walker, bool show) {
    if (const auto model = ModelOf(walker)) model->SetActive(show);
}

}  // namespace

void Town::CreateOwnPlayer(const std::string& model, int scale, int userId, const std::string& name,
                           Vector3 bornPosition, bool isReCreate, bool needShadow, int hpOffsetY) {
    // The old player goes before the new one is registered under the same id. On a re-creation its
    // pet stays, to be attached to the new player afterwards.
    RemoveOnePlayer(userId, !isReCreate);
    m_OwnPlayerNeedShadow = needShadow;
    // Set before SetUpOwnPlayer, which files the player under this id, and before the pet is made,
    // because CreatePet compares with it to recognise the own pet.
    m_OwnPlayerID = userId;

    // Holds the town by handle and checks it, since the town may be destroyed while the model is
    // loading.
    const Arrival arrival([town = Handle(this), userId](Doll doll) {
        if (!town) return;
        SetWalkAnimationSpeed(doll, town->PlayerMoveAniSpeed);
        town->OnModelLoaded(doll, userId, LoadModelType::OwnPlayer);
    });
    const Doll doll = AddModelDollAsync({.modelName = model,
                                         .modelScale = scale,
                                         .nodeName = kOwnPlayerNode,
                                         .root = m_OwnHeroRoot,
                                         .localPosition = bornPosition,
                                         .type = DollTypeEnum::Player,
                                         .addNavAgent = true},
                                        arrival.Listener());
    doll->HPOffsetY = hpOffsetY;
    PlaceDoll(doll, scale, bornPosition, kOwnPlayerBornYaw);
    SetUpOwnPlayer(doll, name, isReCreate);
    arrival.LetThrough();
}

void Town::SetUpOwnPlayer(Doll doll, const std::string& name, bool isReCreate) {
    const Walker player = m_OwnPlayerMoveCtrl = TakeWalker(doll, WalkerRole::OwnPlayer, m_OwnPlayerID);
    player->PlayerID = m_OwnPlayerID;
    player->SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    player->SetPlayerMoveInfo(MoveIsUseTimeDelta, MoveDisPerFrame);
    // Without this, a re-creation would leave the former timer running next to the new one, and
    // both would report.
    if (m_destinationTimer) m_destinationTimer->Stop();
    m_destinationTimer = SetCDTimeCallback(m_fSyncPosTime, [this] { ReportDestination(); });

    // The steps below, from the camera binding to the entry in m_AllPlayerMoveCtrlDic, are taken
    // only when the camera is there. The lookup also fills m_SceneCamera, which
    // BindCameraToOwnPlayer uses at once.
    if (!FindFollowCamera()) return base::LogError("!!!Can't find HeadLookCamera!!!");
    BindCameraToOwnPlayer();
    ShowName(player, name);
    player->SetStopDistance(m_OffsetOfDesAndMaster);
    player->IsCanJoyStickUntilAutoGoto = IsCanJoyStickUntilAutoGoto;
    // Each new own player starts with the joystick mode off, so a script that had switched it on
    // must do so again after a re-creation.
    player->IsJoyStickMode = false;
    m_AllPlayerMoveCtrlDic.Set(m_OwnPlayerID, player);
    if (isReCreate) return;
    // Only the first creation starts the zones' sounds. On a re-creation they have been started
    // already.
    for (const auto zone : ZoneSounds()) zone->PlaySound();
}

void Town::ReCreateOwnPlayer(const std::string& model, int scale, int userId, const std::string& name, bool isHide,
                             bool needShadow, int hpOffsetY) {
    // Read first, because CreateOwnPlayer removes the doll that holds this position. Without an
    // own player nothing is created.
    Vector3 position;
    if (!GetOwnPlayerPos(position)) return;
    CreateOwnPlayer(model, scale, userId, name, position, true, needShadow, hpOffsetY);
    // The kept pet still had the old doll's transform as its target, so it is pointed at the new
    // one.
    SetPetFollowing(userId, true);
    ShowOwnPlayer(!isHide);
}

// Runs on the timer and reports only a destination that differs from the last one reported. A
// player who stands still, or keeps walking to the same goal, causes one report and not one every
// m_fSyncPosTime seconds.
void Town::ReportDestination() {
    const Handle<NavAgent> agent = AgentOf(m_OwnPlayerMoveCtrl);
    if (!agent || agent->Destination() == m_vLastSyncTargetPos) return;
    m_vLastSyncTargetPos = agent->Destination();
    SyncOwnPlayerPos(m_vLastSyncTargetPos);
}

void Town::SyncOwnPlayerPos(Vector3 destination) const {
    m_script.Raise(m_script.syncOwnPlayerPos, destination);
}

void Town::CreatePet(const std::string& model, int scale, int userId, Vector3 bornPosition, bool needShadow) {
    RemoveOnePet(userId);
    // True only if the own player was created first. Otherwise the pet is put under
    // m_OtherHeroRoot and treated as someone else's.
    const bool isOwn = userId == m_OwnPlayerID;
    const Arrival arrival([town = Handle(this), userId, isOwn, needShadow](Doll doll) {
        if (!town) return;
        // Takes effect when the model arrives, so ResetModelShadowCaster sees the new value only
        // from then on.
        if (isOwn) town->m_OwnPetNeedShadow = needShadow;
        town->OnModelLoaded(doll, userId, LoadModelType::Pet);
    });
    const Doll doll = AddModelDollAsync({.modelName = model,
                                         .modelScale = scale,
                                         .nodeName = NodeName(kPetNode, userId),
                                         .root = isOwn ? m_OwnHeroRoot : m_OtherHeroRoot,
                                         .localPosition = bornPosition,
                                         .type = DollTypeEnum::Pet,
                                         .addNavAgent = true},
                                        arrival.Listener());
    // The scale is in percent and pets are enlarged on top: 100 gives 1.4, and 50 gives 0.5 * 1.4
    // = 0.7.
    doll->GetTransform()->SetLocalScale(Vector3::One() * (static_cast<float>(scale) / 100 * kPetEnlargement));
    // Without a master no walker is taken and nothing is registered, so RemoveOnePet and GetPetPos
    // do not find this doll.
    if (const Walker master = Player(userId)) SetUpPet(doll, userId, master);
    arrival.LetThrough();
}

void Town::SetUpPet(Doll doll, int userId, Walker master) {
    const Transform& leader = *master->GetTransform();
    // The place is worked out from the master's position and facing at this moment, with a random
    // number between -90 and 90 so that pets do not all appear at the same spot.
    const Vector3 birthPoint = PetBirthPoint(leader.Position(), leader.Forward(), m_OffsetOfPetAndMaster,
                                             [] { return Service<Random>().Range(-90, 90); });
    doll->SetBornPos(birthPoint, leader.EulerAngles().y);

    const Walker pet = TakeWalker(doll, WalkerRole::Pet, userId);
    // The walker itself carries 0 and not the master's id. The link to the master is the key in
    // m_PetMoveCtrlDic.
    pet->PlayerID = 0;
    pet->SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    pet->SetStopDistance(m_OffsetOfPetAndMaster);
    m_PetMoveCtrlDic.Set(userId, pet);
    // The own pet waits for the entry sequence.
    if (userId != m_OwnPlayerID) SetPetFollowing(userId, true);
}

void Town::ReCreatePet(const std::string& model, int scale, int userId, bool needShadow) {
    Vector3 position;
    if (!GetOwnPetPos(position)) return;
    CreatePet(model, scale, userId, position, needShadow);
    // SetUpPet leaves the own pet without a target until the entry sequence, which is over by the
    // time a pet is replaced, so following is switched on here.
    SetPetFollowing(userId, true);
}

// Acts only when both pet and master are registered, so it can be called after creating either of
// them. Without `follows` the target is cleared.
void Town::SetPetFollowing(int userId, bool follows) {
    const Walker pet = m_PetMoveCtrlDic.Get(userId), master = Player(userId);
    if (pet && master) pet->PetTarget = follows ? master->GetTransform() : nullptr;
}

void Town::CreateOtherPlayer(const std::string& model, int scale, int userId, const std::string& name,
                             Vector3 bornPosition, bool isReCreate, bool isRobot, int hpOffsetY) {
    RemoveOnePlayer(userId, !isReCreate);
    const Arrival arrival([town = Handle(this), userId](Doll doll) {
        if (town) town->OnModelLoaded(doll, userId, LoadModelType::OtherPlayer);
    });
    const Walker walker = AddVisitor({model, scale, userId, name, bornPosition, hpOffsetY}, arrival.Listener());
    if (isRobot) MakeRobot(walker);
    // A pet that was kept had followed the doll that is gone.
    SetPetFollowing(userId, true);
    // By now the visitor is registered, robots have their timer and a kept pet has its new target,
    // so the script may even remove the player in the callback.
    arrival.LetThrough();
}

void Town::MakeRobot(Walker walker) {
    constexpr int kFirstGoal = static_cast<int>(SceneObjEnum::PF_Arena);
    constexpr int kLastGoal = static_cast<int>(SceneObjEnum::PF_Businessman);
    // The interval is drawn once, when the robot is made, so robots made together need not set off
    // together.
    const auto timer = std::make_shared<GameBase::Timer>(0, GameBase::Timer::kUnlimited, DrawWanderInterval());
    // The timer owns this function, so capturing the shared pointer would make the timer keep
    // itself alive. The raw pointer is enough, as the function runs only from its timer.
    timer->EventUpdate = [this, walker, self = timer.get()] {
        // Nobody stops the timer when the robot is removed. It ends itself at the first tick that
        // finds the walker gone.
        if (!walker) return self->Stop();
        // The goals begin at PF_Arena (4), which leaves out PF_Born, PF_Start and PF_Home. The
        // upper argument is 14, one past PF_Businessman (13).
        Wander(walker, m_anchors.Find(static_cast<SceneObjEnum>(Service<Random>().Range(kFirstGoal, kLastGoal + 1))));
    };
    m_kTimerMgr.AddTimer(timer);
}

void Town::CreateNPC(const std::string& model, int scale, int npcId, const std::string& name, int hpOffsetY) {
    // Npc_1 is 21, so the offset is 20 and NPC 3 becomes 23, whose name is "Npc_3". The ids 1 to 5
    // map to the five NPC enumerators in this way.
    constexpr unsigned kFirstNpcOffset = static_cast<unsigned>(SceneObjEnum::Npc_1) - 1;
    // Happens before the spot is looked up, so an NPC of this id is gone even if the town has no
    // spot for a new one.
    RemoveOneNpc(npcId);
    const Handle<Transform> spot = m_SceneObjsRoot ? m_SceneObjsRoot->Find(NodeName("Npc_root/Npc", npcId)) : nullptr;
    if (!spot) return;

    const Arrival arrival([town = Handle(this), npcId](Doll doll) {
        if (town) town->OnModelLoaded(doll, npcId, LoadModelType::Npc);
    });
    const Doll doll = AddModelDollAsync({.modelName = model,
                                         .modelScale = scale,
                                         .nodeName = SceneObjName(static_cast<SceneObjEnum>(npcId + kFirstNpcOffset)),
                                         .root = spot,
                                         .type = DollTypeEnum::Npc},
                                        arrival.Listener());
    doll->SetPosRotScale(spot->Position(), spot->LocalRotation(), spot->LocalScale());
    doll->HPOffsetY = hpOffsetY;

    const Walker npc = TakeWalker(doll, WalkerRole::Npc, npcId);
    npc->PlayerID = npcId;
    // An NPC with an empty name gets no name display.
    if (!name.empty()) ShowName(npc, name);
    m_AllNpcMoveCtrlDic.Set(npcId, npc);
    arrival.LetThrough();
}

void Town::OnModelLoaded(Doll doll, int id, LoadModelType type) {
    base::Guarded([&] { m_OnLoadModelOkFunc(id, static_cast<int>(type)); });
    // The doll is tested only after the callback, because the script may have removed it there.
    const Node model = doll ? doll->ModelObj() : nullptr;
    // Characters that finish loading while the town's objects are hidden are hidden too. The own
    // player is excepted.
    if (model && !m_GameTownObjShowState && type != LoadModelType::OwnPlayer) model->SetActive(false);
}

void Town::RemoveOnePlayer(int userId, bool removePet) {
    // The pet goes only if a player was removed, so an unknown id leaves a pet filed under it
    // alone.
    if (Remove(m_AllPlayerMoveCtrlDic, userId, true) && removePet) RemoveOnePet(userId);
}

void Town::RemoveOnePet(int userId) {
    Remove(m_PetMoveCtrlDic, userId, true);
}

void Town::RemoveAllPlayer() {
    for (const int userId : m_AllPlayerMoveCtrlDic.Keys()) {
        Remove(m_AllPlayerMoveCtrlDic, userId, false);
        Remove(m_PetMoveCtrlDic, userId, false);
    }
    // The loop reaches pets through their masters' ids. This drops the entries whose master is not
    // registered.
    m_PetMoveCtrlDic.Clear();
    m_OwnPlayerMoveCtrl = nullptr;
}

// The walker is fetched before its entry is erased, since its name is needed to remove the doll.
// The entry goes even if the walker no longer exists.
void Town::RemoveOneNpc(int npcId) {
    const Walker npc = m_AllNpcMoveCtrlDic.Get(npcId);
    m_AllNpcMoveCtrlDic.Remove(npcId);
    if (npc) RemoveModelDoll(std::string(npc->Name()), false, true);
}

void Town::RemoveAllNpc() {
    for (const int npcId : m_AllNpcMoveCtrlDic.Keys()) RemoveOneNpc(npcId);
}

bool Town::GetOnePlayerPos(int userId, Vector3& position) const {
    return GetPosition(Player(userId), position);
}

bool Town::GetPetPos(int userId, Vector3& position) const {
    return GetPosition(m_PetMoveCtrlDic.Get(userId), position);
}

Town::Node Town::GetPetObj(int userId) const {
    const Walker pet = m_PetMoveCtrlDic.Get(userId);
    return pet ? pet->Object() : nullptr;
}

Town::Node Town::OwnPlayerObj() const {
    return m_OwnPlayerMoveCtrl ? m_OwnPlayerMoveCtrl->Object() : nullptr;
}

void Town::SetOwnHeadWord(const std::string& word, float hideTime, bool rotateSameCamera) {
    SetOnePlayerHeadWord(m_OwnPlayerID, word, hideTime, rotateSameCamera);
}

void Town::SetOneNPCHeadWord(int npcId, const std::string& word, float hideTime, bool rotateSameCamera) {
    if (const Walker npc = m_AllNpcMoveCtrlDic.Get(npcId)) {
        npc->SetPlayerHeadWord(word, hideTime, rotateSameCamera, true, CheckCameraCanViewLength,
                               CheckCameraCanViewBound);
    }
}

void Town::LetNPCPlayAni(int npcId, AnimType type) {
    const Walker npc = m_AllNpcMoveCtrlDic.Get(npcId);
    const Handle<HostActorCtrl> actor = ActorOf(npc);
    if (!actor) return;
    actor->PlayAnim(type);
    // The special idle gets no timer and plays on until something else replaces it.
    if (type == AnimType::SPE_IDLE) return;
    SetDelayTimeCallback(actor->GetAnimLength(type), [npc] {
        // By now the pooled actor may be someone else's.
        if (const Handle<HostActorCtrl> present = ActorOf(npc)) {
            present->StopAnim();
            present->PlayAnim(AnimType::IDLE);
        }
    });
}

void Town::SetAllDollShowState(bool show) {
    // The own player is in the first map as well, so it is hidden with the others.
    for (const Walkers* walkers : {&m_AllPlayerMoveCtrlDic, &m_PetMoveCtrlDic, &m_AllNpcMoveCtrlDic}) {
        for (const auto& [id, walker] : *walkers) ShowModel(walker, show);
    }
}

void Town::SetNpcShowState(int npcId, bool show) {
    ShowModel(m_AllNpcMoveCtrlDic.Get(npcId), show);
}

void Town::ShowOwnPlayer(bool show) {
    if (m_OwnPlayerMoveCtrl) m_OwnPlayerMoveCtrl->SetShowState(show);
}

bool Town::OwnPlayerGotoObj(SceneObject& target) {
    const Walker player = Player(m_OwnPlayerID);
    bool isInStopRange = false;
    // The walker also reports whether the target is already in stopping range. That is not passed
    // on, and false means that there is no player or that the walk was refused.
    return player && player->GotoTargetObj(&target, true, isInStopRange);
}

void Town::SetOwnPlayerTargetObj(Node target) {
    if (const Walker player = Player(m_OwnPlayerID)) player->SetTagetObj(target);
}

void Town::StopOwnPlayerWalk() {
    if (!m_OwnPlayerMoveCtrl) return;
    m_OwnPlayerMoveCtrl->SetTagetObj(nullptr);
    m_OwnPlayerMoveCtrl->StopWalk();
    // Called here directly, so the marker goes whether or not StopWalk leads to the stop callback.
    DeleteGroundEffect();
}

void Town::SetCanUseJoyStick(bool canUse) {
    if (m_OwnPlayerMoveCtrl) m_OwnPlayerMoveCtrl->IsJoyStickMode = canUse;
}

void Town::SetOwnPlayerCanRunState(bool canRun) {
    // The flag on the walker has the opposite sense, hence the negation.
    if (m_OwnPlayerMoveCtrl) m_OwnPlayerMoveCtrl->IsJoyStickStop = !canRun;
}

}  // namespace rivod
