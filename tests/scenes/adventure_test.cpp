#include <gmock/gmock.h>

#include "scenes/adventure/adventure_level_ctrl.h"
#include "support/interface.h"
#include "support/scene_content.h"

namespace rivod {
namespace {

using namespace engine;

constexpr char kLevel[] = R"({"objects": [{"name": "Level", "children": [
  {"name": "Floor", "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [40, 1, 10]}]},
  {"name": "Anchor", "position": [4, 0, 0]},
  {"name": "Players"}, {"name": "Events"},
  {"name": "Camera", "tag": "MainCamera", "position": [0, 5, -15], "components": [{"type": "Camera"}]},
  {"name": "Control", "components": [{"type": "AdventureLevelCtrl", "playerRoot": "../Players", "eventRoot": "../Events"}]}]}]})";

class AdventureTest : public test::GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::ShowOnlyScene({{"bundles/level/Level.scene", kLevel}}, "Level"));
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

}  // namespace
}  // namespace rivod
