/*
 * Runs a hall of characters kept by user id: it creates and removes them, sends some wandering
 * between registered points, and passes taps and drags on to callbacks. Enabling starts the two
 * recognizers and disabling stops them. A tap passes the click and interface filters, becomes a
 * ray into the scene, and ends as an object's name in ClickObjParam, which the callback receives.
 */
#include "scenes/guild/guild_scene_control.h"

#include "characters/bubble/bubble_info.h"
#include "engine/core/core.h"
#include "engine/math/random.h"
#include "scenes/common/live_instance.h"
#include "scenes/shadows/shadow_projector.h"
#include "script/values.h"

namespace rivod {

using namespace engine;

RIVOD_COMPONENT(GameGuildSceneControl, "GameGuildSceneControl");

GameGuildSceneControl::GameGuildSceneControl() {
    PlayerMoveAcceleration = 100;
}

Handle<GameGuildSceneControl> GameGuildSceneControl::GetInst() {
    return LiveInstance<GameGuildSceneControl>();
}

void GameGuildSceneControl::OnCreate() {
    LiveInstance<GameGuildSceneControl>() = this;
}

void GameGuildSceneControl::OnEnable() {
    // Claimed again here, so that of two halls the one enabled last answers GetInst.
    LiveInstance<GameGuildSceneControl>() = this;
    BubbleInfo::SetUICanvas3DObjShow(true);
    m_TapRecognizer.Start(kSceneTapMaxDuration, kSceneTapMaxMovement).gestureRecognizedEvent +=
        Bind(this, &GameGuildSceneControl::OnTap);
    // The lambda holds the scene and not the callback, so a callback set after this start is used
    // as well.
    m_drag.Start([this](Vector2 start) { m_PanLeftCallback(start); });
}

void GameGuildSceneControl::OnDisable() {
    m_TapRecognizer.Stop();
    m_drag.Stop();
}

void GameGuildSceneControl::OnDestroy() {
    HubScene::OnDestroy();
    if (!Runtime::Current().IsQuitting()) Release();
}

void GameGuildSceneControl::CreateOtherPlayer(const std::string& modelName, int modelScale, int userId,
                                              const std::string& name, Vector3 position, bool wanders, int hpOffsetY,
                                              bool isOwn) {
    // The removal goes by id, so after AddVisitor it would take away the new character.
    RemoveOnePlayer(userId);
    const Walker member = AddVisitor({modelName, modelScale, userId, name, position, hpOffsetY, isOwn});
    // The own player is steered by joystick and gets no wander timer, even when `wanders` is true.
    if (isOwn) {
        member->IsCanJoyStickUntilAutoGoto = IsCanJoyStickUntilAutoGoto;
        member->IsJoyStickMode = true;
    } else if (wanders) {
        // The drawn delay keeps members that are created together from setting off together. The
        // interval is drawn once, with the timer, but the point anew at each firing.
        const float firstDelay = Service<Random>().Range(1.0f, 10.0f);
        SetCDTimeCallbackWithDelay(firstDelay, DrawWanderInterval(),
                                   [this, member] { Wander(member, DrawWanderPoint()); });
    }
}

Handle<Transform> GameGuildSceneControl::DrawWanderPoint() const {
    // Null when no point is registered, and Wander then receives that. The drawn index has to stay
    // below the size: 0 to 2 for three points.
    const std::vector<Handle<Transform>> points = m_SceneObjsDic.Values();
    return points.empty() ? nullptr : points[Service<Random>().Range(0, static_cast<int>(points.size()))];
}

void GameGuildSceneControl::RemoveAllPlayer() {
    for (const int userId : m_AllPlayerMoveCtrlDic.Keys()) Remove(m_AllPlayerMoveCtrlDic, userId, false);
}

void GameGuildSceneControl::Release() {
    ShadowProjector::RemoveAllShadowCasterList();
    RemoveAllPlayer();
    BubbleInfo::SetUICanvas3DObjShow(true);
    ReleaseAll();
}

bool GameGuildSceneControl::GetSceneObjPos(int id, Vector3& position) const {
    const Handle<Transform> point = m_SceneObjsDic.Get(id);
    // The position is written in both cases, so a caller that ignores the result gets zero and no
    // old value. An id registered with an empty handle counts as unknown.
    position = point ? point->Position() : Vector3::Zero();
    return static_cast<bool>(point);
}

void GameGuildSceneControl::AddExcludeOnUIModuleList(const std::string& moduleName) {
    // The list belongs to the recognizer class, not to this scene. When the test fails the name is
    // dropped, not kept for later.
    if (m_TapRecognizer) TLAbstractGestureRecognizer::AddExcludeUIModuleList(moduleName);
}

void GameGuildSceneControl::OnTap(TLTapRecognizer& tap) {
    // TakeClick is asked first, so it also runs for a tap that the area then turns away.
    if (!TakeClick() || !m_passThrough.ReachesScene(tap)) return;
    const std::vector<RayHit> hits = m_rays.CastAll(tap.touchLocation());
    if (!hits.empty()) OnClickObjFunc(hits);
}

void GameGuildSceneControl::OnClickObjFunc(const std::vector<RayHit>& hits) {
    // OnTap passes no empty list; the test serves other callers, for whom the callback still runs.
    if (!hits.empty()) ClickObjParam = hits.back().Object()->Name();
    GetClickObjFun(ClickObjParam);
}

}  // namespace rivod
