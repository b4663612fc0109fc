// The own player and the pet of an adventure level.
#include "characters/actor/host_actor_ctrl.h"
#include "engine/core/core.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "scenes/adventure/adventure_level_ctrl.h"
#include "scenes/common/walkable_points.h"
#include "scenes/shadows/shadow_projector.h"

namespace rivod {

using namespace engine;

namespace {

/// Levels run from left to right.
constexpr float kBirthYaw = 90;

/// From 70 to 90 degrees off the master's back, five times in nine on the negative side.
int DrawPetAngle() {
    // The integer range leaves out its upper end, so the first draw gives 1 to 9. The four values
    // 6 to 9 choose the positive side and the five values 1 to 5 the negative one.
    Random& random = Service<Random>();
    return random.Range(1, 10) >= 6 ? random.Range(70, 90) : random.Range(-90, -70);
}

// Stores the doll's model in a field of the level and, on request, lists it as a shadow caster. A
// doll without a model leaves the field as it was.
void TakeModel(const DollControl& doll, Handle<SceneObject>& field, bool needShadow) {
    if (!doll.ModelObj()) return;
    field = doll.ModelObj();
    if (needShadow) ShadowProjector::AddShadowCasterList(field, true, true);
}

}  // namespace

// Releases the former controller, then requests a doll with two callbacks: one sets up the doll
// and its controller, the other takes over the model once that is loaded. The unnamed parameters
// have no effect, and the birth yaw is fixed.
void AdventureLevelCtrl::CreateOwnPlayer(const std::string& modelName, int modelScale, int userId, const std::string&,
                                         Vector3 position, float, bool, bool needShadow) {
    const DollOptions options{.modelName = modelName,
                              .modelScale = modelScale,
                              .nodeName = kOwnPlayerNode,
                              .root = PlayerRoot->GetTransform(),
                              .localPosition = position,
                              .type = DollTypeEnum::Player,
                              .addNavAgent = true};
    // Comes before the new doll is requested, because every own player uses the same node name and
    // SetUpOwnPlayer overwrites this handle.
    if (m_OwnPlayerMoveCtrl) m_OwnPlayerMoveCtrl->Release(false);

    // Holds a handle instead of a bare pointer, because the level may be destroyed while the model
    // is still loading. The handle is then empty and the model is ignored.
    const auto onLoaded = [level = Handle(this), needShadow](Handle<DollControl> doll) {
        if (!level) return;
        SetWalkAnimationSpeed(doll, level->PlayerMoveAniSpeed);
        TakeModel(*doll, level->PlayerModelObj, needShadow);
    };
    // Captures the locals by reference, so it may only run before this function returns. The
    // callback above captures by value and may run later.
    AddModelDollAsync(options, onLoaded, [&](Handle<DollControl> doll) {
        PlaceDoll(doll, modelScale, position, kBirthYaw);
        SetUpOwnPlayer(doll, userId);
    });
}

// Turns the placed doll into the controlled player. The level's movement settings are read here,
// at creation, so the fields must be filled before the player is made.
void AdventureLevelCtrl::SetUpOwnPlayer(Handle<DollControl> doll, int userId) {
    PlayerMoveObj = doll->DollObj();
    m_OwnPlayerMoveCtrl = TakeWalker(doll, WalkerRole::OwnPlayer, userId);

    PlayerMoveController& player = *m_OwnPlayerMoveCtrl;
    player.PlayerID = userId;
    player.SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    player.SetPlayerMoveInfo(MoveIsUseTimeDelta, MoveDisPerFrame);
    // SetOwePlayerStopDistance writes the same field, so a player created after that call starts
    // with the distance set last.
    player.SetStopDistance(OffsetOfDesAndMaster);
    player.IsCanJoyStickUntilAutoGoto = IsCanJoyStickUntilAutoGoto;
    player.IsJoyStickMode = true;
    player.ForwardHalfAngle = NpcForwardHalfAngle;
    ReportRangesOf(player);
}

// Forwards the controller's enter, exit and stay events to the level's range callbacks, passing
// the object that carries the area.
void AdventureLevelCtrl::ReportRangesOf(PlayerMoveController& player) {
    using Area = PlayerMoveController::Area;
    // The three functions live in the controller and share this handle, so an event that arrives
    // after the level is gone does nothing. The area is tested at the time of the event as well.
    const Handle<AdventureLevelCtrl> level = this;
    player.EnterAreaFunc = [level](Area area) {
        if (level && area) level->m_kEventRangeEnterFunc(area->Object());
    };
    player.ExitAreaFunc = [level](Area area) {
        if (level && area) level->m_kEventRangeExitFunc(area->Object());
    };
    player.StayAreaFunc = [level](Area area, bool inFront) {
        if (level && area) level->m_kEventRangeStayFunc(area->Object(), inFront);
    };
}

// Needs an own player, whose forward direction decides both the birth point and the facing of the
// pet. The position passed in is the master's, not the pet's.
void AdventureLevelCtrl::CreatePet(const std::string& modelName, int modelScale, int userId, Vector3 position,
                                   bool needShadow) {
    if (!m_OwnPlayerMoveCtrl) return;
    const Vector3 forward = m_OwnPlayerMoveCtrl->GetTransform()->Forward();
    const DollOptions options{.modelName = modelName,
                              .modelScale = modelScale,
                              .nodeName = NodeName(kPetNode, userId),
                              .root = PlayerRoot->GetTransform(),
                              .localPosition = PetBirthPoint(position, forward, OffsetOfPetAndMaster, DrawPetAngle),
                              .type = DollTypeEnum::Pet,
                              .addNavAgent = true};
    // The former pet is let go before SetUpPet overwrites the handle to it.
    if (m_OwnPetMoveCtrl) m_OwnPetMoveCtrl->Release(false);

    const auto onLoaded = [level = Handle(this), needShadow](Handle<DollControl> doll) {
        if (level) TakeModel(*doll, level->PlayerPetModelObj, needShadow);
    };
    AddModelDollAsync(options, onLoaded, [&](Handle<DollControl> doll) {
        // Reuses the point stored in the options. Calling PetBirthPoint again would draw another
        // random angle and so give a different place.
        PlaceDoll(doll, modelScale, options.localPosition, kBirthYaw);
        // Must follow PlaceDoll, which is given the fixed birth yaw; the pet is to look the same
        // way as its master.
        doll->GetTransform()->SetForward(forward);
        SetUpPet(doll, userId);
    });
}

// Links the pair in both directions: the player gets the pet's controller, and the pet gets the
// player's transform as its target. The player is used unchecked, as CreatePet has already
// returned if there is none.
void AdventureLevelCtrl::SetUpPet(Handle<DollControl> doll, int userId) {
    PlayerPetMoveObj = doll->DollObj();
    m_OwnPetMoveCtrl = TakeWalker(doll, WalkerRole::Pet, userId);
    m_OwnPlayerMoveCtrl->PetMoveCtrl = m_OwnPetMoveCtrl;

    PlayerMoveController& pet = *m_OwnPetMoveCtrl;
    // The user's id goes only into the node name and TakeWalker; the controller itself carries 0,
    // unlike the player's.
    pet.PlayerID = 0;
    pet.SetPlayerSpeed(PetMoveSpeed, PlayerMoveAcceleration);
    // The same offset was the radius for the birth point, so the pet is born about as far away as
    // it stops.
    pet.SetStopDistance(OffsetOfPetAndMaster);
    pet.SetPlayerMoveInfo(PetMoveIsUseTimeDelta, PetMoveDisPerFrame);
    pet.IsJoyStickMode = IsPetUseJoystickMode;
    pet.SetIsOwePet(true);
    pet.PetTarget = m_OwnPlayerMoveCtrl->GetTransform();
}

// Without an enabled agent the call changes nothing, not even the stored field. Otherwise the
// field and the controller are set together, so that they agree.
void AdventureLevelCtrl::SetOwePlayerStopDistance(float distance) {
    const Handle<NavAgent> agent = AgentOf(m_OwnPlayerMoveCtrl);
    if (!agent || !agent->IsEnabled()) return;
    OffsetOfDesAndMaster = distance;
    m_OwnPlayerMoveCtrl->SetStopDistance(distance);
}

// The flag is stored inverted: true for canRun clears IsJoyStickStop. The change to the NONE
// animation is asked for in both cases.
void AdventureLevelCtrl::SetOwnPlayerCanRunState(bool canRun) {
    if (!m_OwnPlayerMoveCtrl) return;
    m_OwnPlayerMoveCtrl->IsJoyStickStop = !canRun;
    OwnPlayerPlayAnim(AnimType::NONE, AnimationCtrl::kFadeTime);
}

void AdventureLevelCtrl::SetCanUseJoyStick(bool canUse) {
    if (m_OwnPlayerMoveCtrl) m_OwnPlayerMoveCtrl->IsJoyStickMode = canUse;
}

void AdventureLevelCtrl::OwnPlayerPlayAnim(AnimType type, float fadeTime) {
    if (const auto actor = GetOwnActorCtrl()) actor->PlayAnim(type, fadeTime);
}

// The first flag is the state, the other two choose whom it applies to: (false, false, true) hides
// the pet alone. Without an own player the pet is left alone too, since it would have no target.
void AdventureLevelCtrl::SetOwnPlayerShowState(bool show, bool player, bool pet) {
    if (!m_OwnPlayerMoveCtrl) return;
    if (player) m_OwnPlayerMoveCtrl->SetShowState(show);
    if (!pet || !m_OwnPetMoveCtrl) return;
    // A hidden pet loses its target; a shown one gets the player back before it becomes visible.
    m_OwnPetMoveCtrl->PetTarget = show ? m_OwnPlayerMoveCtrl->GetTransform() : nullptr;
    m_OwnPetMoveCtrl->SetShowState(show);
}

void AdventureLevelCtrl::SetOwnPlayerCustomPosRot(Vector3 position, Quaternion rotation, bool disableAgent) {
    if (const auto doll = DollOf(m_OwnPlayerMoveCtrl)) doll->SetPosRot(position, rotation, disableAgent);
}

// Starts a walk to the target and replaces the stop callback of any earlier one.
void AdventureLevelCtrl::LetOwnPlayerAutoGoTo(Vector3 target, PlayerMoveController::MoveAction onStop) {
    if (!m_OwnPlayerMoveCtrl) return;
    // Stored before GotoTarget, so that it is in place when the walk begins.
    m_OwnPlayerMoveCtrl->StopMoveFunc = std::move(onStop);
    // Needed only as an argument of GotoTarget; the value is not read afterwards.
    bool isInStopRange = false;
    m_OwnPlayerMoveCtrl->GotoTarget(target, false, isInStopRange);
}

void AdventureLevelCtrl::StopOwnPlayerAutoGoTo() {
    if (AgentOf(m_OwnPlayerMoveCtrl)) m_OwnPlayerMoveCtrl->StopMove();
}

}  // namespace rivod
