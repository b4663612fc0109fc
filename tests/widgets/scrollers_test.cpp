/*
 * Builds scroll widgets from JSON in a running game, drives them with injected taps, flings and
 * direct calls, and checks what they report and where they come to rest. Callbacks append to one
 * script-side list, which `TakeNotes` returns and empties, so an expectation covers just what
 * happened since the last take. Frames have to pass between an action and its check, because
 * slides advance with time; a few checks stop halfway through a slide on purpose. Two fixtures
 * further down set up a flat and a spatial carousel, whose tests follow how items pass from slot
 * to slot.
 */
#include "engine/canvas/controls/scrollbar.h"
#include "engine/render/renderer.h"
#include "widgets/carousels/enhanced_scroll_view.h"
#include "widgets/carousels/enhanced_scroll_view_2d.h"
#include "widgets/scroll/page_scroll_tool.h"
#include "widgets/scroll/scroll_view_layout.h"
#include "widgets/widget_fixture.h"

namespace rivod::test {
namespace {

using namespace engine;
using Scrollers = WidgetTest;

TEST_F(Scrollers, ReportDragsButNotTaps) {
    ReScrollRect& rect = *PutView(kVertical, R"({"type": "RectMask2D"})")->GetComponent<ReScrollRect>();
    rect.OnPointerDown = [&] { Note(rect.IsDragging() ? "begin" : "too early"); };
    rect.OnPointerDownWithParam = [](PointerEventData& event) { Note(std::to_string(RoundToInt(event.position.y))); };
    rect.OnPointerDrag = [] { Note("drag"); };
    rect.OnPointerUp = [] { Note("end"); };
    rect.OnExit = [] { Note("exit"); };
    Frames();
    Tap(kMiddle);
    EXPECT_EQ(TakeNotes(), "exit");
    // The finger goes from y 375 to 425 in two steps. The drag begins with the first of them, so
    // the position noted is 400, not the 375 where the finger came down.
    Fling(kMiddle, kMiddle + Vector2(0, 50), 2);
    EXPECT_EQ(TakeNotes(), "begin, 400, drag, drag, end, exit");
}

TEST_F(Scrollers, PagesGlideToTheNearestAndKeepTheirDotsInStep) {
    const Object view =
        PutView(kHorizontal, R"({"type": "PageScrollTool", "bottomParent": "Header", "bottomPrefab": "Item"})");
    PageScrollTool& pages = *view->GetComponent<PageScrollTool>();
    Scrollbar& bar = *Find<Scrollbar>("Bar");
    Content().SetSizeDelta({700, 300});
    // These five dots are made before a callback is set and so leave no notes. The second call has
    // to end with three dots under "Header", not eight.
    pages.InitPages(5);
    pages.onInitBottomItemLua = Noting("new");
    pages.OnShowBottomItemLua = Eval("function(_, page, on) if on then lit = page end end").AsFunction();
    pages.InitPages(3);
    Frames();
    EXPECT_EQ(TakeNotes(), "new object 0, new object 1, new object 2");
    EXPECT_EQ(view->GetTransform()->Find("Header")->ChildCount(), 3);

    // The bar is compared exactly: a glide has to end on its target and not just near it. Three
    // pages lie at 0, 0.5 and 1, hence page / 2.
    const auto restsOn = [&](int page) {
        RunFor(1);
        return bar.Value() == page / 2.0f && pages.CurrentPage() == page && Eval("lit").AsNumber() == page;
    };
    // The content is 400 wider than the view, so 135 pixels bring the bar to about 0.34. That is
    // nearer to 0.5 than to 0, and three frames later the glide is still under way.
    Drag(kMiddle, kMiddle - Vector2(135, 0));
    Frames(3);
    EXPECT_THAT(bar.Value(), testing::AllOf(testing::Gt(0.31f), testing::Lt(0.49f)));
    EXPECT_TRUE(restsOn(1));
    Drag(kMiddle, kMiddle - Vector2(400, 0));
    EXPECT_TRUE(restsOn(2)) << "a drag to the very end needs no glide, but a highlight";
    // On the last page OnLeftClick changes nothing, while OnRightClick goes back by one: the names
    // do not follow the direction of the index.
    pages.OnLeftClick();
    EXPECT_TRUE(restsOn(2));
    pages.OnRightClick();
    EXPECT_TRUE(restsOn(1));
    EXPECT_THROW(pages.OnBottomClick(3), base::Error);
    pages.OnBottomClick(0);
    EXPECT_TRUE(restsOn(0));
}

// With a padding of 150, item 0 starts level with the anchor in the middle of the 300 high view.
// Item i therefore rests there once the content has moved up by 100 * i.
TEST_F(Scrollers, LayoutListRestsOnItsAnchor) {
    ScrollViewLayout& list =
        *PutView(kVertical, R"({"type": "ScrollViewLayout", "scroll": ".", "LayoutParent": "Content",
        "itemPrefab": "Item", "anchorObject": "Bar", "CanLerp": true, "lerpType": "Vertical"})",
                 R"(, "components": [{"type": "VerticalLayoutGroup", "padding": {"top": 150}}])")
             ->GetComponent<ScrollViewLayout>();
    Content().SetSizeDelta({300, 1500});
    list.itemPrefab->SetActive(true);
    list.SetRefreshFunc(Noting("rest"));
    list.startDragFunc = Noting("drag");
    for (int i = 0; i < 10; ++i) list.Create({});
    Frames(5);
    EXPECT_EQ(TakeNotes(), "rest");

    Fling(kMiddle, kMiddle + Vector2(0, 260));
    RunFor(2);
    EXPECT_EQ(TakeNotes(), "drag, rest");
    // How far the fling carries is left open beyond a minimum. Whichever item is chosen, the
    // content must lie exactly at that item's multiple of 100.
    EXPECT_GE(list.anchorIndex, 2);
    EXPECT_NEAR(Content().AnchoredPosition().y, 100 * list.anchorIndex, 0.01);

    EXPECT_THROW(list.LerpToIndex(10), base::Error);
    // An item is added while the glide to the last one is under way, and the glide must still
    // arrive at 9.
    list.LerpToIndex(9);
    list.CreateWithGameobject(list.itemPrefab, Noting("new"));
    RunFor(0.1);
    EXPECT_EQ(list.getClosestIndex(), 9);

    // The items are destroyed behind the list's back, right after one was added. With nothing
    // left, the closest index is -1 and no error may be logged.
    list.CreateWithGameobject(list.itemPrefab, {});
    for (const auto child : Content().Children()) Destroy(child->Object());
    RunFor(0.1);
    EXPECT_EQ(list.getClosestIndex(), -1);
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(Scrollers, ArrowsStepAndHideAtTheEnds) {
    // Closes the object that each arrow's JSON opens, hence the unpaired brace.
    const std::string arrow = R"("components": [{"type": "Image"}, {"type": "Button"}]})";
    Put(R"({"name": "View", "rect": {"size": [300, 300]}, "components": [
        {"type": "ScrollRect", "content": "Content", "horizontalScrollbar": "Bar", "movementType": "Clamped"},
        {"type": "UI_ScrollerCtrl", "obj_Content": "Content", "button_L": "L", "button_R": "R"}], "children": [
        {"name": "Content", "rect": {"anchor": "top-left", "size": [600, 300]}},
        {"name": "Bar", "rect": {"size": [0, 0]}, "components": [{"type": "Scrollbar"}]},
        {"name": "L", "active": false, "rect": {"position": [-200, 0]}, )" +
        arrow + R"(,
        {"name": "R", "rect": {"position": [200, 0]}, )" +
        arrow + "]}");
    Frames();
    const auto tap = [&](const char* button) {
        Tap(button);
        RunFor(0.6);
        return std::pair(RoundToInt(Content().AnchoredPosition().x), Shown("View"));
    };
    // The content can move by 600 - 300 = 300. A step is 200, so the second tap is cut off at -300
    // and hides "R"; the step back from there ends at -100.
    EXPECT_EQ(tap("R"), std::pair(-200, std::string("L R Bar Content")));
    EXPECT_EQ(tap("R"), std::pair(-300, std::string("L Bar Content")));
    EXPECT_EQ(tap("L").first, -100);
}

TEST_F(Scrollers, MenuStripSinksAndShrinksAwayFromItsAnchor) {
    PutView(kHorizontal, R"({"type": "BottomScrollViewLayout", "scrollRect": ".", "anchorObject": "Bar"})");
    Frames();
    const Vector3 anchor = Find<Transform>("Bar")->Position();
    // Items are added after the layout has started, and 2 too high, so their height has to be set
    // anew. They sink by 0.1 per unit of distance. The scale is 0.75 at distance 1 and no less
    // than 0.5 at distance 4.
    for (const auto& [away, scale] : std::map<float, float>{{0, 1}, {-1, 0.75f}, {4, 0.5f}}) {
        const auto item = SceneObject::Create("Late", &Content())->GetTransform();
        item->SetPosition(anchor + Vector3(away, 2, 0));
        Frames();
        EXPECT_THAT(item->Position(), Near(anchor + Vector3(away, -0.1f * std::abs(away), 0)));
        EXPECT_THAT(item->LocalScale(), Near(Vector3::One() * scale));
    }
}

// A carousel of seven slots, of which the outer two are hidden spares. Slot 3 is the middle and
// has twice the scale, which shows that an item takes on the scale of its slot as well as its
// position.
class FlatCarousel : public WidgetTest {
protected:
    /// The children "0" to "6" stand 100 apart, from the bottom up.
    FlatCarousel() {
        std::vector<std::string> children;
        for (int i = 0; i < 7; ++i) {
            children.push_back(R"({"name": ")" + std::to_string(i) + R"(", "scale": )" + (i == 3 ? "2" : "1") +
                               R"(, "rect": {"position": [0, )" + std::to_string(100 * i) + "]}}");
        }
        m_view = PutView(kVertical, R"({"type": "RectMask2D"})",
                         R"(, "components": [{"type": "EnhancedScrollView2D",
            "scrollRect": "..", "selectIndex": 2}], "children": [)" +
                             base::Join(children, ", ") + "]")
                     ->GetComponentInChildren<EnhancedScrollView2D>();
        m_view->onInitializeItemLua = Eval("function(_, index) Note(index) end").AsFunction();
        m_view->onItemSelectedLua = Eval("function(_, index, on) Note((on and '+' or '-') .. index) end").AsFunction();
        Frames();
    }

    std::string Settle() {
        RunFor(2);
        return TakeNotes();
    }

    Handle<EnhancedScrollView2D> m_view;
};

TEST_F(FlatCarousel, SlidesEveryItemIntoItsNeighboursSlot) {
    EXPECT_THROW(m_view->OnButtonClicked(1), base::Error);
    m_view->InitItems(20);
    // Slot s holds the index selectIndex + 3 - s, so slots 1 to 5 are filled with 4 down to 0.
    EXPECT_EQ(TakeNotes(), "4, 3, 2, 1, 0, +2");
    EXPECT_EQ(Shown(), "1 2 3 4 5");

    m_view->OnButtonClicked(1);
    // Comes during the first slide and is dropped: the notes show a single step, from 2 to 3. Nine
    // frames in, child "2" is halfway from 200 to 300.
    m_view->OnButtonClicked(2);
    Frames(9);
    EXPECT_NEAR(Find<RectTransform>("Content/2")->AnchoredPosition().y, 250, 1);
    EXPECT_EQ(Settle(), "5, -2, +3");
    EXPECT_EQ(Shown(), "0 1 2 3 4");
    EXPECT_THAT(Content().Child(3)->LocalScale(), Near({2, 2, 0}));
    EXPECT_EQ(Content().Child(3)->Name(), "2");

    // Child "4" now stands two slots above the middle, at index 1. Index 2 is passed without a
    // "+2", and the slot that would get -1 wraps round to 19.
    m_view->OnItemClicked("4");
    RunFor(0.4);
    EXPECT_EQ(TakeNotes(), "0, -3, 19, -2, +1");

    // A swipe of 16 pixels is too short to turn the carousel, one of 24 makes a step.
    Fling(kMiddle, kMiddle + Vector2(0, 16), 2);
    EXPECT_EQ(Settle(), "");
    Fling(kMiddle, kMiddle + Vector2(0, 24), 2);
    EXPECT_EQ(Settle(), "4, -1, +2");

    m_view->shouldFilter = true;
    m_view->OnItemClicked("5");
    m_view->OnButtonClicked(1);
    EXPECT_EQ(Settle(), "5, -2, +3") << "a refused scroll leaves no steps behind";
}

TEST_F(FlatCarousel, SkipsIndicesWithoutDataAndRecoversFromInterruptions) {
    m_view->InitItems(3);
    TakeNotes();
    m_view->OnButtonClicked(2);
    // Three items still make the indices wrap at five, the number of visible slots. Indices 1 and
    // 0 are skipped, so a single click leads from 2 to 4.
    EXPECT_EQ(Settle(), "4, -2, +1, 3, -1, +0, 2, -0, +4");

    m_view->OnButtonClicked(1);
    Frames(5);
    // Interrupts a slide after five frames. The middle child must be back at exactly 3 * 100, and
    // the next click must start from index 2 again.
    m_view->InitItems(0);
    EXPECT_EQ(Content().Child(3)->GetComponent<RectTransform>()->AnchoredPosition().y, 300);
    TakeNotes();
    m_view->OnButtonClicked(1);
    EXPECT_EQ(Settle(), "0, -2, +3");

    m_view->selectIndex = 5;
    EXPECT_THROW(m_view->OnButtonClicked(1), base::Error);
    // The exception must not leave the carousel marked as moving, or later clicks would be
    // ignored.
    EXPECT_FALSE(m_view->GetMoveFlag());
}

TEST_F(FlatCarousel, TakesTheMouseWhenNoFingerIsDown) {
    m_view->InitItems(20);
    TakeNotes();
    ReScrollRect& rect = *Find<ReScrollRect>("View");
    PointerEventData event;
    const auto pointAt = [](Vector2 point) {
        Injected().MouseMove(point);
        SettleInput();
    };
    pointAt(kMiddle);
    // The handlers are called directly with an empty event and no finger down, so the swipe of 24
    // pixels can come only from the mouse.
    rect.OnBeginDrag(event);
    pointAt(kMiddle + Vector2(0, 24));
    rect.OnEndDrag(event);
    EXPECT_EQ(Settle(), "5, -2, +3");
}

// A carousel of objects in front of a camera. The names double as pages, and glow and position
// both tell which object is at the centre.
class SpaceCarousel : public WidgetTest {
protected:
    /// A row of five, in which "C" is the nearest and the only one that glows.
    SpaceCarousel() {
        Spawn(R"({"tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})");
        std::vector<std::string> children;
        for (int i = 0; i < 5; ++i) {
            children.push_back(R"({"name": ")" + m_names[i] + R"(", "position": [)" + std::to_string(2 * i - 4) +
                               R"(, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "material":
                               {"_EmissionColor": ")" +
                               (i == 2 ? "#ffffff" : "#000000") + R"("}}]})");
        }
        m_view = Spawn(R"({"components": [{"type": "EnhancedScrollView"}], "children": [)" + base::Join(children, ",") +
                       "]}")
                     ->GetComponent<EnhancedScrollView>();
        m_view->CenterFunc = [](Object item, bool settled, int index) {
            Note((settled ? "+" : "-") + (item ? item->Name() : "") + std::to_string(index));
        };
        m_view->ClickFunc = [](Object item) { Note("click " + item->Name()); };
        RunFor(0.5);
    }

    static float X(const char* name) { return Find<Transform>(name)->Position().x; }
    static float Glow(const char* name) { return Find<Renderer>(name)->SharedMaterial()->GetColor("_EmissionColor").r; }

    const std::vector<std::string> m_names{"A", "B", "C", "D", "E"};
    Handle<EnhancedScrollView> m_view;
};

TEST_F(SpaceCarousel, TurnsOnSwipesAndTakesTapsOnItsCentre) {
    m_view->InitScroll(m_names, 4);
    // The row closes into a ring: with "E" at the centre, "A" follows it at 2 and "C" ends up at
    // -4.
    EXPECT_EQ(std::tuple(X("E"), X("A"), X("C"), Glow("E"), Glow("C")), std::tuple(0, 2, -4, 1, 0));

    Fling(kMiddle, kMiddle + Vector2(600, 0));
    // Ignored while the swipe's slide is running. Eight frames in, "D" is about halfway, in place
    // and in glow.
    m_view->StartSliding(SlideType::Left);
    Frames(8);
    EXPECT_NEAR(Glow("D"), 0.5, 0.1);
    EXPECT_NEAR(X("D"), -1, 0.2);
    RunFor(0.5);
    EXPECT_EQ(TakeNotes(), "-E4, +D3");

    // Of these four taps one counts: the first hits a neighbour, the third follows the second too
    // closely, and the last finds no collider.
    Tap(Camera::Main()->WorldToScreenPoint({2, 0, 0}).XY());
    RunFor(0.5);
    Tap(kMiddle);
    Tap(kMiddle);
    RunFor(0.5);
    m_view->HideColliders();
    Tap(kMiddle);
    EXPECT_EQ(TakeNotes(), "click D");
}

TEST_F(SpaceCarousel, StandsStillOnBadInput) {
    EXPECT_THROW(m_view->InitScroll(m_names, 5), base::Error);
    EXPECT_THROW(m_view->SetPageGrayState("Z", true), base::Error);
    m_view->centerIndex = 3;
    EXPECT_FALSE(m_view->GetCenterObj());

    // No child is called "Z". Sliding such a row must log no error, even after SetCanSlide(true).
    m_view->InitScroll({"A", "Z"});
    m_view->StartSliding(SlideType::Left);
    EXPECT_EQ(TakeNotes(), "");
    m_view->SetCanSlide(true);
    m_view->StartSliding(SlideType::Left);
    RunFor(0.5);
    m_view->InitScroll(m_names, 2);
    // The row does not turn on Up, so "A" stays at -4, its place while "C" is at the centre.
    m_view->StartSliding(SlideType::Up);
    RunFor(0.5);
    EXPECT_EQ(X("A"), -4);
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace rivod::test
