/*
 * Keeps one character in a room and reports taps on the room's objects. CreateHomePlayer drops the
 * old character, requests a doll and notes its controller; OnModelLoaded finishes the set-up once
 * the model is there. The noted controller, m_OwnPlayerMoveCtrl, is what loading, release, shadows
 * and hiding go by, and an outdated load is recognised by it. Taps are listened for only while the
 * component is enabled.
 */
#include "scenes/home/home_scene_control.h"

#include "characters/bubble/bubble_info.h"
#include "engine/core/core.h"
#include "scenes/common/live_instance.h"
#include "scenes/shadows/shadow_projector.h"
#include "script/values.h"

namespace rivod {

using namespace engine;

RIVOD_COMPONENT(GameHomeSceneControl, "GameHomeSceneControl");

void GameHomeSceneControl::Describe(Fields<GameHomeSceneControl>& fields) {
    fields.Add("ownHeroRoot", &GameHomeSceneControl::m_OwnHeroRoot)
        .Add("sceneObjsRoot", &GameHomeSceneControl::m_SceneObjsRoot);
}

Handle<GameHomeSceneControl> GameHomeSceneControl::GetInst() {
    return LiveInstance<GameHomeSceneControl>();
}

void GameHomeSceneControl::OnCreate() {
    LiveInstance<GameHomeSceneControl>() = this;
}

void GameHomeSceneControl::OnEnable() {
    m_TapRecognizer.Start(kSceneTapMaxDuration, kSceneTapMaxMovement).gestureRecognizedEvent +=
        Bind(this, &GameHomeSceneControl::OnTap);
}

void GameHomeSceneControl::OnDisable() {
    m_TapRecognizer.Stop();
    // The bubbles' setting does not belong to this object, so bubbles hidden through
    // SetCanHideObjShowState would otherwise stay hidden after the room is switched off.
    if (!Runtime::Current().IsQuitting()) BubbleInfo::SetUICanvas3DObjShow(true);
}

void GameHomeSceneControl::CreateHomePlayer(const std::string& modelName, int modelScale, int userId,
                                            const std::string&, Vector3) {
    // Has to come first: ReleaseObj removes the doll by its node name, and the old and the new
    // doll share that name.
    ReleaseObj();
    const DollOptions options{.modelName = modelName,
                              .modelScale = modelScale,
                              .nodeName = kOwnPlayerNode,
                              .root = m_OwnHeroRoot,
                              .type = DollTypeEnum::Player};
    // This lambda captures by reference, so it may run only during this call, while OnModelLoaded
    // may come later. It must also run before OnModelLoaded, which would otherwise find no
    // matching doll and return early.
    AddModelDollAsync(options, Bind(this, &GameHomeSceneControl::OnModelLoaded), [&](Handle<DollControl> doll) {
        m_OwnPlayerMoveCtrl = TakeWalker(doll, WalkerRole::OwnPlayer, userId);
        m_OwnPlayerMoveCtrl->PlayerID = userId;
    });
}

void GameHomeSceneControl::OnModelLoaded(Handle<DollControl> doll) {
    // A doll that was replaced while it loaded is about to give its model back.
    const Handle<SceneObject> model = doll->ModelObj();
    // If doll B replaces doll A while A loads, the controller leads to B; A does not match and
    // gets neither collider nor shadow.
    if (!model || doll != DollOf(m_OwnPlayerMoveCtrl)) return;
    m_OwnPlayerMoveCtrl->UpdateCapsuleCollider();
    // Switches off the whole object that carries the box, with anything else on it.
    if (const auto box = model->GetComponentInChildren<BoxCollider>()) box->Object()->SetActive(false);
    ShadowProjector::AddShadowCasterList(model, true, true);
}

void GameHomeSceneControl::ReleaseObj() {
    // Emptied before the release, so a second call stops at the next line, and anything called
    // during the release finds no player here.
    const Walker player = std::exchange(m_OwnPlayerMoveCtrl, {});
    if (!player) return;
    ShadowProjector::RemoveAllShadowCasterList();
    player->Release(false);
    RemoveModelDoll(kOwnPlayerNode, true, true);
}

void GameHomeSceneControl::ResetModelShadowCaster() {
    // The list is cleared even when no model is loaded; OnModelLoaded then adds the model when it
    // arrives.
    ShadowProjector::RemoveAllShadowCasterList();
    if (const auto model = ModelOf(m_OwnPlayerMoveCtrl)) ShadowProjector::AddShadowCasterList(model, true, true);
}

void GameHomeSceneControl::SetCanHideObjShowState(bool show, bool alsoPlayer) {
    const Handle<SceneObject> model = ModelOf(m_OwnPlayerMoveCtrl);
    // Acts on the model that is there now. The wish is not noted for one that loads later.
    if (alsoPlayer && model) model->SetActive(show);
    if (m_SceneObjsRoot) {
        // Only the colliders are switched: rays miss the objects, which stay visible.
        for (const auto collider : m_SceneObjsRoot->Child(0)->GetComponentsInChildren<Collider>()) {
            collider->SetEnabled(show);
        }
    }
    BubbleInfo::SetUICanvas3DObjShow(show);
}

void GameHomeSceneControl::AddExcludeOnUIModuleList(const std::string& moduleName) {
    if (m_TapRecognizer) TLAbstractGestureRecognizer::AddExcludeUIModuleList(moduleName);
}

void GameHomeSceneControl::OnTap(TLTapRecognizer& tap) {
    // TakeClick is asked first, so it also runs for a tap on the interface.
    if (!TakeClick() || tap.isOnUI) return;
    const std::vector<RayHit> hits = m_rays.CastAll(tap.touchLocation());
    if (!hits.empty()) OnClickObjFunc(hits);
}

void GameHomeSceneControl::OnClickObjFunc(const std::vector<RayHit>& hits) {
    // Before the first hit ClickObjParam holds no name, and a call without hits then reports just
    // that.
    if (!hits.empty()) ClickObjParam = hits.front().Object()->Name();
    GetClickObjFun(ClickObjParam);
}

}  // namespace rivod
