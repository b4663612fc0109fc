/*
 * Turns taps and pans in the town into calls to the script and into camera zoom. StartGestures
 * connects the recognizers, OnTap casts rays at the touched point, and ReportHit classifies a hit
 * and raises clickBegin if it counts, before one clickEnd closes the tap. A pan changes the
 * camera's distance instead. CanClick, which the town's sequences switch, and the drag state
 * decide whether a gesture counts at all.
 */
#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "characters/camera/head_look_camera.h"
#include "characters/layer_names.h"
#include "engine/platform/screen.h"
#include "framework/panel/delay_lua_fun.h"
#include "scenes/town/town_scene_control.h"

namespace rivod {
namespace {

using namespace engine;
using Town = GameTownSceneControl;
using ClickType = SceneClickObjTypeEnum;

// The script gets these ids where an object's name supplies none: -1 for a place whose name
// matches no anchor, -2 for the own player, -3 for the ground.
constexpr int kNoId = -1;
constexpr int kOwnPlayerId = -2;
constexpr int kGroundId = -3;
constexpr float kShortestActionDelay = 0.001f;
/// The share of the screen's width, from the left, in which a drag is the joystick's and never zooms.
constexpr float kJoystickSide = 0.4f;

struct Clicked {
    ClickType type;
    int id;
};

Clicked ClassifyPlace(const std::string& name, HeadLookCameraType kind) {
    const auto anchor = SceneObjOfName(name);
    const int id = anchor ? static_cast<int>(*anchor) : kNoId;
    if (kind == HeadLookCameraType::Area) return {ClickType::AreaFunc, id};
    return {kind == HeadLookCameraType::Point ? ClickType::PointFunc : ClickType::None, id};
}

/// Every doll but the own player's is named like "Pet_7_doll".
Clicked ClassifyDoll(const std::string& name, int ownUserId) {
    const std::vector<std::string> parts = base::Split(name, '_');
    // "Pet_7_doll" has three parts and gives id 7, which is OwnPet for user 7 and OtherPet for
    // others. A name without three parts, or without a number in the middle, is taken for the own
    // player.
    const std::optional<int> id = parts.size() == 3 ? base::ParseInt(parts[1]) : std::nullopt;
    if (!id) return {ClickType::OwnPlayer, kOwnPlayerId};
    if (parts[0] == kOtherPlayerNode) return {ClickType::OtherPlayer, *id};
    if (parts[0] == kPetNode) return {*id == ownUserId ? ClickType::OwnPet : ClickType::OtherPet, *id};
    return {ClickType::None, *id};
}

}  // namespace

void Town::SetClickObjCallbackLuaFunc(ScriptTableRef self, ScriptFunctionRef onBegin, ScriptFunctionRef onEnd,
                                      ScriptFunctionRef onStopMove, ScriptFunctionRef onSyncOwnPlayerPos,
                                      ScriptFunctionRef onActionDelayOver) {
    m_script = {std::move(self),
                std::move(onBegin),
                std::move(onEnd),
                std::move(onStopMove),
                std::move(onSyncOwnPlayerPos),
                std::move(onActionDelayOver)};
}

void Town::AddExcludeOnUIModuleList(const std::string& moduleName) {
    if (m_TapRecognizer) TLAbstractGestureRecognizer::AddExcludeUIModuleList(moduleName);
}

void Town::SetPanCheckMoveValue(float dragPixels, float panCentimetres) {
    m_drag.threshold = dragPixels;
    if (m_PanRecognizer) m_PanRecognizer->minDistanceToPanCm = panCentimetres;
}

/// The drag comes last, so that it still counts as one when the tap of the same lifted finger is judged.
void Town::StartGestures() {
    m_TapRecognizer.Start(kSceneTapMaxDuration, kSceneTapMaxMovement).gestureRecognizedEvent +=
        [this](TLTapRecognizer& tap) { OnTap(tap); };
    TLPanRecognizer& pan = m_PanRecognizer.Start();
    pan.gestureRecognizedEvent += [this](TLPanRecognizer& moved) { OnPan(moved); };
    pan.gestureCompleteEvent += [this](TLPanRecognizer&) { m_drag.EndDragging(); };
    // CanClick goes in as a function, so the drag sees its value at the moment of asking.
    m_drag.Start([this](Vector2 start) { m_PanLeftCallback(start); }, [this] { return CanClick; });
}

void Town::StopGestures() {
    m_TapRecognizer.Stop();
    m_PanRecognizer.Stop();
    m_drag.Stop();
}

void Town::OnTap(const TLTapRecognizer& tap) {
    // TakeClick comes first and so runs for every tap, even one that a later check turns away.
    if (!TakeClick() || !CanClick || !m_passThrough.ReachesScene(tap) || m_drag.IsDragging()) return;
    const std::vector<RayHit> hits = m_rays.CastAll(tap.touchLocation());
    if (hits.empty() || m_sequences.isCameraPlaying) return;

    DeleteGroundEffect();
    for (const RayHit& hit : hits) base::Guarded([&] { ReportHit(hit); });
    // Raised once for a tap that hit something, even when ReportHit passed over every hit.
    m_script.Raise(m_script.clickEnd);
}

void Town::ReportHit(const RayHit& hit) {
    const Node object = hit.Object();
    if (!object || base::Contains(base::ToLower(object->Tag()), "block")) return;

    Clicked clicked{ClickType::Walk, kGroundId};
    if (const auto place = object->GetComponent<HeadLookCameraConfigObj>()) {
        clicked = ClassifyPlace(object->Name(), place->Config().m_HeadLookCameraType);
        // A negative delay means no delayed call. A delay of 0 becomes 0.001, so that call still
        // goes through the timer.
        if (const float delay = place->Config().m_ActionTimeDelay; delay >= 0) {
            SetDelayTimeCallback(delay == 0 ? kShortestActionDelay : delay, [this, clicked, object] {
                m_script.Raise(m_script.actionDelayOver, static_cast<int>(clicked.type), object, clicked.id);
            });
        }
    } else if (object->GetComponent<DollControl>()) {
        clicked = ClassifyDoll(object->Name(), m_OwnPlayerID);
    } else if (object->Layer() == Layers::FromName(LayerName::Character)) {
        // Without this return a character that has no DollControl would be reported as a walk on
        // the ground.
        return;
    }
    m_script.Raise(m_script.clickBegin, static_cast<int>(clicked.type), hit.point, object, clicked.id);
}

void Town::OnPan(const TLPanRecognizer& pan) {
    if (DelayLuaFun::IsInCountDown() || !CanClick || pan.isOnUI || !m_drag.IsDragging()) return;
    // On a screen 1000 wide the pan has to start beyond 400. A y delta of 30 passes an offset of
    // -30.
    if (m_SceneCamera && pan.startPoint().x > kJoystickSide * static_cast<float>(Screen::Width())) {
        m_SceneCamera->ChangeCameraDistanceByOffset(-pan.deltaTranslation.y);
    }
}

}  // namespace rivod
