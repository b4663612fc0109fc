/*
 * Tests the adventure level in a small scene and its debug harness through taps and keys. The
 * first fixture shows the scene, finds the level control and loads nodes at an anchor; models
 * arrive only when FinishLoads runs, so a test can act while one is still on its way. The harness
 * test replaces the level's Lua module with a recorder and compares the whole sequence of calls.
 */
#include <gmock/gmock.h>

#include "engine/platform/screen.h"
#include "scenes/adventure/adventure_level_ctrl.h"
#include "scenes/adventure/adventure_scene_test.h"
#include "support/content.h"
#include "support/interface.h"
#include "support/scene_content.h"

namespace rivod {
namespace {

using namespace engine;

// The control finds its roots by paths relative to itself, so Players and Events must stay its
// siblings under these names.
constexpr char kLevel[] = R"({"objects": [{"name": "Level", "children": [
  {"name": "Floor", "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [40, 1, 10]}]},
  {"name": "Anchor", "position": [4, 0, 0]},
  {"name": "Players"}, {"name": "Events"},
  {"name": "Camera", "tag": "MainCamera", "position": [0, 5, -15], "components": [{"type": "Camera"}]},
  {"name": "Control", "components": [{"type": "AdventureLevelCtrl", "playerRoot": "../Players", "eventRoot": "../Events"}]}]}]})";

class AdventureTest : public test::GameTest {
protected:
    // A fatal failure inside a helper leaves only that helper; the wrapper ends SetUp as well,
    // before the level is looked up.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::ShowOnlyScene({{"bundles/level/Level.scene", kLevel}}, "Level"));
        m_level = test::Find<AdventureLevelCtrl>("Level/Control");
        ASSERT_TRUE(m_level);
    }

    void LoadNode(int nodePos) {
        m_level->LoadNode("Hero", 100, SceneObject::Find("Level/Anchor")->GetTransform(), nodePos, false, true,
                          [this](int position, auto, auto) { m_loaded.push_back(position); });
    }

    // Counts the children of the event root, where loaded nodes hang, so 0 means that nothing is
    // left of them.
    static int Heroes() { return static_cast<int>(SceneObject::Find("Level/Events")->GetTransform()->ChildCount()); }

    Handle<AdventureLevelCtrl> m_level;
    std::vector<int> m_loaded;
};

// The doll waits for its model to be given back, and the model that arrives later must not show up.
TEST_F(AdventureTest, ANodeThatDiesWhileItsModelLoadsLeavesNothing) {
    LoadNode(1);
    ASSERT_FALSE(m_level->GetNodeModelObj(1)) << "the model is on its way";
    std::vector<int> dead;
    // The death is reported inside the call, with the model still on its way, and the node is gone
    // at once.
    m_level->NodeDie(1, false, [&](int nodePos) { dead.push_back(nodePos); });
    EXPECT_THAT(dead, testing::ElementsAre(1));
    EXPECT_FALSE(m_level->GetNodeObj(1));

    // Only now does the late model arrive. The second that follows gives it time to show up if it
    // were going to.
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
    // Starts as true to prove that the call itself writes false.
    bool isInStopRange = true;
    EXPECT_FALSE(m_level->NodeMonsterMoveToPlayer(9, isInStopRange)) << "an unknown node is only logged";
    EXPECT_FALSE(isInStopRange);
    // Node 2 exists but no player was loaded, which throws, whereas the unknown node 9 just
    // returns false.
    EXPECT_THROW(m_level->NodeMonsterMoveToPlayer(2, isInStopRange), base::Error);
}

// The first and last ids lie outside the range on either side, so both directions of the search
// have to turn back.
constexpr char kUnits[] = R"({"id": [50, 101, 102, 20000]})";

// The harness's buttons seek rows of the unit table whose ids lie in [101, 10000); its keys call the level's module.
using AdventureHarnessTest = test::GameTest;

TEST_F(AdventureHarnessTest, ButtonsAndKeysReachTheLevelsModule) {
    ASSERT_NO_FATAL_FAILURE(test::StartSceneScheduler({{"bundles/lua_config_normal/Unit.json", kUnits}}));
    // The recorder must be in place before the harness is spawned, because the harness enters the
    // level by itself: "enter" comes first in the record, with area 3 and clone 112.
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

    // The coordinates are given from the top edge, while Tap counts from the bottom, hence the
    // flip by the screen's height.
    const auto press = [](float x, float y) { test::Tap({x, static_cast<float>(Screen::Height()) - y}); };
    press(200, 100);  // PlayBossShow: row 0 is too low, so row 1
    press(400, 200);  // Next
    press(400, 200);  // Next onto 20000, which steps back
    press(200, 200);  // Pre
    press(200, 200);  // Pre onto 50, which steps forward
    for (const std::string key : {"Keypad2", "Keypad4", "Keypad5"}) test::PressKey(key);
    // The five button presses load 101, 102, 102, 101 and 101: a step onto 20000 or 50 repeats the
    // neighbour in range. The three keys then add scene 2, test and test2.
    EXPECT_EQ(Eval("calls").ToString(),
              "enter,nil,3,112 101,true 102,true 102,true 101,true 101,true scene,2 test test2 ");
}

}  // namespace
}  // namespace rivod
