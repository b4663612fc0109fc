/*
 * Drives buttons, toggles, sliders, dropdowns and scroll views through simulated touches, keys and
 * the wheel. Each test spawns a control from JSON, which also lays it out, because pointer
 * positions are taken from the finished rectangles. Listeners append to a local record that is
 * compared as a whole, so a missing, repeated or misplaced notification fails along with a wrong
 * value. The scroll tests share one view whose 1000 units of content in a 200 unit window leave a
 * travel of 800.
 */
#include "controls_fixture.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/controls/scrollbar.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/text.h"

namespace rivod::engine {
namespace {

using namespace test;
using testing::ElementsAre;
using ControlsTest = ControlsFixture;

TEST_F(ControlsTest, AButtonTintsSelectsAndClicksOnlyWhileUsable) {
    const auto object = Add(R"({"name": "Ok", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]})");
    const auto button = object->GetComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Press(PointOf("Ok"));
    // Tints fade over time, so the colour is read after the fade has had time to finish.
    RunFor(0.2);
    EXPECT_EQ(button->TargetGraphic()->Tint(), button->Colors().pressed);
    Release(PointOf("Ok"));
    RunFor(0.2);
    EXPECT_EQ(button->TargetGraphic()->Tint(), Color::White());
    EXPECT_EQ(EventSystem::Current()->Selected(), object);
    // The release left the button selected, which is why the key reaches it. The tap and the key
    // make two clicks.
    PressKey("Return");
    EXPECT_EQ(clicks, 2);
    Tap(Vector2(5, 5));
    EXPECT_FALSE(EventSystem::Current()->Selected());

    // The group sits on the canvas, above the button, and still disables it: the count stays at
    // two and the tint changes without any call on the button itself.
    m_canvas->Object()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap("Ok");
    RunFor(0.2);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->TargetGraphic()->Tint(), button->Colors().disabled);
}

TEST_F(ControlsTest, AGroupKeepsExactlyOneToggleOn) {
    Add(R"({"name": "Tabs", "rect": {}, "components": [{"type": "ToggleGroup"}], "children": [
        {"name": "A", "rect": {"position": [-200, 0]}, "components": [{"type": "Image"}, {"type": "Toggle", "group": "..", "isOn": true}]},
        {"name": "B", "rect": {}, "components": [{"type": "Image"}, {"type": "Toggle", "group": ".."}]},
        {"name": "C", "rect": {"position": [200, 0]}, "components": [{"type": "Image"}, {"type": "Toggle", "group": ".."}]}]})");
    std::string changes;
    // The name is captured by value because the loop variable is gone by the time the listener
    // runs.
    for (const std::string name : {"A", "B", "C"}) {
        Find<Toggle>(name)->onValueChanged.AddListener(
            [&changes, name](bool on) { changes += name + (on ? "+" : "-"); });
    }
    Tap("B");
    Tap("B");
    Find<Toggle>("C")->SetIsOn(true);
    Find<Toggle>("C")->SetIsOn(true);
    // The toggle that was on goes off before the new one reports. The second tap on B is silent
    // since the group refuses to have none on, and so is setting C to the state it already has.
    EXPECT_EQ(changes, "A-B+B-C+");

    // A locked tab that sends the player back.
    Find<Toggle>("A")->onValueChanged.AddListener([](bool on) {
        // This runs while the group is still switching to A, so the change to C is nested in it.
        // The inner change must win, with one toggle left on.
        if (on) Find<Toggle>("C")->SetIsOn(true);
    });
    Tap("A");
    EXPECT_TRUE(!Find<Toggle>("A")->IsOn() && Find<Toggle>("C")->IsOn());

    Find<ToggleGroup>("Tabs")->SetAllowSwitchOff(true);
    // Once switching off is allowed, a tap on the active toggle leaves the group without one.
    Tap("C");
    EXPECT_FALSE(Find<ToggleGroup>("Tabs")->ActiveToggle());
}

TEST_F(ControlsTest, ASliderJumpsToAPressAndIsDraggedByItsHandleWithoutAJump) {
    Add(R"({"name": "Slider", "rect": {"size": [40, 400]}, "components": [{"type": "Image"},
        {"type": "Slider", "direction": "TopToBottom", "handleRect": "Handle", "fillRect": "Fill", "maxValue": 100, "wholeNumbers": true}],
        "children": [{"name": "Fill", "rect": {"size": [0, 0]}}, {"name": "Handle", "rect": {"size": [0, 40]}}]})");
    const auto slider = Find<Slider>("Slider");
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float value) { values.push_back(value); });

    // Three quarters of the way up is one quarter from the top, and values grow downwards here, so
    // the press gives 25. The fill then covers a quarter of 400, which is 100.
    Tap(PointOf("Slider", {0.5f, 0.75f}));
    EXPECT_FLOAT_EQ(Find<RectTransform>("Fill")->Size().y, 100);
    // The grip is 16 units above the handle's centre. Four units down is one hundredth of 400, so
    // 25 becomes 26. Without keeping the grip's offset the same drag would give 22.
    const Vector2 grip = PointOf("Handle", {0.5f, 0.9f});
    Fling(grip, grip - Vector2(0, 4), 1);
    // Dragging far past the lower end stops at the maximum of 100.
    Fling(PointOf("Handle"), {600, 0}, 1);
    // Lowering the maximum pulls the value down to 50 and reports it. The 70 that follows is
    // limited to the same 50, so it makes no further entry.
    slider->SetMaxValue(50);
    slider->SetValue(70);
    slider->SetValue(std::nanf(""));
    EXPECT_THAT(values, ElementsAre(25, 26, 100, 50)) << "a value that is not a number is refused";
}

TEST_F(ControlsTest, ADropdownOpensOverEverythingAndStaysOnTheScreen) {
    Add(R"({"name": "Drop", "rect": {"anchor": "bottom", "size": [200, 40]}, "components": [{"type": "Image"},
        {"type": "Dropdown", "listTemplate": "List", "captionText": "Caption", "itemText": "List/Item/Text", "options": ["a", "b"]}],
        "children": [{"name": "Caption", "rect": {}, "components": [{"type": "Text", "raycastTarget": false}]},
          {"name": "List", "rect": {"anchor": "stretch-bottom", "pivot": [0.5, 1], "size": [0, 300]}, "children": [
            {"name": "Item", "rect": {"size": [200, 30]}, "components": [{"type": "Toggle"}], "children": [
              {"name": "Text", "rect": {"anchor": "stretch"}, "components": [{"type": "Text"}]}]}]}]})");
    // Added after the dropdown, so it lies over anything in the dropdown's own place in the tree.
    // Tapping an item can only work if the opened list is lifted above it.
    Add(R"({"name": "Cover", "rect": {"anchor": "stretch", "inset": [0, 40, 0, 0]}, "components": [{"type": "Image"}]})");
    const auto dropdown = Find<Dropdown>("Drop");
    std::vector<int> values;
    dropdown->onValueChanged.AddListener([&](int value) { values.push_back(value); });
    dropdown->AddOptions({"c"});

    Tap("Drop");
    // The template hangs below a control already at the bottom of the screen, so the list opens
    // upwards from 40. It shrinks to three rows of 30, which puts the last row at 40 to 70 with
    // its centre at 55.
    EXPECT_NEAR(PointOf("Item 2").y, 55, 0.1);
    Tap("Item 2");
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(Find<Text>("Caption")->GetText(), "c");

    Tap("Drop");
    // A tap outside the list closes it without changing the value.
    Tap(Vector2(20, 700));
    EXPECT_FALSE(dropdown->IsOpen());
    Tap("Drop");
    PressKey("Escape");
    EXPECT_FALSE(dropdown->IsOpen());
    // Indices are limited to the options: 99 becomes 2, already chosen and therefore silent, and
    // -1 becomes 0, which is reported.
    dropdown->SetValue(99);
    dropdown->SetValue(-1);
    EXPECT_THAT(values, ElementsAre(2, 0));

    Tap("Drop");
    // Destroyed with its list open, the dropdown must not leave the object named Blocker behind.
    Destroy(dropdown->Object());
    Frames(2);
    EXPECT_FALSE(SceneObject::Find("Blocker"));
}

class ScrollTest : public ControlsFixture {
protected:
    ScrollTest() {
        Add(R"({"name": "View", "rect": {"size": [200, 200]}, "components": [{"type": "Image"},
            {"type": "ScrollRect", "content": "Content", "horizontal": false, "verticalScrollbar": "Bar", "autoHideScrollbars": true}],
            "children": [{"name": "Content", "rect": {"anchor": "stretch-top", "size": [0, 1000]}},
              {"name": "Bar", "rect": {"position": [300, 0], "size": [20, 200]},
               "components": [{"type": "Image"}, {"type": "Scrollbar", "direction": "BottomToTop", "handleRect": "Handle"}],
               "children": [{"name": "Handle", "rect": {"size": [0, 0]}}]}]})");
        m_scroll = Find<ScrollRect>("View");
        // Read after Add has laid the view out; before that the rectangle would not have its final
        // place.
        m_middle = PointOf("View");
    }

    // The content hangs from the top, so 0 shows its beginning and 800 its end, and a finger
    // moving up makes the value grow.
    float Offset() const { return m_scroll->Content()->AnchoredPosition().y; }

    Handle<ScrollRect> m_scroll;
    Vector2 m_middle;
};

TEST_F(ScrollTest, FollowsTheFingerAlongItsAxisThenGlidesToRest) {
    // The step that passes the threshold only begins the drag.
    Drag(m_middle, m_middle + Vector2(50, 100));
    RunFor(1);
    // The finger moves 100 in ten steps, and the first step of 10 is spent on starting the drag,
    // so 90 remain. The sideways part is dropped because horizontal scrolling is off.
    EXPECT_NEAR(Offset(), 90, 0.1);
    EXPECT_EQ(m_scroll->Content()->AnchoredPosition().x, 0);

    Fling(m_middle, m_middle + Vector2(0, 100));
    RunFor(5);
    // From 90 the finger itself can add at most 100, so anything beyond 190 comes from gliding.
    EXPECT_GT(Offset(), 300);
    EXPECT_EQ(m_scroll->Velocity(), Vector2());

    Fling(m_middle, m_middle - Vector2(0, 60));
    Tap(m_middle);
    const float caught = Offset();
    RunFor(1);
    EXPECT_EQ(Offset(), caught) << "a press stops the glide";
}

TEST_F(ScrollTest, AnElasticPullIsResistedAndSpringsBackButAClampedOneNeverLeaves) {
    PressAndMove(m_middle, m_middle - Vector2(0, 300));
    // The content is already at its top, so a pull of 300 stretches it by far less. The normalized
    // position goes above 1, while the scrollbar's value stays at its limit.
    EXPECT_THAT(Offset(), testing::AllOf(testing::Lt(-50), testing::Gt(-150)));
    EXPECT_GT(m_scroll->VerticalNormalizedPosition(), 1);
    EXPECT_EQ(m_scroll->VerticalScrollbar()->Value(), 1);
    MoveTo(m_middle + Vector2(0, 10));
    // The drag started after its first step, 30 below the middle, so 10 above the middle is 40
    // from there. The offset is worked out from that start, and the earlier resistance leaves no
    // trace.
    EXPECT_NEAR(Offset(), 40, 0.1) << "the content is under the finger again";
    MoveTo(m_middle - Vector2(0, 300));
    Release(m_middle - Vector2(0, 300));
    RunFor(2);
    EXPECT_NEAR(Offset(), 0, 0.001);
    EXPECT_EQ(m_scroll->Velocity(), Vector2());

    m_scroll->SetMovementType(MovementType::Clamped);
    // Enough speed to pass the end within one frame; a clamped view must stop exactly at 1000 -
    // 200 = 800.
    m_scroll->SetVelocity({0, 100000});
    Frames();
    EXPECT_NEAR(Offset(), 800, 0.001);
    EXPECT_EQ(m_scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, ReportsEveryMoveOrResizeOnceInTheLateUpdate) {
    std::vector<float> reported;
    m_scroll->onValueChanged.AddListener([&](Vector2 position) { reported.push_back(position.y); });
    m_scroll->Content()->SetAnchoredPosition({0, 400});
    // Setting the position reports nothing by itself. The report comes with the frames, and three
    // of them produce just one.
    EXPECT_TRUE(reported.empty());
    Frames(3);
    // The position is still 400 but the travel grows from 800 to 1600, so the normalized value
    // goes from 1 - 400 / 800 = 0.5 to 1 - 400 / 1600 = 0.75. A resize thus counts as a move.
    m_scroll->Content()->SetSizeDelta({0, 1800});
    Frames(3);
    m_scroll->SetVerticalNormalizedPosition(0);
    // Refused, so the zero set just before is what gets reported.
    m_scroll->SetVerticalNormalizedPosition(std::nanf(""));
    Frames(3);
    // Opening and closing animations scale the whole panel.
    m_scroll->GetTransform()->SetLocalScale({});
    Frames(3);
    EXPECT_THAT(reported, ElementsAre(0.5f, 0.75f, 0));
}

TEST_F(ScrollTest, TheScrollbarAndTheWheelMoveTheContent) {
    const auto bar = m_scroll->VerticalScrollbar();
    EXPECT_FLOAT_EQ(bar->Size(), 0.2f);
    // A press on the track beside the handle moves by one window height, 200, rather than jumping
    // to the pressed point.
    Tap(PointOf("Bar", {0.5f, 0.05f}));
    EXPECT_NEAR(Offset(), 200, 0.1) << "one page";
    // The handle is a fifth of the 200 unit bar, which leaves it 160 to travel. Moving it 40 is a
    // quarter of that, and so a quarter of 800.
    Fling(PointOf("Handle"), PointOf("Handle") - Vector2(0, 40));
    EXPECT_NEAR(Offset(), 400, 0.1);

    Injected().MouseMove(m_middle);
    Injected().MouseWheel({0, -100});
    Frames();
    EXPECT_NEAR(Offset(), 800, 0.1);
    EXPECT_EQ(bar->Value(), 0);

    // Content shorter than the window has nothing to scroll: it returns to the top and the bar
    // switches its object off.
    m_scroll->Content()->SetSizeDelta({0, 50});
    RunFor(2);
    EXPECT_NEAR(Offset(), 0, 0.001);
    EXPECT_FALSE(bar->Object()->ActiveSelf());
}

TEST_F(ScrollTest, IgnoresASecondFingerAndSurvivesADragThatNeverEnds) {
    PressAndMove(m_middle, m_middle + Vector2(0, 50), 5);
    // Pointer 1 presses, moves and lifts during the first pointer's drag. It may neither move the
    // content nor end the drag, so the offset stays at the 40 left after the first step of 10.
    Press(m_middle, 1);
    MoveTo(m_middle + Vector2(0, 30), 1);
    MoveTo(m_middle + Vector2(0, 90), 1);
    Release(m_middle + Vector2(0, 90), 1);
    EXPECT_NEAR(Offset(), 40, 0.1);
    EXPECT_TRUE(m_scroll->IsDragging());
    Release(m_middle + Vector2(0, 50));

    // Begins a drag by hand for pointer 0, which is no longer pressed, so no end event will
    // follow. The view has to notice that by the next frame and let go.
    PointerEventData handedOn;
    handedOn.pointerId = 0;
    handedOn.pointerPressRaycast = EventSystem::RaycastAll(m_middle).at(0);
    m_scroll->OnBeginDrag(handedOn);
    ASSERT_TRUE(m_scroll->IsDragging());
    Frames();
    EXPECT_FALSE(m_scroll->IsDragging());
}

}  // namespace
}  // namespace rivod::engine
