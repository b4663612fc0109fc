/*
 * Checks how interface pieces are placed and filled: scaler matching, tips, proportional fitters,
 * world labels, curved columns, sliding rows, reused items, containers and drop-downs. Most
 * expected numbers are worked out from sizes given in the test's own scene text, so a change to
 * one needs a change to the other. A test builds its objects, changes them, runs the frames that
 * the component needs and then reads positions, script calls or the log, which is also where
 * misuse and overload are expected to show.
 */
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/grid_layout_group.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "ui/adaptation/rect_fitters.h"
#include "ui/adaptation/ui_screen_adapter.h"
#include "ui/adaptation/world_text.h"
#include "ui/controls/drop_down_helper.h"
#include "ui/layout/animation_curve_helper.h"
#include "ui/layout/item_container.h"
#include "ui/layout/prefab_helper.h"
#include "ui/layout/smooth_translate_sort.h"
#include "ui/root/ui_manager.h"
#include "widget_fixture.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::SceneObject;
using engine::Vector2;
using test::Near;
using testing::ElementsAre;

using LayoutTest = test::WidgetTest;

TEST_F(LayoutTest, ScalersFollowTheTighterSideAndTheirSearchesAreCappedInAFrame) {
    // Wider than the reference: the height is the tighter side.
    engine::Screen::SetNativeResolution(3000, 1500);
    const auto follower = [](Handle<engine::Transform> parent = nullptr) {
        const auto object = SceneObject::Create("Follower", parent);
        object->AddComponent<UpdateMatchWidthOrHeight>();
        return object;
    };
    const auto scalerOn = [](Handle<SceneObject> object) {
        const auto scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution({1334, 750});
        // Starting from 0 makes a later 1 proof that a follower has written it.
        scaler->SetMatchWidthOrHeight(0);
        return scaler;
    };
    // 36 more than one frame may serve, so a second frame is needed, and its remainder shows that
    // those put off are not forgotten.
    constexpr int kFollowers = UpdateMatchWidthOrHeight::kMostSearches + 36;
    std::vector<Handle<engine::CanvasScaler>> scalers;
    for (int i = 0; i < kFollowers; ++i) scalers.push_back(scalerOn(follower()));
    const auto followed = [&] {
        return std::ranges::count_if(scalers, [](const auto& scaler) { return scaler->MatchWidthOrHeight() == 1; });
    };
    Frames();
    EXPECT_EQ(followed(), UpdateMatchWidthOrHeight::kMostSearches);
    Frames();
    EXPECT_EQ(followed(), kFollowers);
    // The cap was reached in the first frame, and the message is logged once, not once for each
    // follower put off.
    EXPECT_EQ(m_log.Count("components look for their canvas scaler in one frame"), 1);

    // Found once it comes below, followed there, and let go of when it goes.
    const auto lone = follower();
    // This frame's search finds nothing. The scaler added next is found only if the follower tries
    // again.
    Frames();
    const auto child = SceneObject::Create("Child", lone->GetTransform());
    const auto late = scalerOn(child);
    Frames();
    EXPECT_EQ(late->MatchWidthOrHeight(), 1);
    // Set back to 0 before the child leaves: a follower that still held the scaler would write 1
    // again in the next frame.
    late->SetMatchWidthOrHeight(0);
    child->GetTransform()->SetParent(nullptr);
    Frames();
    EXPECT_EQ(late->MatchWidthOrHeight(), 0);
    engine::Destroy(child);
    Frames(2);
    EXPECT_EQ(m_log.Count("components look for their canvas scaler in one frame"), 1);
}

TEST_F(LayoutTest, ATipGoesToTheFirstSideWhereItFits) {
    // Twice the reference size, so in units the screen reaches 667 to either side of the middle
    // and 375 up and down.
    engine::Screen::SetNativeResolution(2668, 1500);
    const auto reference = Start<engine::RectTransform>(R"({"rect": {}})");
    const auto tip = Start<UIScreenAdapter>(
        R"({"name": "Tip", "rect": {"size": [200, 200]}, "components": [{"type": "UIScreenAdapter"}]})");
    // The tip is 200 by 200, so its centre keeps 100 from the edge it touches. In the first case
    // the reference ends at 50, which puts the tip at x = 50 + 100, and level tops put it at y =
    // 50 - 100. In the second, the right side would need 850 of 667, and level tops would give y =
    // -370; the tip is lifted until its lower edge is at -375, which makes -275.
    const struct {
        Vector2 position, size, expected;
    } cases[] = {
        {{0, 0}, {100, 100}, {150, -50}},        // to the right, tops level
        {{600, -320}, {100, 100}, {450, -275}},  // to the left, and lifted onto the screen
        {{0, 0}, {1200, 100}, {0, 150}},         // above
        {{0, 300}, {1200, 100}, {0, 150}},       // below
        {{0, 0}, {1200, 700}, {7, 7}},           // nowhere
    };
    for (const auto& [position, size, expected] : cases) {
        reference->SetAnchoredPosition(position);
        reference->SetSizeDelta(size);
        // A known start that matches none of the other answers, so the last case shows that a tip
        // which fits nowhere is left where it was.
        RectOf("Tip")->SetAnchoredPosition({7, 7});
        tip->AdaptScreen(*reference->Object());
        EXPECT_THAT(RectOf("Tip")->LocalPosition(), Near(expected.XYZ(), 0.01f));
    }
    // An adapter made on its own has no root to measure against. It logs this and returns, and it
    // is the one error of the whole test.
    Make<UIScreenAdapter>()->AdaptScreen(*reference->Object());
    EXPECT_THAT(m_log.Errors(), ElementsAre("root is null"));
}

TEST_F(LayoutTest, FittersKeepProportionsThereAndBack) {
    const auto frame = Start<engine::RectTransform>(R"({"rect": {"size": [600, 100]},
        "components": [{"type": "AdjustRotateUIObj", "horObjs": [{"uiRt": "Across"}], "verObjs": [{"uiRt": "Up"}]}],
        "children": [{"name": "Across", "rect": {"size": [10, 200]}}, {"name": "Up", "rect": {"size": [50, 10]}},
            {"name": "Picture", "rect": {"size": [320, 1]}, "components": [{"type": "RectFixedScale", "StandSize": [16, 9]}]}]})");
    // The width is kept and the height follows from 16 to 9: 320 * 9 / 16 = 180, in place of the 1
    // given.
    EXPECT_EQ(RectOf("Picture")->Size(), Vector2(320, 180));
    const auto piecesAt = [&](Vector2 size) {
        frame->SetSizeDelta(size);
        Frames();
        // Two separate sizes packed into one vector, so that Near can compare both: the height of
        // Across and the width of Up.
        return engine::Vector3(RectOf("Across")->Size().y, RectOf("Up")->Size().x, 0);
    };
    // Across follows the frame's width, 200 * 900 / 600 = 300. Up follows its height alone, and at
    // 200 instead of 100 it doubles from 50 to 100. The second line checks that going back
    // restores the size without drift.
    EXPECT_THAT(piecesAt({900, 100}), Near({300, 50, 0}));
    EXPECT_THAT(piecesAt({600, 100}), Near({200, 50, 0}));
    EXPECT_THAT(piecesAt({600, 200}), Near({200, 100, 0}));
    // A width of zero leaves no proportion to scale by. Passing through it and back must not log
    // an error.
    piecesAt({0, 200});
    piecesAt({600, 200});
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(LayoutTest, AWorldLabelStaysOverItsTarget) {
    const auto camera =
        test::Spawn(R"({"tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})");
    const auto label = Start<UI_WorldText_Update>(
        R"({"name": "Label", "rect": {}, "components": [{"type": "UI_WorldText_Update", "offset": [0, 0.5, 0]}]})");
    label->target = test::Spawn(R"({"position": [3, 1, 2]})");
    Frames();
    const Vector2 seen = camera->GetComponent<engine::Camera>()->WorldToScreenPoint({3, 1, 2}).XY();
    // The expected point adds the offset after the projection, where 0.5 counts as 50 pixels.
    EXPECT_THAT(test::PointOf("Label").XYZ(), Near((seen + Vector2(0, 50)).XYZ(), 0.05f));
}

TEST_F(LayoutTest, ACurveColumnIsSpreadByItsLengthAndBentByDistance) {
    const auto middle = test::Show("{}");
    const struct {
        int screenWidth, count;
        float top, step, shift;
    } cases[] = {{1334, 0},
                 {1334, 2, 0.95f, 1.2f, 1.7f},
                 {1334, 5, 2.95f, 1.2f, 1.7f},
                 {1334, 8, 3.95f, 1.2f, 1.7f},
                 {1000, 8, 2.95f, 1.15f, 1.5f}};
    for (const auto& [screenWidth, count, top, step, shift] : cases) {
        engine::Screen::SetNativeResolution(screenWidth, 750);
        const auto column = Start<AnimationCurveHelper>(
            R"({"components": [{"type": "AnimationCurveHelper", "positionCurve": [[0, 0], [1, 2]]}], "children": [{"active": false}]})");
        for (int i = 0; i < count; ++i) test::Spawn(R"({"rect": {}})", column->GetTransform());
        column->SetAnimationCurveData(*middle);
        Frames(2);
        for (int i = 0; i < count; ++i) {
            // With five items the first is at y = 2.95, its nearness is 1 - 0.59 = 0.41, and x is
            // 0.168 - 1.7 = -1.532. The third, at 0.55, comes to -0.908, so the column bulges at
            // the middle. The cap matters for the last of eight on the narrow screen: y = 2.95 -
            // 8.05 = -5.1 is beyond 5, and its nearness is 0.
            const float y = top - step * static_cast<float>(i), nearness = 1 - std::min(std::abs(y) / 5, 1.f);
            EXPECT_THAT(column->GetTransform()->Child(i + 1)->Position(), Near({nearness * nearness - shift, y, 0}));
        }
    }
}

TEST_F(LayoutTest, ARowSortsItsActiveChildrenAndDropsAnOlderSlide) {
    const auto row = Start<SmoothTranslateSortObj>(R"({"rect": {}, "components": [{"type": "SmoothTranslateSortObj"}],
        "children": [{"name": "A", "rect": {}}, {"active": false, "rect": {}}, {"name": "B", "rect": {}}]})");
    row->SmoothTranslateSort(false);
    Frames(3);
    // After three frames B is about half way to its place at -492, so that slide is still under
    // way when the next sort is asked for.
    EXPECT_NEAR(RectOf("B")->LocalPosition().x, -492 / 2, 1);
    RectOf("A")->Object()->SetActive(false);
    row->SmoothTranslateSort(true);
    RunFor(0.2);
    // With A hidden, B takes the first place, at -640. Were the older slide still running, it
    // would pull B towards -492.
    EXPECT_THAT(RectOf("B")->LocalPosition(), Near({-640, 0, 0}));
}

TEST_F(LayoutTest, PrefabHelperReusesMakesAndHidesItems) {
    const auto helper = Start<PrefabHelper>(R"({"rect": {}, "children": [{"name": "Item", "rect": {}},
        {"name": "Grid", "rect": {}, "components": [{"type": "GridLayoutGroup", "spacing": [10, 0]},
            {"type": "PrefabHelper", "prefabObj": "../Item", "hasGrid": true}],
         "children": [{"active": false, "rect": {}}, {"active": false, "rect": {}}]}]})");
    helper->onInitializeItemLua =
        Eval("function(_, index, kind) calls = (calls or '') .. index .. ':' .. kind .. ' ' end").AsFunction();
    // The search takes in the grid itself, hence the 1 taken off, and leaves out inactive items.
    const auto shown = [&] { return helper->GetComponentsInChildren<engine::RectTransform>().size() - 1; };
    // Two hidden children are there to be reused, so one more item has to be made.
    helper->CheckAndCreateObjs(3, 7);
    EXPECT_EQ(shown(), 3u);
    // Three cells of 100 and two gaps of 10 make 320.
    EXPECT_EQ(RectOf("Grid")->Size(), Vector2(320, 100));
    helper->CheckAndCreateObjs(1, 8);
    EXPECT_EQ(shown(), 1u);
    // There is no item at -1 or 3, so those are passed over without a call. Item 2 is hidden by
    // now but still exists, and the script is called for it.
    for (const int index : {-1, 2, 3}) helper->UpdateItem(index);
    Lua("same(calls, '0:7 1:7 2:7 0:8 2:8 ')");
    // A huge count is refused with an error instead of being built.
    EXPECT_THROW(helper->CheckAndCreateObjs(1 << 30), base::Error);
}

TEST_F(LayoutTest, AContainerPutsItsContentBetweenBackgroundAndMark) {
    const auto container = Start<UI_Item_Container>(R"({"rect": {}, "children": [{"name": "Tick"}, {"name": "Back"},
        {"name": "Box", "components": [{"type": "UI_Item_Container", "BottomImage": "../Back", "TopMarkImage": "../Tick"}]}]})");
    const auto icon = Make<engine::Image>();
    container->setContent(icon->Object());
    // The sprite is set after setContent, so the comparison below looks at the content as
    // changeContent leaves it.
    icon->SetSprite(std::make_shared<engine::Sprite>(std::make_shared<engine::Texture2D>(1, 1)));
    container->changeContent(icon->Object());
    for (const auto child : container->GetTransform()->Children()) m_calls.push_back(child->Name());
    // Later siblings are drawn over earlier ones, so this order puts the mark on top.
    EXPECT_THAT(m_calls, ElementsAre("Panel", "content", "mark"));
    EXPECT_EQ(test::Find<engine::Image>("Box/content")->GetSprite(), icon->GetSprite());
    // The mark was just listed as a child, so Find misses it because it is inactive until the item
    // is chosen.
    EXPECT_FALSE(SceneObject::Find("mark"));
    container->onChoosed();
    EXPECT_TRUE(SceneObject::Find("mark"));
}

TEST_F(LayoutTest, ASecondDropDownFillAppends) {
    const auto helper =
        Start<DropDownHelper>(R"({"rect": {}, "components": [{"type": "Dropdown"}, {"type": "DropDownHelper"}]})");
    helper->OnOptionsChanged = Eval("function(index) chosen = index end").AsFunction();
    // The second fill opens with the same flags as the first, and that must not clear the options
    // already there.
    for (int fill = 0; fill < 2; ++fill) {
        helper->AddOption("A", true, false);
        helper->AddOption("B", false, true);
    }
    EXPECT_THAT(helper->GetComponent<engine::Dropdown>()->Options(), ElementsAre("A", "B", "A", "B"));
    // Index 3 is the second B, counted from 0, and the script gets that number without a shift to
    // Lua's count from 1.
    helper->SetValue(3);
    Lua("same(chosen, 3)");
}

}  // namespace
}  // namespace rivod
