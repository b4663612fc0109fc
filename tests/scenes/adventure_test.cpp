#include <gmock/gmock.h>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "scenes/adventure/adventure_level_ctrl.h"
#include "scenes/adventure/adventure_scene_test.h"
#include "support/content.h"
#include "support/interface.h"
#include "support/scene_content.h"

namespace rivod {
namespace {

using namespace engine;

constexpr char kGround[] = R"({"children": [
  {"name": "Floor", "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [80, 1, 10]}]}]})";

constexpr char kLevel[] = R"({"objects": [{"name": "Level", "children": [
  {"name": "Ground", "template": ":Ground", "components": [{"type": "NavSurface", "mesh": ":Ground"}]},
  {"name": "Anchor", "position": [4, 0, 0]},
  {"name": "Edge", "position": [36, 0, 0]},
  {"name": "Crate", "position": [4, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0]}]},
  {"name": "Players"}, {"name": "Events"},
  {"name": "Camera", "tag": "MainCamera", "position": [0, 5, -15], "components": [{"type": "Camera"}]},
  {"name": "Control", "components": [{"type": "AdventureLevelCtrl", "playerRoot": "../Players", "eventRoot": "../Events"}]}]}]})";

class AdventureTest : public test::GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            test::ShowOnlyScene({{"bundles/level/Level.scene", kLevel},
                                 {"bundles/level/Ground.template", kGround},
                                 {"bundles/level/Ground.navmesh", R"({"geometry": "Ground", "cellSize": 0.5})"}},
                                "Level"));
        m_level = test::Find<AdventureLevelCtrl>("Level/Control");
        ASSERT_TRUE(m_level);
    }

    void LoadNode(int nodePos) {
        m_level->LoadNode("Hero", 100, SceneObject::Find("Level/Anchor")->GetTransform(), nodePos, false, true,
                          [this](int position, auto, auto) { m_loaded.push_back(position); });
    }

    static int Heroes() { return static_cast<int>(SceneObject::Find("Level/Events")->GetTransform()->ChildCount()); }

    Handle<AdventureLevelCtrl> m_level;
    std::vector<int> m_loaded;
};

// The doll waits for its model to be given back, and the model that arrives later must not show up.
TEST_F(AdventureTest, ANodeThatDiesWhileItsModelLoadsLeavesNothing) {
    LoadNode(1);
    ASSERT_FALSE(m_level->GetNodeModelObj(1)) << "the model is on its way";
    std::vector<int> dead;
    m_level->NodeDie(1, false, [&](int nodePos) { dead.push_back(nodePos); });
    EXPECT_THAT(dead, testing::ElementsAre(1));
    EXPECT_FALSE(m_level->GetNodeObj(1));

    test::FinishLoads();
    RunFor(1);
    EXPECT_EQ(Heroes(), 0);
    EXPECT_FALSE(SceneObject::Find("Body")) << "no model of the dead node is left standing";

    LoadNode(1);
    test::FinishLoads();
    Frames(2);
    EXPECT_TRUE(m_level->GetNodeModelObj(1)) << "the position can be used again";
}

TEST_F(AdventureTest, AMonsterCannotRunToAPlayerThatIsNotThere) {
    LoadNode(2);
    test::FinishLoads();
    bool isInStopRange = true;
    EXPECT_FALSE(m_level->NodeMonsterMoveToPlayer(9, isInStopRange)) << "an unknown node is only logged";
    EXPECT_FALSE(isInStopRange);
    EXPECT_THROW(m_level->NodeMonsterMoveToPlayer(2, isInStopRange), base::Error);
}

/// With the own player standing at the origin.
class AdventureWalkTest : public AdventureTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AdventureTest::SetUp());
        m_level->InitLevel();
        m_level->CreateOwnPlayer("Hero", 100, 7, "Me", {}, 0, false, false);
        test::FinishLoads();
        Frames(2);
    }

    Vector3 PlayerPosition() const { return m_level->PlayerMoveObj->GetTransform()->Position(); }
    static Vector3 CameraPosition() { return Camera::Main()->GetTransform()->Position(); }
    void Walk(Vector3 target) {
        m_level->LetOwnPlayerAutoGoTo(target, {});
        RunFor(6);
    }

    int m_arrivals = 0;
};

TEST_F(AdventureWalkTest, TheCameraFollowsAtItsDepthUntilALimitComesIntoView) {
    m_level->ResetCameraPos({});
    EXPECT_EQ(m_level->m_CameraAndPlayerOffset, m_level->m_CameraPosOffset);
    EXPECT_EQ(CameraPosition(), -m_level->m_CameraPosOffset);
    Walk({8, 0, 0});
    EXPECT_NEAR(CameraPosition().x, PlayerPosition().x + 2, 0.05);
    EXPECT_NEAR(CameraPosition().z, -17.88, 0.01);

    m_level->SetCameraPosRightLimitObj(SceneObject::Find("Level/Edge"));
    Walk({30, 0, 0});
    EXPECT_LT(CameraPosition().x, PlayerPosition().x - 5) << "held where the edge came into view";
    Walk({0, 0, 0});
    EXPECT_NEAR(CameraPosition().x, PlayerPosition().x + 2, 0.05) << "free again once it is out of view";
}

TEST_F(AdventureWalkTest, TapsReportEveryHitAndDragsAreNoTaps) {
    m_level->ResetCameraPos({});
    std::vector<std::string> tapped;
    m_level->SetTapCallbackFunc([&](Handle<SceneObject> object) { tapped.emplace_back(object->Name()); });
    std::vector<Vector2> drags;
    m_level->SetPanLeftCallbackFunc([&](Vector2 start) { drags.push_back(start); });

    RunFor(0.3);
    test::Tap(Camera::Main()->WorldToScreenPoint({4, 1, 0}).XY());
    EXPECT_THAT(tapped, testing::ElementsAre("Crate", "Floor"));
    tapped.clear();

    RunFor(0.3);
    test::Fling({300, 300}, {300, 310}, 2);
    EXPECT_TRUE(tapped.empty());
    EXPECT_THAT(drags, testing::Each(Vector2(300, 300)));
    EXPECT_FALSE(drags.empty());
}

TEST_F(AdventureWalkTest, ThePlayerAndThePet) {
    m_level->LetOwnPlayerAutoGoTo({1, 0, 0}, [this](Walker, Vector3, Handle<SceneObject>) { ++m_arrivals; });
    EXPECT_EQ(m_arrivals, 1) << "already within reach";

    m_level->CreatePet("Hero", 100, 8, {}, false);
    test::FinishLoads();
    Frames(2);
    ASSERT_TRUE(m_level->PlayerPetMoveObj);
    EXPECT_NEAR(Vector3::Distance(m_level->PlayerPetMoveObj->GetTransform()->Position(), {}), 3, 0.3);
    m_level->SetOwnPlayerShowState(false, false, true);
    EXPECT_FALSE(m_level->PlayerPetModelObj->ActiveSelf());
    EXPECT_TRUE(m_level->PlayerModelObj->ActiveSelf());

    m_level->SetOwnPlayerCustomPosRot({2, 0, 0}, Quaternion::Identity(), true);
    m_level->SetOwePlayerStopDistance(4);
    EXPECT_EQ(m_level->OffsetOfDesAndMaster, 1) << "ignored while the agent is off";
    m_level->SetOwnPlayerCustomPosRot({2, 0, 0}, Quaternion::Identity(), false);
    m_level->SetOwePlayerStopDistance(4);
    EXPECT_EQ(m_level->OffsetOfDesAndMaster, 4);
}

TEST_F(AdventureWalkTest, DelayedCallsAndRandomWalks) {
    int calls = 0;
    m_level->DelayCallLuaFunction(1, [&] { ++calls; });
    m_level->DelayCallLuaFunction(2, [&] { ++calls; });
    RunFor(1.5);
    EXPECT_EQ(calls, 1);

    Vector3 point;
    EXPECT_TRUE(m_level->RandomPoint({0, 0, 100}, 4, point));
    EXPECT_EQ(point, Vector3(0, 0, 100)) << "nothing walkable near";

    Lua(R"(walks = "" EventManager = {OnGlobalEvent = function(name, node) walks = walks .. name .. node .. " " end})");
    LoadNode(3);
    test::FinishLoads();
    Frames(2);
    m_level->LetNpcRandomWalk(3, {4, 0, 0}, 2);
    EXPECT_EQ(Eval("walks").ToString(), "") << "no point is far enough from the node";
    m_level->LetNpcRandomWalk(3, {4, 0, 0}, 8);
    EXPECT_EQ(Eval("walks").ToString(), "AdventureNpcRandomWalkTargetPos3 ");

    SceneObject::Find("Level/Control")->SetActive(false);
    RunFor(1);
    EXPECT_EQ(calls, 1) << "disabling the level drops what is pending";
}

TEST_F(AdventureWalkTest, NodesWalkUpToThePlayer) {
    LoadNode(4);
    test::FinishLoads();
    Frames(2);
    const auto first = m_level->GetNodeObj(4);
    LoadNode(4);
    test::FinishLoads();
    Frames(2);
    EXPECT_FALSE(first) << "replaced";
    EXPECT_EQ(m_level->GetNodeObj(4)->Name(), "Node_4_doll");

    bool isInStopRange = true;
    EXPECT_TRUE(m_level->NodeMonsterMoveToPlayer(4, isInStopRange));
    EXPECT_FALSE(isInStopRange);
    RunFor(3);
    EXPECT_LT(Vector3::Distance(m_level->GetNodeObj(4)->GetTransform()->Position(), PlayerPosition()), 2);
    EXPECT_FALSE(m_level->NodeMonsterMoveToPlayer(4, isInStopRange));
    EXPECT_TRUE(isInStopRange);

    m_level->SetAllNodeObjShowState(false, 9);
    EXPECT_FALSE(m_level->GetNodeModelObj(4)->ActiveSelf());
    m_level->SetAllNodeObjShowState(true, 4);
    EXPECT_FALSE(m_level->GetNodeModelObj(4)->ActiveSelf()) << "the one left out";
}

constexpr char kUnits[] = R"({"id": [50, 101, 102, 20000]})";

// The harness's buttons seek rows of the unit table whose ids lie in [101, 10000); its keys call the level's module.
using AdventureHarnessTest = test::GameTest;

TEST_F(AdventureHarnessTest, ButtonsAndKeysReachTheLevelsModule) {
    ASSERT_NO_FATAL_FAILURE(test::StartSceneScheduler({{"bundles/lua_config_normal/Unit.json", kUnits}}));
    Lua(R"(
        calls = ""
        local function note(...) calls = calls .. table.concat({...}, ",") .. " " end
        GL_AdventureLevelCtrl = {
            AdventureEnter = function(first, area, clone) note("enter", tostring(first), area, clone) end,
            ChangeScene = function(_, scene) note("scene", scene) end,
            Test = function() note("test") end,
            Test2 = function() note("test2") end,
            DebugLoadNode = function(id, canMove) note(id, tostring(canMove)) end,
        })");
    test::Spawn(R"({"components": [{"type": "AdventureSceneTest", "areaId": 3, "cloneId": 112}]})");
    Frames(3);

    const auto press = [](float x, float y) { test::Tap({x, static_cast<float>(Screen::Height()) - y}); };
    press(200, 100);  // PlayBossShow: row 0 is too low, so row 1
    press(400, 200);  // Next
    press(400, 200);  // Next onto 20000, which steps back
    press(200, 200);  // Pre
    press(200, 200);  // Pre onto 50, which steps forward
    for (const std::string key : {"Keypad2", "Keypad4", "Keypad5"}) test::PressKey(key);
    EXPECT_EQ(Eval("calls").ToString(),
              "enter,nil,3,112 101,true 102,true 102,true 101,true 101,true scene,2 test test2 ");
}

}  // namespace
}  // namespace rivod
