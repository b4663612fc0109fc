/*
 * Checks which objects hear pointer events, and in what order, as simulated touches pass through
 * the event system. Small listener components write into one shared line, and reading that line
 * empties it, so each comparison covers what happened since the last one. The scene is a list
 * holding an item whose icon is the graphic that gets hit, with a separate bin to its right. The
 * last tests cover the order of raycast hits and a button that exists while it is being asked for.
 */
#include "controls_fixture.h"
#include "engine/canvas/controls/immediate_gui.h"
#include "engine/canvas/graphics/text.h"

namespace rivod::engine {
namespace {

using namespace test;

/// Writes what it hears, as "Name:event ", into one line for the whole scene.
struct Heard {
    std::string line;
};

class Ear : public Component {
protected:
    // The line lives in a service rather than in the component, so it outlasts the listener and
    // keeps one order across objects.
    void Note(std::string_view event) const { Service<Heard>().line += base::Format("{0}:{1} ", Name(), event); }
};

class PressEar : public Ear, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    // Records whether the release came while a drag was under way, the sign that a drag took the
    // press over.
    void OnPointerUp(PointerEventData& event) override { Note(event.dragging ? "up-dragging" : "up"); }
    void OnPointerClick(PointerEventData&) override {
        // Written before the callback, so a click shows in the line even when the callback throws
        // or destroys the scene.
        Note("click");
        onClick();
    }
    base::Action<> onClick;
};

class DragEar : public Ear, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

class HoverEar : public Ear, public PointerEnterHandler, public PointerExitHandler, public DropHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    // Names the object that handles the drag, which may be an ancestor of the one pressed.
    void OnDrop(PointerEventData& event) override { Note("drop-" + event.pointerDrag->Name()); }
};

class EventsTest : public ControlsFixture {
protected:
    EventsTest() {
        // Item has no graphic of its own. Touches land on Icon and have to climb to Item or List,
        // which is what the bubbling tests rely on.
        Add(R"({"name": "List", "rect": {"size": [400, 400]}, "components": [{"type": "Image"}], "children": [
                {"name": "Item", "rect": {}, "children": [{"name": "Icon", "rect": {}, "components": [{"type": "Image"}]}]}]})");
        Add(R"({"name": "Bin", "rect": {"position": [400, 0]}, "components": [{"type": "Image", "color": "#00000000"}]})");
        m_item = PointOf("Item");
    }

    template <class T>
    static Handle<T> Put(std::string_view path) {
        return SceneObject::Find(path)->AddComponent<T>();
    }
    static std::string Line() { return std::exchange(Service<Heard>().line, {}); }

    Vector2 m_item;
};

TEST_F(EventsTest, APressBubblesToTheFirstHandlingObjectAndReachesAllItsHandlers) {
    Put<PressEar>("List");
    const auto first = Put<PressEar>("Item");
    const auto second = Put<PressEar>("Item");
    first->onClick = [] { throw base::Error("faulty handler"); };
    Tap(m_item);
    // The first listener throws in its click, yet the second still gets one. List hears nothing,
    // because the climb stops at the first object with a handler.
    EXPECT_EQ(Line(), "Item:down Item:down Item:up Item:up Item:click Item:click ");

    second->SetEnabled(false);
    Fling(m_item, PointOf("Bin"));
    EXPECT_EQ(Line(), "Item:down Item:up ") << "the up follows the press, and a release elsewhere is no click";

    // With both of its listeners disabled Item no longer counts as a handler, and the press climbs
    // on to List.
    first->SetEnabled(false);
    Tap(m_item);
    EXPECT_EQ(Line(), "List:down List:up List:click ");
}

TEST_F(EventsTest, ADragPastTheThresholdTakesThePressAwayAndEndsInADrop) {
    Put<PressEar>("Item");
    Put<DragEar>("List");
    Put<HoverEar>("Bin");
    // Four units stay under the drag threshold, so this is still a click although List could be
    // dragged.
    Fling(m_item, m_item + Vector2(4, 0), 2);
    EXPECT_EQ(Line(), "Item:down Item:up Item:click ");

    Fling(m_item, m_item + Vector2(20, 0), 1);
    // The up reaches Item when the drag begins, not when the finger lifts, and no click follows.
    EXPECT_EQ(Line(), "Item:down List:begin Item:up-dragging List:drag List:end ");

    Fling(m_item, PointOf("Bin"), 1);
    // The drop comes before the end of the drag, so the target can act while the drag still
    // exists. It names List, which handles the drag, not the pressed Item.
    EXPECT_THAT(Line(), testing::EndsWith("List:drag Bin:drop-List List:end Bin:exit "));
}

TEST_F(EventsTest, EnterAndExitFollowTheWholeChain) {
    Put<HoverEar>("List");
    Put<HoverEar>("Item");
    Press(m_item);
    // The pointer enters the innermost object first and then its ancestors, with a single event
    // for each.
    EXPECT_EQ(Line(), "Item:enter List:enter ");
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverObject(0));
    // 100 up is outside Item, which reaches 50 from its centre, but inside List, which reaches
    // 200, so one exit is heard.
    MoveTo(m_item + Vector2(0, 100));
    EXPECT_EQ(Line(), "Item:exit ");
    MoveTo({5, 5});
    EXPECT_EQ(Line(), "List:exit ");
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverObject(0));
}

TEST_F(EventsTest, SwitchingOffEndsPressesWithoutAClickAndHandlersMayDestroyAnything) {
    const auto ear = Put<PressEar>("Item");
    const auto events = EventSystem::Current();
    Press(m_item);
    // Disabling the event system ends the open press with an up and no click. The real release
    // after it is enabled again finds no press to finish and adds nothing.
    events->SetEnabled(false);
    Frames();
    events->SetEnabled(true);
    Release(m_item);
    EXPECT_EQ(Line(), "Item:down Item:up ");

    ear->onClick = [&] {
        // The handler destroys its own canvas and the event system that is calling it. The second
        // tap then has nothing to reach, so one set of events is expected.
        DestroyImmediate(m_canvas->Object());
        DestroyImmediate(events->Object());
    };
    Tap(m_item);
    Tap(m_item);
    EXPECT_EQ(Line(), "Item:down Item:up Item:click ");
}

TEST_F(EventsTest, HitsComeTopmostFirstWithTheirRaycasters) {
    Add(R"({"name": "Layers", "rect": {}, "children": [
        {"name": "High", "rect": {}, "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 5},
                                                    {"type": "GraphicRaycaster"}, {"type": "Image"}]},
        {"name": "Low", "rect": {}, "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": -1},
                                                   {"type": "GraphicRaycaster"}, {"type": "Image"}]},
        {"name": "Nested", "rect": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "Text"}]},
        {"name": "NoRaycaster", "rect": {}, "components": [{"type": "Canvas"}, {"type": "Image"}]},
        {"name": "NoTarget", "rect": {}, "components": [{"type": "Image", "raycastTarget": false}]},
        {"name": "Last", "rect": {}, "components": [{"type": "Image"}]}]})");
    std::vector<std::string> hits;
    for (const RaycastResult& hit : EventSystem::RaycastAll(m_item)) {
        hits.push_back(hit.object->Name() + "@" + hit.raycaster->Name());
    }
    // Sorting order comes first: High has 5, and Low has -1 and falls behind even List. Between
    // them, later in the tree means nearer the top. NoRaycaster is missing because its nested
    // canvas has no raycaster, and NoTarget because its image opts out.
    EXPECT_THAT(hits, testing::ElementsAre("High@High", "Last@Canvas", "Nested@Nested", "Icon@Canvas", "List@Canvas",
                                           "Low@Low"));
}

class DeveloperMenu : public Component {
public:
    int clicks = 0;

private:
    // The button is asked for again on each update and answers true when it has been clicked;
    // there is no listener to register or remove.
    void OnUpdate() override { clicks += ImmediateGui::Button({100, 60, 200, 80}, "Next") ? 1 : 0; }
};

TEST_F(EventsTest, AnImmediateButtonLastsWhileItIsAskedFor) {
    const auto menu = Make<DeveloperMenu>();
    // The button's rectangle counts from the top of the screen and pointers from the bottom. Its
    // centre is at 60 + 40 = 100 from the top, so 650 on a screen 750 high.
    const Vector2 inside{200, 750 - 100};
    Tap(inside);
    // The same height without the flip misses the button, and the fling after it starts outside
    // and merely ends on it, so the count stays at one.
    Tap(Vector2(200, 100));
    Fling({600, 650}, inside);
    EXPECT_EQ(menu->clicks, 1);
    EXPECT_EQ(Find<Text>("ImmediateGui/Box/Text")->GetText(), "Next");
    EXPECT_EQ(PointOf("ImmediateGui/Box"), inside);

    // Once the menu stops asking, the box is gone after a frame.
    menu->SetEnabled(false);
    Frames();
    EXPECT_FALSE(SceneObject::Find("ImmediateGui/Box"));
}

}  // namespace
}  // namespace rivod::engine
