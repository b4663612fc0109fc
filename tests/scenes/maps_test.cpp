/*
 * Tests the isle scene, where named dolls walk along lists of points and a shared camera zoom is
 * borrowed, and the bounds computed from ground points. The fixture shows a minimal scene and
 * takes the control from its Instance. The walking tests compare a doll's position and the number
 * of end reports after enough time has passed.
 */
#include <gmock/gmock.h>

#include "characters/actor/anim_type.h"
#include "characters/camera/head_look_camera.h"
#include "scenes/maps/drag_camera.h"
#include "scenes/maps/isle_scene_control.h"
#include "support/near.h"
#include "support/scene_content.h"

namespace rivod {
namespace {

using namespace engine;

constexpr char kIsle[] = R"({"objects": [{"name": "Isle", "children": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 20, -10], "rotation": [60, 0, 0], "components": [{"type": "Camera"}]},
  {"name": "Control", "components": [{"type": "HeadLookCameraConfigObj", "m_Config": {}}, {"type": "HeadLookCamera"},
    {"type": "IsleOfConquestSceneControl", "dollRoot": "..", "walkSpeed": 10}]}]}]})";

class IsleTest : public test::GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::ShowOnlyScene({{"bundles/isle/Isle.scene", kIsle}}, "Isle"));
        m_isle = IsleOfConquestSceneControl::Instance();
        ASSERT_TRUE(m_isle);
    }

    // The doll is created below dollRoot, which the scene sets to Isle, and is named after the
    // player's id: player 5 is Isle/5_doll.
    static Vector3 NodeOf(const std::string& id) {
        return SceneObject::Find("Isle/" + id + "_doll")->GetTransform()->Position();
    }

    Handle<IsleOfConquestSceneControl> m_isle;
};

// A walk moves the node and reports its end, whether the model is still loading, has arrived, or never comes.
TEST_F(IsleTest, AWalkNeedsNoModel) {
    enum class Model { Loading, Arrived, Missing };
    for (const Model model : {Model::Loading, Model::Arrived, Model::Missing}) {
        SCOPED_TRACE(static_cast<int>(model));
        // Every round uses id 5 again, so the doll of the round before has to be gone, and a frame
        // has to pass, before the new one is made.
        m_isle->Clear();
        Frames();
        m_isle->CreatePlayer("5", model == Model::Missing ? "Nobody" : "Hero", 1, nullptr);
        // Left out for Loading, so that the walk begins while the model is still on its way.
        if (model != Model::Loading) test::FinishLoads();
        m_isle->PlayPlayerAnime(5, AnimType::WALK, true);

        int ends = 0;
        // A trailing number without its y and z is no point.
        m_isle->MovePlayer("5", {2, 0, 0, 2, 0, 4, 9}, [&] { ++ends; });
        RunFor(1.5);
        EXPECT_THAT(NodeOf("5"), test::Near(Vector3(2, 0, 4)));
        EXPECT_EQ(ends, 1);
        m_isle->PlayPlayerAnime(5, AnimType::NONE, false);
    }
}

TEST_F(IsleTest, ANewWalkStopsTheOldOneWhollyAndDropsItsReport) {
    m_isle->CreatePlayer("5", "Hero", 1, nullptr);
    test::FinishLoads();
    int first = 0, second = 0;
    m_isle->MovePlayer("5", {10, 0, 0}, [&] { ++first; });
    // Short enough to catch the first walk under way, so the second replaces a walk that is still
    // moving.
    RunFor(0.3);
    m_isle->MovePlayer("5", {0, 0, -2}, [&] { ++second; });
    RunFor(0.6);
    EXPECT_EQ(second, 1);
    // Time for the replaced walk to reach its goal and report, if any part of it were still alive.
    RunFor(1.5);
    EXPECT_THAT(NodeOf("5"), test::Near(Vector3(0, 0, -2))) << "the old walk's tween must not go on";
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A hidden island must give the other scenes their follow cameras' zoom back.
TEST_F(IsleTest, HoldsTheSharedZoomOnlyWhileShown) {
    const Handle<SceneObject> isle = SceneObject::Find("Isle");
    EXPECT_EQ(HeadLookCamera::Patch_DistancePect(), 0);
    isle->SetActive(false);
    const float before = HeadLookCamera::Patch_DistancePect();
    // The value is changed while the isle is hidden, and the second hiding must bring this one
    // back. The zoom therefore has to be saved at each showing, not once at the start.
    HeadLookCamera::SetPatch_DistancePect(before + 40);
    isle->SetActive(true);
    EXPECT_EQ(HeadLookCamera::Patch_DistancePect(), 0);
    isle->SetActive(false);
    EXPECT_EQ(HeadLookCamera::Patch_DistancePect(), before + 40);
}

// The numbers are pairs of x and z, with y taken as 0. From 1, 2, 5, -4, 9 come the points (1, 2)
// and (5, -4), so the box runs from (1, 0, -4) to (5, 0, 2) and the 9 is left over.
TEST(GroundBoundsTest, TakesWholePairsOnly) {
    struct Case {
        std::vector<float> points;
        std::optional<Bounds> bounds;
    };
    const auto spanning = Bounds::MinMax;
    const Case cases[] = {
        {{}, std::nullopt},
        {{7}, std::nullopt},
        {{1, 2}, spanning({1, 0, 2}, {1, 0, 2})},
        {{1, 2, 3}, spanning({1, 0, 2}, {1, 0, 2})},
        {{1, 2, 5, -4, 9}, spanning({1, 0, -4}, {5, 0, 2})},
    };
    for (const auto& [points, expected] : cases) {
        SCOPED_TRACE(points.size());
        const std::optional<Bounds> bounds = GroundBounds(points);
        // Has to hold before the comparison below: once both sides agree, a missing box ends the
        // case and expected can be dereferenced.
        ASSERT_EQ(bounds.has_value(), expected.has_value());
        if (!bounds) continue;
        EXPECT_THAT(bounds->Min(), test::Near(expected->Min()));
        EXPECT_THAT(bounds->Max(), test::Near(expected->Max()));
    }
}

}  // namespace
}  // namespace rivod
