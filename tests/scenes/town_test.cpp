/*
 * Runs the town scene end to end: characters are created through GameTownSceneControl, moved,
 * tapped and taken away, and the tests look at positions, animator states, the camera's yaw and
 * what the scripts heard. SetUp shows a scene built from the JSON below and connects script
 * callbacks that write words into a global trace; TakeTrace reads and empties it. Models load in
 * the background, so a test usually creates its characters, calls Settle and only then measures.
 * Many expected numbers come from the positions and sizes in the layout.
 */
#include <gmock/gmock.h>

#include "characters/camera/head_look_camera.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "scenes/town/hologram.h"
#include "scenes/town/town_scene_control.h"
#include "support/interface.h"
#include "support/scene_content.h"

namespace rivod {
namespace {

using namespace engine;
using testing::ElementsAre;

constexpr int kOwn = 7;

// The ground's top is at y = 0 (centre -0.5, height 1). The arena spans x 13 to 27 and the island,
// inside it, 22.5 to 25.5, so x = 16 lies in the arena alone and x = 25 in both, where the
// island's higher level decides. Each camera config has its own yaw, 10, 20 or 30, which tells the
// tests whose turn it is.
constexpr char kLayout[] = R"({"children": [
  {"name": "Ground", "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [60, 1, 30]}]},
  {"name": "Roof", "tag": "Block_01", "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 5, 0], "size": [60, 0.1, 30]}]},
  {"name": "PF_root", "children": [
    {"name": "PF_Born"},
    {"name": "PF_Statue", "position": [-6, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0]},
      {"type": "HeadLookCameraConfigObj", "m_Config": {"m_HeadLookCameraType": "Point", "m_ActionTimeDelay": 0, "m_YawAngle": 10, "m_ChangeSpeed": 60}}]}]},
  {"name": "AF_root", "children": [
    {"name": "AF_Arena", "position": [20, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [14, 1, 14]},
      {"type": "HeadLookCameraConfigObj", "m_Config": {"m_HeadLookCameraType": "Area", "m_Level": 1, "m_YawAngle": 20, "m_ChangeSpeed": 60}},
      {"type": "AreaEffectConfigObj", "configs": [{"effectAnimator": ".", "stopDelayTime": 2}]},
      {"type": "Animator", "graph": {"parameters": ["Start", "Stop"], "states": [
        {"name": "Default", "transitions": [{"to": "Start", "when": {"Start": true}}]},
        {"name": "Start", "transitions": [{"to": "Default", "when": {"Stop": true}}]}]}}]},
    {"name": "AF_Island", "position": [24, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 1, 3]},
      {"type": "HeadLookCameraConfigObj", "m_Config": {"m_HeadLookCameraType": "Area", "m_Level": 2, "m_YawAngle": 30, "m_ChangeSpeed": 60}}]}]},
  {"name": "Npc_root", "children": [{"name": "Npc_1", "position": [0, 0, -8]}]},
  {"name": "Other_root", "children": [{"name": "Other_Born0", "position": [0, 0, 6]}, {"name": "Other_BornPet", "position": [9, 0, 9]},
    {"name": "Other_Door", "children": [{"name": "Town_Door", "children": [{"name": "Door_Obstacle"}],
      "components": [{"type": "Animator", "graph": {"parameters": ["DoorOpen", "DoorClose"], "states": [
        {"name": "Default", "transitions": [{"to": "DoorOpen", "when": {"DoorOpen": true}}]},
        {"name": "DoorOpen", "clip": ":Second", "transitions": [{"to": "Default", "when": {"DoorClose": true}}]}]}}]}]}]}]})";

// The control's references are paths from its own object: ".." is Town itself. Names with a
// leading colon are assets that SetUp puts in the town's bundle, so the two must stay in step. The
// camera config here has yaw 0, which no config in the layout uses.
constexpr char kScene[] = R"({"objects": [{"name": "Town", "children": [
  {"name": "Layout", "template": ":Layout", "components": [{"type": "NavSurface", "mesh": ":Layout"}]},
  {"name": "ShadowProjector", "components": [{"type": "Projector"}, {"type": "ShadowProjector"}]},
  {"name": "Camera", "tag": "MainCamera", "position": [0, 20, 0], "rotation": [90, 0, 0],
   "components": [{"type": "Camera"}, {"type": "Animator", "graph": ":Camera_02"}]},
  {"name": "Control", "components": [{"type": "HeadLookCamera"},
    {"type": "HeadLookCameraConfigObj", "m_Config": {"m_YawAngle": 0, "m_ChangeSpeed": 60}},
    {"type": "GameTownSceneControl", "ownHeroRoot": "..", "otherHeroRoot": "..", "sceneObjsRoot": "../Layout", "playerMoveAcceleration": 100,
     "cameraMoveAnimator": "../Camera", "leaveHomeGraph": ":Camera_03", "homeDoorAnimator": "../Layout/Other_root/Other_Door/Town_Door",
     "hologramMat": {"name": "Glow"}},
    {"type": "GameTownShaderControl", "hologramMat": {"name": "Glow"}}]}]}]})";

std::string CameraGraph(const std::string& state) {
    return R"({"parameters": ["IsPlay"], "states": [{"name": "Default", "transitions": [{"to": ")" + state +
           R"(", "when": {"IsPlay": true}}]}, {"name": ")" + state + R"(", "clip": ":Second"}]})";
}

class TownTest : public test::GameTest {
protected:
    void SetUp() override {
        // An ASSERT that fails inside the helper returns only from the helper; the wrapper stops
        // SetUp too, before m_town is read.
        ASSERT_NO_FATAL_FAILURE(
            test::ShowOnlyScene({{"bundles/town/Town.scene", kScene},
                                 {"bundles/town/Layout.template", kLayout},
                                 {"bundles/town/Layout.navmesh", R"({"geometry": "Layout", "cellSize": 0.5})"},
                                 {"bundles/town/Second.clip", R"({"length": 1, "wrap": "Clamp"})"},
                                 {"bundles/town/Camera_02.animator", CameraGraph("Camera_02")},
                                 {"bundles/town/Camera_03.animator", CameraGraph("Camera_03")}},
                                "Town"));
        m_town = GameTownSceneControl::GetInst();

        Lua(R"(trace = ""
               function note(text) trace = trace .. text .. " " end)");
        // Each tap gives one kind:id per hit and then end. stop marks the arrival at a target
        // object, late is a further report for the tapped statue, and syncs counts the reports
        // made while the player moves.
        m_town->SetClickObjCallbackLuaFunc(
            Eval("{}").AsTable(), Eval("function(_, kind, _, _, id) note(kind .. ':' .. id) end").AsFunction(),
            Eval("function() note('end') end").AsFunction(), Eval("function() note('stop') end").AsFunction(),
            Eval("function() syncs = (syncs or 0) + 1 end").AsFunction(),
            Eval("function(_, kind, _, id) note('late' .. id) end").AsFunction());
    }

    static std::string TakeTrace() {
        const std::string trace = Eval("trace").ToString();
        Lua("trace = ''");
        return trace;
    }

    void CreateOwn() { m_town->CreateOwnPlayer("Hero", 100, kOwn, "Me", {}, false, true, 200); }
    void CreateOther(int id, Vector3 position, bool isRobot = false) {
        m_town->CreateOtherPlayer("Hero", 100, id, "You", position, false, isRobot, 200);
    }
    void Settle() {
        test::FinishLoads();
        RunFor(0.3);
    }
    void Walk(Vector3 target) {
        ASSERT_TRUE(m_town->OwnPlayerGoto(target));
        RunFor(4);
    }
    // The town ignores a tap that follows another too closely, so time passes first. The world
    // point is projected through the main camera, so the tap can hit whatever lies on the line
    // through that point, not just the point itself.
    std::string TapAt(Vector3 point) {
        RunFor(0.3);
        test::Tap(Camera::Main()->WorldToScreenPoint(point).XY());
        Frames(3);
        return TakeTrace();
    }
    Vector3 PlayerPosition(int id = kOwn) {
        Vector3 position;
        EXPECT_TRUE(m_town->GetOnePlayerPos(id, position));
        return position;
    }
    float PetDistance(int id = kOwn) {
        return Vector3::Distance(m_town->GetPetObj(id)->GetTransform()->Position(), PlayerPosition(id));
    }
    static Handle<Animator> AnimatorOf(const char* name) { return test::Find<Animator>(name); }

    Handle<GameTownSceneControl> m_town;
};

TEST_F(TownTest, ATapReportsEachHitNearestFirst) {
    CreateOwn();
    CreateOther(12, {4, 0, 0});
    Settle();
    EXPECT_EQ(TapAt({0, 0, 5}), "1:-3 end ") << "the roof is tagged to be passed over";
    EXPECT_EQ(TapAt({0, 1, 0}), "4:-2 1:-3 end ");
    EXPECT_EQ(TapAt({4, 1, 0}), "6:12 1:-3 end ");
    EXPECT_EQ(TapAt({-6, 0.5f, 0}), "2:8 1:-3 end late8 ");
    EXPECT_EQ(TapAt({16, 0, 0}), "3:15 1:-3 end ");

    test::Tap({600, 300});
    EXPECT_EQ(TakeTrace(), "") << "too soon after the last";
    m_town->CanClick = false;
    EXPECT_EQ(TapAt({0, 0, 5}), "");
}

TEST_F(TownTest, ADragIsNoTapAndZoomsOnlyOnTheRight) {
    CreateOwn();
    Settle();
    Vector2 began;
    m_town->SetPanLeftCallbackFunc([&](Vector2 start) { began = start; });
    const float zoom = HeadLookCamera::Patch_DistancePect();
    test::Fling({200, 200}, {200, 300});
    EXPECT_EQ(began, Vector2(200, 200));
    EXPECT_EQ(HeadLookCamera::Patch_DistancePect(), zoom);
    RunFor(0.3);
    test::Fling({1000, 200}, {1000, 400});
    EXPECT_LT(HeadLookCamera::Patch_DistancePect(), zoom);
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(TownTest, TheCameraFollowsTheHighestAreaOrAReachedPoint) {
    CreateOwn();
    Settle();
    Walk({16, 0, 0});
    EXPECT_NEAR(m_town->GetHeadLookCameraYawAngle(), 20, 0.1);
    EXPECT_TRUE(AnimatorOf("AF_Arena")->IsInState("Start"));
    Walk({25, 0, 0});
    EXPECT_NEAR(m_town->GetHeadLookCameraYawAngle(), 30, 0.1);
    Walk({16, 0, 0});
    EXPECT_NEAR(m_town->GetHeadLookCameraYawAngle(), 20, 0.1);
    EXPECT_EQ(TakeTrace(), "");

    // Going to an object, unlike Walk's going to a point, ends in the stop callback and hands the
    // camera to the statue's config.
    ASSERT_TRUE(m_town->OwnPlayerGotoObj(*SceneObject::Find("PF_Statue")));
    // The way out of the arena ends at x = 13, three units from the start, and the animator stops
    // 2 s after that: still in Start at 1.5 s, back in Default at 4.5 s.
    RunFor(1.5);
    EXPECT_TRUE(AnimatorOf("AF_Arena")->IsInState("Start")) << "its stop is delayed";
    RunFor(3);
    EXPECT_EQ(TakeTrace(), "stop ");
    EXPECT_NEAR(m_town->GetHeadLookCameraYawAngle(), 10, 0.1);
    EXPECT_TRUE(AnimatorOf("AF_Arena")->IsInState("Default"));
    // The parameter has to be off again, or the next start would be followed at once by a stop.
    EXPECT_FALSE(AnimatorOf("AF_Arena")->GetBool("Stop"));
    m_town->SetOwnPlayerTargetObj(nullptr);
    Walk({});
    EXPECT_NEAR(m_town->GetHeadLookCameraYawAngle(), 0, 0.1);

    RunFor(4);
    const script::Variant syncs = Eval("syncs");
    EXPECT_GE(syncs.AsNumber(), 5);
    RunFor(7);
    EXPECT_EQ(Eval("syncs"), syncs) << "a player who stands still is not reported";
}

TEST_F(TownTest, PetsFollowTheirMastersThroughRecreation) {
    m_town->CreatePet("Hero", 100, 99, {}, false);
    EXPECT_FALSE(m_town->GetPetObj(99)) << "it has no master";
    CreateOwn();
    m_town->CreatePet("Hero", 50, kOwn, {}, true);
    Settle();
    EXPECT_NEAR(PetDistance(), 3, 0.2);
    EXPECT_GE(m_town->GetPetObj(kOwn)->GetTransform()->Position().z, -0.1) << "behind a master who faces south";
    EXPECT_FLOAT_EQ(m_town->GetPetObj(kOwn)->GetTransform()->LocalScale().x, 0.7f);

    const auto pet = m_town->GetPetObj(kOwn);
    // Recreating the player keeps the same pet object, which goes on following; making the player
    // anew with CreateOwn drops it.
    m_town->ReCreateOwnPlayer("Hero", 100, kOwn, "Me", false, true, 200);
    Walk({-20, 0, 0});
    EXPECT_EQ(m_town->GetPetObj(kOwn), pet);
    EXPECT_LT(PetDistance(), 4);
    CreateOwn();
    EXPECT_FALSE(m_town->GetPetObj(kOwn));
}

TEST_F(TownTest, ReportsModelsOnceTheirCharacterCanBeReached) {
    std::vector<std::pair<int, int>> reports;
    m_town->SetLoadModelOkFunc([&](int id, int type) {
        reports.emplace_back(id, type);
        // Removes the character from inside its own report, so the town has to cope with its going
        // away during the callback.
        if (type == static_cast<int>(LoadModelType::OtherPlayer)) m_town->RemoveOnePlayer(id, true);
    });
    m_town->SetCanHideObjShowState(false, false, true);
    CreateOwn();
    Settle();
    CreateOther(12, {});
    m_town->CreateNPC("Hero", 100, 1, "", 200);
    // The layout has no Nowhere and no Npc_2, so this one is never reported.
    m_town->CreateNPC("Hero", 100, 2, "Nowhere", 200);
    Settle();
    EXPECT_THAT(reports, ElementsAre(std::pair(kOwn, 1), std::pair(12, 2), std::pair(1, 4)));
    EXPECT_FALSE(SceneObject::Find("OtherPlayer_12_doll"));
    EXPECT_TRUE(m_town->GetOwnPlayerObj()->ActiveSelf());
    EXPECT_FALSE(test::Find<DollControl>("Npc_1_doll")->ModelObj()->ActiveSelf());
}

TEST_F(TownTest, RobotsWanderToPointsOfInterest) {
    // The robot starts about 19 units from the statue and has to come within 7 of it. Goals are
    // mostly missing here, hence the large bound.
    CreateOther(12, {10, 0, 10}, true);
    // One goal in ten exists here.
    EXPECT_TRUE(RunUntil([&] { return Vector3::Distance(PlayerPosition(12), {-6, 0, 0}) < 7; }, 2000));
}

TEST_F(TownTest, TheFirstEntryPlaysBothAnimationsAndWalksOutOfTheDoor) {
    CreateOwn();
    m_town->CreatePet("Hero", 100, kOwn, {}, false);
    Settle();
    int completions = 0;
    m_town->EnterTownWithFirstEnterTownAni([&] { ++completions; });
    // Both clips last one second. At 1.5 s the entry is still playing, with the player hidden and
    // taps off; at 2.2 s the player is out, near the door's z = 6, and taps work again.
    RunFor(1.5);
    EXPECT_FALSE(m_town->GetOwnPlayerObj()->ActiveSelf() || m_town->CanClick || SceneObject::Find("Door_Obstacle"));
    EXPECT_TRUE(AnimatorOf("Town_Door")->IsInState("DoorOpen"));
    EXPECT_EQ(completions, 0);
    RunFor(0.7);
    EXPECT_GT(PlayerPosition().z, 4);
    EXPECT_TRUE(m_town->GetOwnPlayerObj()->ActiveSelf() && m_town->CanClick);
    RunFor(3);
    EXPECT_EQ(completions, 1);
    EXPECT_LT(PlayerPosition().z, 1.1);
    EXPECT_TRUE(SceneObject::Find("Door_Obstacle"));
    EXPECT_TRUE(m_town->OwnPlayerObj()->GetComponent<PlayerMoveController>()->IsJoyStickMode);

    // The way back: the player ends at z = 6 and is hidden, and the pet is sent off towards x = 9.
    // DoorClose has to be off afterwards, or the door would close as soon as it next opened.
    m_town->TryPlayGoHome(3, [&] { ++completions; });
    RunFor(3.2);
    EXPECT_EQ(completions, 2);
    EXPECT_NEAR(PlayerPosition().z, 6, 0.1);
    EXPECT_FALSE(m_town->GetOwnPlayerObj()->ActiveSelf());
    EXPECT_GT(m_town->GetPetObj(kOwn)->GetTransform()->Position().x, 5);
    EXPECT_TRUE(AnimatorOf("Town_Door")->IsInState("Default"));
    EXPECT_FALSE(AnimatorOf("Town_Door")->GetBool("DoorClose"));
}

TEST_F(TownTest, LeavingInTheMiddleOfThingsLeavesNoTrace) {
    CreateOwn();
    CreateOther(12, {});
    // Released while the models are still loading: Settle then lets the loads finish with nobody
    // to receive them, and no Body may appear.
    m_town->Release();
    SceneObject::Find("Town")->SetActive(false);
    Settle();
    EXPECT_FALSE(SceneObject::Find("Body")) << "a model that was loading shows up elsewhere";

    // SceneObject::Find doesn't see inactive objects, so the scheduler's Find is used.
    SceneSchedulerNative::Find("Town")->SetActive(true);
    CreateOwn();
    Settle();
    m_town->ResetModelShadowCaster();
    const auto model = m_town->GetOwnPlayerObj();
    EXPECT_EQ(model->Layer(), Layers::FromName("ShadowCaster"));
    // Keeps the model's pool when the town lets go of it.
    HostFramework::ResourceManager::LoadPrefabAsync("Hero");
    Walk({16, 0, 0});
    // The release comes half a second into the animation, and the completion must then never run.
    m_town->EnterTownWithLeaveHomeAni([] { ADD_FAILURE(); });
    RunFor(0.5);
    m_town->Release();
    // The model outlives the town in its pool, so the layer set by ResetModelShadowCaster has to
    // be undone for its next user.
    EXPECT_EQ(model->Layer(), Layers::FromName("Character"));

    CreateOwn();
    m_town->EnterTownWithNoAni();
    RunFor(2);
    EXPECT_NEAR(m_town->GetHeadLookCameraYawAngle(), 0, 0.1);
    EXPECT_THAT(TapAt({0, 0, 5}), testing::EndsWith("end "));
    SceneSchedulerNative::ClearScene();
    EXPECT_FALSE(GameTownSceneControl::GetInst());
}

TEST_F(TownTest, HologramsComeOffByName) {
    CreateOwn();
    Settle();
    const auto statue = m_town->GetOwnPlayerObj();
    // A reference to the renderer's own list, so the sizes below follow each change without
    // fetching it again.
    const auto& materials = statue->GetComponentInChildren<Renderer>()->SharedMaterials();
    const std::size_t own = materials.size();
    m_town->AddHologramMaterial(statue);
    // Each call adds one Glow. The town's removal looks for another name and takes none, leaving
    // two; the shader control's takes one of the two.
    m_town->AddHologramMaterial(statue);
    m_town->RemoveHologramMaterial(statue);
    EXPECT_EQ(materials.size(), own + 2) << "the town takes off only MAT_Town_01";
    GameTownShaderControl::GetInst()->RemoveHologramMaterial(statue);
    EXPECT_EQ(materials.size(), own + 1);
}

}  // namespace
}  // namespace rivod
