/*
 * Drives the touch widgets with simulated fingers and checks what they report and where their
 * objects end up. A test builds its widgets from JSON templates through the fixture's start
 * helpers, moves a finger in pixels around the screen middle, then compares positions, virtual
 * axes or the callback names gathered in m_calls. The order in which widgets are started matters,
 * since a later one lies over an earlier one and takes the touch first. Objects are looked up by
 * name, and a lookup that comes back empty is used as proof that something is hidden or gone.
 */
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/graphics/image.h"
#include "engine/physics/collider.h"
#include "ui/cards/click_hand_card.h"
#include "ui/cards/drag_hand_card.h"
#include "ui/cards/drop_hand_card.h"
#include "ui/controls/hollow_out_mask.h"
#include "ui/controls/my_drag_object.h"
#include "ui/controls/tabs.h"
#include "ui/joystick/pan_joystick.h"
#include "ui/joystick/simple_joystick.h"
#include "widget_fixture.h"

namespace rivod {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using test::Near;
using testing::ElementsAre;

class TouchTest : public test::WidgetTest {
protected:
    // The settings are spliced into the component's JSON object, so they must be bare key-value
    // pairs that include "type" and end without a comma. Both images have raycastTarget off, which
    // leaves the 600 by 600 pad to take the touch.
    engine::Handle<SimpleJoystick> StartJoystick(const std::string& settings) {
        return Start<SimpleJoystick>(R"({"name": "Pad", "rect": {"size": [600, 600]}, "components": [
            {"type": "NoDrawBlock"}, {"JoystickBase": "Base", "Stick": "Stick", )" +
                                     settings + R"(}], "children": [
            {"name": "Base", "rect": {}, "components": [{"type": "Image", "raycastTarget": false}]},
            {"name": "Stick", "rect": {}, "components": [{"type": "Image", "raycastTarget": false}]}]})");
    }

    // The z of 0 is there so that the pair can be compared with Near as a Vector3.
    static Vector3 Axes() { return {VirtualAxis::Read("Horizontal"), VirtualAxis::Read("Vertical"), 0}; }

    void ShowButton(const std::string& name, float x = 0) {
        const auto button =
            Start<engine::Button>(R"({"rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]})");
        button->Object()->SetName(name);
        button->GetRectTransform()->SetAnchoredPosition({x, 0});
        button->onClick.AddListener(Note(name));
    }

    /// A card in a list that scrolls sideways, and a target 200 above it.
    engine::Handle<DragHandCard> StartCard(const std::string& settings) {
        // The target's own DropParam of 99 is a decoy: the drop callback is expected to get the
        // card's two values, 4 and 2, noted as "drop 42".
        const auto target = Start<DropHandCard>(R"({"name": "Target", "rect": {"position": [0, 200]}, "components": [
            {"type": "Image"}, {"type": "DropHandCard", "receivingObject": "Glow", "DropParam": 99}], "children": [{"name": "Glow"}]})");
        target->OnPointerEnterFun = Note("enter");
        target->GetDropFun = [this](script::Variant a, script::Variant b) {
            Note("drop " + a.ToString() + b.ToString())();
        };
        // The content is 2000 wide in a 400 wide list, so there is room to scroll sideways, and
        // "vertical": false keeps the list from taking upward movement.
        const auto card = Start<DragHandCard>(R"({"name": "List", "rect": {"size": [400, 120]},
            "components": [{"type": "ScrollRect", "content": "View/Content", "vertical": false, "inertia": false}],
            "children": [{"name": "View", "rect": {"anchor": "stretch"}, "children": [{"name": "Content", "rect": {"size": [2000, 120]},
                "children": [{"name": "Card", "rect": {}, "components": [{"type": "Image"},
                    {"type": "DragHandCard", "DragParam": 4, "DropParam": 2, )" +
                                              settings + "}]}]}]}]}");
        card->DragBeginFun = Note("begin");
        card->DragEndFun = Note("end");
        return card;
    }
};

TEST_F(TouchTest, AJoystickTurnsADragIntoAxesAndRestsOnRelease) {
    // Full deflection is 50 pixels by default: a drag of 25 reads 0.5, and one of 100 reads 1 and
    // pulls the base along by the 50 left over. Without snapping, the base stays at the centre, so
    // the press offset counts too: (10 + 15) / 50 = 0.5. A range of 0 gives no axis, and the base
    // moves the full 20, from 10 to 30. The custom type reads a unit direction instead: (-12, 16)
    // has length 20 and gives (-0.6, 0.8).
    const struct {
        const char* settings;
        Vector2 drag;
        Vector3 axes, base;
    } cases[] = {
        {R"("type": "SimpleJoystick")", {25, 0}, {0.5f, 0, 0}, {10, 0, 0}},
        {R"("type": "SimpleJoystick")", {0, -100}, {0, -1, 0}, {10, -50, 0}},
        {R"("type": "SimpleJoystick", "MoveBase": false)", {60, 80}, {0.6f, 0.8f, 0}, {10, 0, 0}},
        {R"("type": "SimpleJoystick", "SnapsToFinger": false)", {15, 0}, {0.5f, 0, 0}, {}},
        {R"("type": "SimpleJoystick", "JoystickMoveAxis": "Horizontal")", {20, 200}, {0.4f, 0, 0}, {10, 0, 0}},
        {R"("type": "SimpleJoystick", "MovementRange": 0)", {20, 0}, {}, {30, 0, 0}},
        {R"("type": "CustomJoystick")", {-12, 16}, {-0.6f, 0.8f, 0}, {10, 0, 0}},
        {R"("type": "CustomJoystick", "useAngleOffset": true, "AngleOffset": 90)", {20, 0}, {0, 1, 0}, {10, 0, 0}},
    };
    for (const auto& [settings, drag, axes, base] : cases) {
        SCOPED_TRACE(settings);
        const auto joystick = StartJoystick(settings);
        // The press is 10 off centre to tell a base that snaps to the finger from one that stays
        // put.
        const Vector2 start = kMiddle + Vector2(10, 0);
        test::PressAndMove(start, start + drag);
        EXPECT_THAT(Axes(), Near(axes));
        EXPECT_THAT(RectOf("Base")->LocalPosition(), Near(base, 0.01f));
        test::Release(start + drag);
        EXPECT_THAT(Axes(), Near({}));
        EXPECT_THAT(RectOf("Stick")->LocalPosition(), Near({}, 0.01f));
        // The next case looks up "Base" and "Stick" by name again, so this joystick has to be gone
        // by then.
        engine::DestroyImmediate(joystick->Object());
    }
}

TEST_F(TouchTest, AGatedJoystickNeedsLeaveForEachPressAndLetsTapsThrough) {
    // Started before the joystick, so it lies beneath the pad and is pressed only by a touch that
    // the pad lets through.
    ShowButton("Under");
    const auto joystick = StartJoystick(
        R"("type": "SimpleJoystick", "IsPanCheckMode": true, "HideOnRelease": true, "CanUIPenetrate": true)");
    // 40 to the side is still on the 100 wide button below, so the release can count as a press of
    // it.
    const Vector2 end = kMiddle + Vector2(40, 0);
    const auto pull = [&] {
        test::PressAndMove(kMiddle, end);
        const bool moved = Axes().x > 0;
        // With HideOnRelease the stick is found only while a press has been accepted, so its
        // presence has to agree with the axes.
        EXPECT_EQ(static_cast<bool>(SceneObject::Find("Stick")), moved);
        test::Release(end);
        return moved;
    };
    EXPECT_FALSE(pull());
    EXPECT_THAT(m_calls, ElementsAre("Under"));
    // The leave is used up by one press: the first pull after it moves the axes and the second
    // does not.
    joystick->SetCanClick(true);
    EXPECT_TRUE(pull());
    EXPECT_FALSE(pull());

    // The offsets add up: two calls of 10 put the stick's rest position at 20, as checked at the
    // end.
    joystick->SetBaseImageOffset({10, 0});
    joystick->SetBaseImageOffset({10, 0});
    joystick->SetCanClick(true);
    test::PressAndMove(kMiddle, end);
    // The finger is still down here. Disabling has to zero the axes by itself, because no release
    // comes.
    joystick->SetEnabled(false);
    EXPECT_THAT(Axes(), Near({}));
    EXPECT_EQ(joystick->Stick->GetRectTransform()->AnchoredPosition(), Vector2(20, 0));
}

TEST_F(TouchTest, ThePanJoystickJumpsAndFollowsByItsMode) {
    // The pan is recognized at the first step, 30 along, and ends 140 along.
    for (const auto& [mode, moved] : {std::pair{"JME_Fix", 0.f}, {"JME_Free", 30.f}, {"JME_Follow", 60.f}}) {
        SCOPED_TRACE(mode);
        const auto joystick = Start<UI_Joystick_Ctrl>(R"({"rect": {}, "components": [{"type": "UI_Joystick_Ctrl",
            "Image_Bg": "Bg", "Image_Fg": "Bg/Fg", "Image_Point": "Bg/Point", "m_eMode": ")" +
                                                      std::string(mode) + R"("}],
            "children": [{"name": "Bg", "rect": {}, "components": [{"type": "Image"}], "children": [
                {"name": "Fg", "rect": {}, "components": [{"type": "Image"}]}, {"name": "Point", "rect": {}, "components": [{"type": "Image"}]}]}]})");
        EXPECT_EQ(test::Find<engine::Image>("Bg")->GetColor().a, 0);
        const Vector2 direction{0.6f, 0.8f};
        test::Press(kMiddle);
        test::MoveTo(kMiddle + direction * 30);
        test::MoveTo(kMiddle + direction * 140);
        EXPECT_THAT(RectOf("Bg")->LocalPosition(), Near((direction * moved).XYZ(), 0.05f));
        // The collider's centre has to move with the picture, or touches would be tested against
        // the old place.
        EXPECT_THAT(joystick->GetComponent<engine::BoxCollider>()->Center(), Near((direction * moved).XYZ(), 0.05f));
        // Screen y becomes z in the direction, so (0.6, 0.8) on the screen is (0.6, 0, 0.8).
        EXPECT_THAT(joystick->Direction(), Near({0.6f, 0, 0.8f}));
        // The pointer image faces along its negative x axis, hence the minus.
        EXPECT_THAT(-RectOf("Point")->Right(), Near(direction.XYZ()));
        test::Release(kMiddle + direction * 140);
        EXPECT_THAT(joystick->Direction(), Near({}));
        // Release clears the direction but leaves the power at its last value.
        EXPECT_NEAR(joystick->Power(), 100, 0.01);
        EXPECT_FALSE(SceneObject::Find("Point"));
        engine::DestroyImmediate(joystick->Object());
    }
}

TEST_F(TouchTest, ACardScrollsItsListOrIsCopiedToATarget) {
    const auto card = StartCard(R"("hasScroll": true, "isDragX": false, "maxConstraintOffset": 10)");
    // isDragX is false, so the upward movement is the one that drags the card, while sideways
    // movement belongs to the list.
    test::PressAndMove(kMiddle, kMiddle + Vector2(0, 200));
    EXPECT_TRUE(SceneObject::Find("Glow"));
    EXPECT_THAT(card->draggingIcon->GetTransform()->Position(), Near(RectOf("Target")->Position()));
    EXPECT_THAT(card->draggingIcon->GetTransform()->LossyScale(), Near(RectOf("Card")->LossyScale(), 1e-5f));
    test::Release(kMiddle + Vector2(0, 200));
    EXPECT_THAT(m_calls, ElementsAre("begin", "enter", "drop 42", "end"));
    // The copy and the target's glow last only as long as the drag.
    EXPECT_FALSE(SceneObject::Find("Card(Clone)") || SceneObject::Find("Glow"));

    m_calls.clear();
    test::PressAndMove(kMiddle, kMiddle + Vector2(-100, 0));
    // The finger is now beside the target's centre and over it, but the drag still belongs to the
    // list. The content stands at -30 for a finger at -40: the first 10 pixels do not count, and
    // the 200 upward are ignored.
    test::MoveTo(kMiddle + Vector2(0, 200) + Vector2(-40, 0));
    EXPECT_NEAR(RectOf("Content")->AnchoredPosition().x, -30, 0.1);
    EXPECT_THAT(m_calls, ElementsAre()) << "a finger that only scrolls is no card to the target";

    // 10 sideways is just within maxConstraintOffset, so the same touch turns into a card drag
    // without a new press.
    test::MoveTo(kMiddle + Vector2(-10, 100));
    EXPECT_TRUE(SceneObject::Find("Card(Clone)")) << "back in line, it is a card drag after all";
    // No release follows, so disabling the card has to remove the copy.
    card->SetEnabled(false);
    Frames();
    EXPECT_FALSE(SceneObject::Find("Card(Clone)"));
}

TEST_F(TouchTest, ACardThatDragsItselfIsUsedUpUnlessBothAxesAreLocked) {
    // With both axes off the card cannot be dragged, and the fling over the target must call
    // nothing.
    const auto card = StartCard(R"("isSelf": true, "isDragX": false, "isDragY": false)");
    test::Fling(kMiddle, kMiddle + Vector2(0, 200));
    EXPECT_THAT(m_calls, ElementsAre());
    EXPECT_TRUE(card->hasScroll);
    card->isDragX = card->isDragY = true;
    test::Fling(kMiddle, kMiddle + Vector2(0, 200));
    EXPECT_THAT(m_calls, ElementsAre("begin", "enter", "drop 42", "end"));
    // With isSelf it is the card, not a copy, that is dropped, so the handle is empty afterwards.
    EXPECT_FALSE(card);
}

TEST_F(TouchTest, AClickOnACardReachesEverythingBelowOnce) {
    ShowButton("Button");
    // Both cards cover the button, and Upper lies on top. Its note comes last, so what lies below
    // is reached before its own callback runs.
    for (const char* name : {"Lower", "Upper"}) {
        Start<ClickHandCard>(R"({"rect": {}, "components": [{"type": "Image"}, {"type": "ClickHandCard"}]})")
            ->OnPointerClickFun = Note(name);
    }
    test::Tap(kMiddle);
    // The button takes both the submit and the click as a press.
    EXPECT_THAT(m_calls, ElementsAre("Button", "Lower", "Button", "Upper"));
}

TEST_F(TouchTest, TheMaskFollowsItsTargetAndPassesTouchesOnlyWhenHollow) {
    ShowButton("Inside");
    ShowButton("Outside", 300);
    const auto mask = Start<HollowOutMask>(
        R"({"rect": {"anchor": "stretch"}, "components": [{"type": "HollowOutMask"}], "children": [{"name": "Hole", "rect": {}}]})");
    mask->SetTarget(RectOf("Hole"));
    // IsHollowEvent is still off, so the mask blocks this tap although it falls in the hole. Of
    // the three taps only the last one gets through.
    test::Tap("Inside");
    mask->IsHollowEvent = true;
    test::Tap("Outside");
    test::Tap("Inside");
    EXPECT_THAT(m_calls, ElementsAre("Inside"));

    RectOf("Hole")->SetAnchoredPosition({300, 0});
    Frames();
    // Vertex 4 is the hole's top left corner: the centre at 300 less half the width of 100 gives
    // 250, and half the height gives 50.
    EXPECT_THAT(mask->GetMesh().GetVertex(4).position, Near({250, 50, 0}));
    // A target scaled to nothing leaves no hole, so just the four outer corners remain.
    RectOf("Hole")->SetLocalScale({});
    Frames();
    EXPECT_EQ(mask->GetMesh().VertexCount(), 4);
}

TEST_F(TouchTest, TabsShareOneSelectionThatMayHaveBeenClosed) {
    const auto bar = [&](const std::string& name, int y) {
        const auto tab = [](std::string id, const char* x) {
            return R"({"name": ")" + id + R"(", "rect": {"position": [)" + x +
                   R"(, 0]}, "components": [{"type": "Image"}, {"type": "Button"},
                {"type": "TabItem", "SelectedColor": "#ff0000", "TabPage": "Page"}], "children": [{"name": "Page", "active": false}]})";
        };
        // Show is called without Frames(), so the first tab has to be selected and coloured as the
        // bar is created.
        const auto object = test::Show(R"({"rect": {}, "components": [{"type": "TabNavigator", "FirstSelect": "A",
            "_Selectable": ["A", "B"]}], "children": [)" +
                                       tab("A", "0") + "," + tab("B", "200") + "]}");
        // Both bars use the same tab names, so the bar's own name is what makes paths such as
        // "Upper/B" unambiguous.
        object->SetName(name);
        object->GetTransform()->SetLocalPosition({0, static_cast<float>(y), 0});
        return object;
    };
    bar("Upper", 200);
    EXPECT_EQ(test::Find<engine::Image>("Upper/A")->GetColor(), engine::Color(1, 0, 0));
    EXPECT_EQ(test::Find<TabItem>("Upper/B")->index, 1);
    const auto lower = bar("Lower", 0);
    // Selecting in one bar closes the page that is open in the other, because the selection is
    // common to both.
    test::Tap("Upper/B");
    EXPECT_TRUE(SceneObject::Find("Upper/B/Page"));
    EXPECT_FALSE(SceneObject::Find("Lower/A/Page"));
    test::Tap("Lower/B");
    // The selected tab is destroyed with its bar. The next tap has to replace that dead selection
    // without logging an error.
    engine::DestroyImmediate(lower);
    test::Tap("Upper/B");
    EXPECT_TRUE(SceneObject::Find("Upper/B/Page"));
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(TouchTest, ADragObjectKeepsItsHeightReturnsAndTriggersOnce) {
    const auto object = Start<MyDragObject>(
        R"({"rect": {}, "components": [{"type": "Image"}, {"type": "Button"}, {"type": "MyDragObject"}]})");
    object->MouseUpFunc = Note("up");
    object->DestroyFunc = Note("destroy");
    object->DragUpFunc = Note("dragged");
    test::PressAndMove(kMiddle, kMiddle + Vector2(100, -50));
    // The object follows the finger sideways, but its y is 60 although the finger went down by 50.
    EXPECT_THAT(object->GetTransform()->LocalPosition(), Near({100, 60, 0}));
    EXPECT_THAT(object->currPos, Near({100, 55, 0}));
    test::Release(kMiddle + Vector2(100, -50));
    // "destroy" is missing on purpose: a release away from the start notes the other two once and
    // puts the object back at its origin.
    EXPECT_THAT(m_calls, ElementsAre("up", "dragged"));
    EXPECT_THAT(object->GetTransform()->LocalPosition(), Near({}));
}

}  // namespace
}  // namespace rivod
