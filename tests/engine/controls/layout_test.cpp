/*
 * Builds layout groups from JSON, lets them arrange their children, and compares the resulting
 * rectangles with values worked out by hand. The first test reads positions right after the
 * objects are added, while the second lets a frame pass after each change before it reads the
 * height that a fitter gave the list.
 */
#include "controls_fixture.h"
#include "engine/canvas/graphics/text.h"
#include "engine/canvas/layout/layout_element.h"

namespace rivod::engine {
namespace {

using namespace test;

class LayoutTest : public ControlsFixture {
protected:
    /// The active children as "left,top widthxheight", from the parent's upper left corner.
    static std::string Places(Handle<SceneObject> group) {
        const Rect outer = group->GetComponent<RectTransform>()->LocalRect();
        std::string places;
        for (const Handle<Transform> child : group->GetTransform()->Children()) {
            if (!child->Object()->ActiveSelf()) continue;
            const Rect rect = child.As<RectTransform>()->LocalRect();
            // A local rectangle is measured from its object's own pivot, so the child's position
            // is added to get its corner in the parent's space. Y points up there, hence the
            // subtraction below: a parent's top at 50 and a corner at 10 give 40.
            const Vector2 corner = child->LocalPosition().XY() + Vector2(rect.XMin(), rect.YMax());
            places +=
                base::Format("{0},{1} {2}x{3}; ", RoundToInt(corner.x - outer.XMin()),
                             RoundToInt(outer.YMax() - corner.y), RoundToInt(rect.width), RoundToInt(rect.height));
        }
        return places;
    }
};

TEST_F(LayoutTest, GroupsPlaceTheirChildren) {
    // The inactive child must take neither a place nor spacing, so three results are expected. The
    // last child has no LayoutElement and gets size 0 wherever a group controls that axis.
    const std::string children = R"("children": [
        {"rect": {"size": [40, 20]}, "components": [{"type": "LayoutElement", "min": [10, 0], "preferred": [110, 30]}]},
        {"rect": {}, "active": false},
        {"rect": {"size": [60, 40]}, "components": [{"type": "LayoutElement", "preferred": [100, 50], "flexible": [1, 0]}]},
        {"rect": {"size": [20, 20]}}])";
    // Row 1: 40 + 60 + 20 and two gaps of 10 make 140, which ends at 295 and so starts at 155. Row
    // 2: preferred widths use 210 of 300, and the flexible child takes the other 90. Row 3: 110
    // lies halfway between the minimum sum 10 and the preferred sum 210, so the widths are 60 and
    // 50.
    const std::tuple<int, std::string, std::string_view> cases[] = {
        {300, R"("HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleRight", "padding": {"right": 5})",
         "155,40 40x20; 205,30 60x40; 275,40 20x20; "},
        {300, R"("HorizontalLayoutGroup", "childControlWidth": true)", "0,0 110x20; 110,0 190x40; 300,0 0x20; "},
        {110, R"("HorizontalLayoutGroup", "childControlWidth": true)", "0,0 60x20; 60,0 50x40; 110,0 0x20; "},
        {300, R"("VerticalLayoutGroup", "childControlWidth": true, "childControlHeight": true, "padding": {"top": 4})",
         "0,4 110x30; 0,34 300x50; 0,84 0x0; "},
        {210, R"("GridLayoutGroup", "cellSize": [100, 30], "spacing": [10, 5])",
         "0,0 100x30; 110,0 100x30; 0,35 100x30; "},
        {50, R"("GridLayoutGroup", "cellSize": [100, 30], "startCorner": "LowerLeft")",
         "0,60 100x30; 0,30 100x30; 0,0 100x30; "},
        {300, R"("GridLayoutGroup", "cellSize": [50, 50], "startAxis": "Vertical", "childAlignment": "UpperCenter")",
         "100,0 50x50; 100,50 50x50; 150,0 50x50; "},
        {300, R"("GridLayoutGroup", "cellSize": [50, 50], "constraint": "FixedRowCount", "constraintCount": 0)",
         "0,0 50x50; 50,0 50x50; 100,0 50x50; "},
    };
    // For the grids, (210 + 10) / (100 + 10) gives two columns, a width of 50 still gives one
    // column, and a constraint count of 0 acts as one row.
    for (const auto& [width, group, expected] : cases) {
        const auto object = Add(R"({"rect": {"size": [)" + std::to_string(width) +
                                R"(, 100]}, "components": [{"type": )" + group + "}], " + children + "}");
        EXPECT_EQ(Places(object), expected) << group;
    }
}

TEST_F(LayoutTest, AFitterFollowsWrappedTextAndChildrenThatComeAndGo) {
    const auto list = Add(R"({"rect": {"size": [100, 0]}, "components": [
        {"type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": true, "childControlHeight": true},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], "children": [
        {"name": "Text", "rect": {}, "components": [{"type": "Text", "fontSize": 20, "text": "一"}]},
        {"name": "Box", "rect": {}, "components": [{"type": "LayoutElement", "preferred": [-1, 50]}]}]})");
    const auto heightNextFrame = [&] {
        Frames();
        return list->GetComponent<RectTransform>()->Size().y;
    };
    const float line = Find<Text>("Text")->PreferredHeight();
    // The box's 50 and one gap of 10 make the 60 beside the text's line.
    EXPECT_FLOAT_EQ(heightNextFrame(), line + 60);

    Find<Text>("Text")->SetText("一二三四五六七八九十甲");
    // Five characters of 20 fit into 100, so eleven wrap into three lines.
    EXPECT_NEAR(heightNextFrame(), 3 * line + 60, 2);
    Destroy(SceneObject::Find("Text"));
    // Destroy takes effect at the end of a frame, so one must pass before the frame that is
    // measured.
    Frames();
    EXPECT_FLOAT_EQ(heightNextFrame(), 50);
    const auto copy = Instantiate(SceneObject::Find("Box"), list->GetTransform());
    // Two boxes of 50 and one gap of 10.
    EXPECT_FLOAT_EQ(heightNextFrame(), 110);
    copy->SetActive(false);
    EXPECT_FLOAT_EQ(heightNextFrame(), 50);
    Find<LayoutElement>("Box")->SetIgnoreLayout(true);
    EXPECT_FLOAT_EQ(heightNextFrame(), 0);
}

}  // namespace
}  // namespace rivod::engine
