/*
 * Checks the scrolling lists that show a long row of records with a few pooled objects: a grid, a
 * list of differing sizes, a grouped list with headers and a ring. A test makes a list from JSON,
 * feeds it counts or records, scrolls or drags it, and compares the names of the rows on show,
 * their positions and the notes left by the fill callbacks. Reading the notes also empties them,
 * so each comparison covers what happened since the last one. Several tests change or destroy a
 * list from inside its own callbacks, where the state after the nested call has to win.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/text.h"
#include "framework/pool/pool_module.h"
#include "widgets/lists/group_warp_content.h"
#include "widgets/lists/list_examples.h"
#include "widgets/lists/ring_wrap_content.h"
#include "widgets/lists/warp_content.h"
#include "widgets/widget_fixture.h"

namespace rivod::test {
namespace {

using namespace engine;
using testing::IsEmpty;

// Pools belong to the framework and not to a list, so a count of 0 after a list is destroyed shows
// that it gave its pools back.
int PoolCount() {
    return static_cast<int>(HostFramework::GameManager::Module<GameBase::PoolModule>()->GetPools().Size());
}

class GridList : public WidgetTest {
protected:
    // The fields go last into the component's JSON object and must not end with a comma. inContent
    // is extra JSON for the content object and has to begin with one. A cell and its gap make a
    // step of 110 in both directions.
    UIWarpContent& MakeList(const std::string& fields, bool vertical = true, const std::string& inContent = "") {
        const std::string list = R"({"type": "UIWarpContent", "scrollRect": ".", "content": "Content",
            "goItemPrefab": "Item", "cellWidth": 100, "cellHeight": 100, "cellWidthSpace": 10, "cellHeightSpace": 10,
            "arrangement": )" + std::string(vertical ? "1, " : "0, ") +
                                 fields + "}";
        return *PutView(vertical ? kVertical : kHorizontal, list, inContent)->GetComponent<UIWarpContent>();
    }
};

TEST_F(GridList, ShowsOnlyTheLinesInViewAndReusesTheirObjects) {
    UIWarpContent& list = MakeList(R"("maxPerLine": 3, "viewCount": 2)");
    list.Init(100'000);
    // 100,000 items at 3 a line need 33,334 lines, and the last line has no gap after it.
    EXPECT_EQ(Content().Size().y, 33'334 * 110 - 10);
    Frames();
    const int objects = Entity::LiveCount();

    list.onInitializeItemLua = Noting("fill");
    ScrollTo(0, 115);
    EXPECT_EQ(Shown(), "Item3 Item4 Item5 Item6 Item7 Item8");
    EXPECT_EQ(TakeNotes(), "fill object 6, fill object 7, fill object 8");
    EXPECT_THAT(Find<Transform>("Item7")->LocalPosition(), Near({110, -220, 0}));

    ScrollTo(0, 110 * 33'330);
    EXPECT_EQ(Shown(), "Item99990 Item99991 Item99992 Item99993 Item99994 Item99995");
    // A jump across the whole list must not create objects: the six in use are filled anew.
    EXPECT_EQ(Entity::LiveCount(), objects);

    // A negative count acts as 0, which leaves a size of 0 * 110 - 10.
    list.Init(-4);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Content().Size().y, -10);
    DestroyImmediate(list.Object());
    EXPECT_EQ(PoolCount(), 0);
}

TEST_F(GridList, IsBuiltAtItsCreationWhenInitCameFirst) {
    // While the canvas is inactive the list has not been created, so Init can only store its
    // count, and AddItem throws.
    m_canvas->Object()->SetActive(false);
    UIWarpContent& list = MakeList(R"("maxPerLine": 3, "viewCount": 1)", false);
    list.onInitializeItem = [](Object item, int) { Note(item->Name()); };
    list.onInitializeItemLua = Noting("fill");
    list.AddInitFunction(Eval("{}").AsTable());
    list.Init(10);
    EXPECT_THROW(list.AddItem(0), base::Error);
    EXPECT_EQ(TakeNotes(), "");

    m_canvas->Object()->SetActive(true);
    // One line of three is filled as soon as the canvas is active, without a frame in between. The
    // native callback comes before the script one, which gets the table from AddInitFunction as
    // its first argument.
    EXPECT_EQ(TakeNotes(), "Item0, fill table object 0, Item1, fill table object 1, Item2, fill table object 2");
    // Ten items at 3 a line make 4 columns: 4 * 110 - 10 = 440. Item 4 is then the second in the
    // second column.
    EXPECT_EQ(Content().Size().x, 440);
    EXPECT_THAT(list.getLocalPositionByIndex(4), Near({110, -110, 0}));
}

TEST_F(GridList, RefillsInTheFrameAfterItsDataChanged) {
    UIWarpContent& list = MakeList(R"("viewCount": 3)");
    list.Init(2);
    // Lets the refill left over from Init pass before the callback that notes is set.
    Frames();
    list.onInitializeItem = [](Object, int index) { Note(std::to_string(index)); };
    // The "frame" note divides what the change filled at once from what waited for the next frame.
    const auto filledAfter = [&](auto change) {
        change();
        Note("frame");
        Frames();
        return TakeNotes();
    };
    EXPECT_EQ(filledAfter([&] { list.UpdateItem(1); }), "frame, 0, 1");
    // The list has two items, so 2 is too high to update or delete, and 3 too high to insert at.
    // Calls like these do nothing.
    EXPECT_EQ(filledAfter([&] { list.UpdateItem(2), list.AddItem(3), list.DelItem(2), list.DelItem(-1); }), "frame");
    // Appending moves no other item, so the new one is filled at once. An insertion at the front
    // shifts the rest and waits for the next frame.
    EXPECT_EQ(filledAfter([&] { list.AddItem(2); }), "2, frame");
    EXPECT_EQ(filledAfter([&] { list.AddItem(0); }), "frame, 0, 1, 2");
    EXPECT_EQ(filledAfter([&] { list.Refresh(); }), "0, 1, 2, frame");

    list.ClearItems();
    EXPECT_EQ(filledAfter([&] { list.AddItem(0), list.AddItem(1), list.AddItem(2); }), "0, 1, 2, frame");
    EXPECT_EQ(filledAfter([&] { list.DelItem(0); }), "frame, 0, 1");
    EXPECT_EQ(Shown(), "Item0 Item1");
}

TEST_F(GridList, SurvivesCallbacksThatChangeItOrFail) {
    UIWarpContent& list = MakeList(R"("viewCount": 4)");
    // Runs the change in the middle of a fill, at item 1. The callback takes itself off first, so
    // the fills that the change sets off do not run it again.
    const auto once = [&](std::function<void()> change) {
        list.onInitializeItem = [&list, change](Object, int index) {
            if (index != 1) return;
            list.onInitializeItem = nullptr;
            change();
        };
        list.Init(10);
    };
    once([&] { list.Init(2); });
    // The inner Init wins: the outer fill must not go on to items 2 and 3 of the old count.
    EXPECT_EQ(Shown(), "Item0 Item1");
    once([&] { list.setUpdateRectItem(6); });
    EXPECT_EQ(Shown(), "Item6 Item7 Item8 Item9");
    once([&] { list.ClearItems(); });
    EXPECT_EQ(Shown(), "");
    EXPECT_THAT(m_log.Errors(), IsEmpty());

    // An error in a callback is logged, and the other rows are filled all the same.
    once([] { throw base::Error("a bad row"); });
    EXPECT_EQ(Shown(), "Item0 Item1 Item2 Item3");
    // The list is destroyed while it is filling. The log then still holds just the earlier error.
    once([&] { DestroyImmediate(list.Object()); });
    Frames();
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre("a bad row"));
}

TEST_F(GridList, HandsAFewItemsToTheGridLayoutOnce) {
    UIWarpContent& list = MakeList(R"("FixMaxCount": 5)", true, R"(, "components": [{"type": "GridLayoutGroup"}])");
    list.Init(5);
    // The list was handed over at 5 items, and a later count above the limit does not bring the
    // scrolling back.
    list.Init(6);
    EXPECT_FALSE(list.GetComponent<ScrollRect>()->IsEnabled());
    EXPECT_FALSE(list.GetComponent<Image>()->IsRaycastTarget());
    Frames();
    // 100 and not 110: the layout group placed the item, without the list's own gap.
    EXPECT_THAT(Find<Transform>("Item1")->LocalPosition(), Near({100, 0, 0}));
}

TEST_F(GridList, AimsAtItems) {
    for (const bool vertical : {true, false}) {
        // The extent that the aims reckon with is then exactly the hidden length.
        UIWarpContent& list = MakeList(R"("visibleCount": 3, "viewCount": 4, "offsetForVisible": 20)", vertical);
        list.Init(20);
        const auto scrolled = [&] {
            return vertical ? Content().AnchoredPosition().y : -Content().AnchoredPosition().x;
        };
        // The aims count items from 1, so item 5 starts at 4 * 110 = 440. Number 21 is past the
        // end and leaves the list where it is.
        list.AimAtFirstPos(5);
        EXPECT_NEAR(scrolled(), 440, 0.1);
        list.AimAtFirstPos(21);
        EXPECT_NEAR(scrolled(), 440, 0.1);
        // Item 10 starts at 990, and one step before it, 880, puts it in the middle of three.
        list.AimAtCenterPos(10);
        EXPECT_NEAR(scrolled(), 880, 0.1);
        // Item 10 ends at 9 * 110 + 100 = 1090, and less the 300 of the view that is 790.
        list.AimAtEndPos(10);
        EXPECT_NEAR(scrolled(), 790, 0.1);
        // One step is added to the first component in both directions: 50 + 110 = 160 for the
        // vertical list, -270 + 110 = -160 for the horizontal one. The 999 has no part in it.
        list.AimAtLastPos(4, 3, {vertical ? 50.0f : -270.0f, 999});
        EXPECT_NEAR(scrolled(), 160, 0.1);
        list.AimAtFirstPos(-5);
        // At the start item 3 counts as in view and causes no scroll, while item 10 is brought in
        // by its end edge, as with AimAtEndPos.
        list.SetItemInView(3);
        EXPECT_NEAR(scrolled(), 0, 0.1);
        list.SetItemInView(10);
        EXPECT_NEAR(scrolled(), 790, 0.1);
        // This index counts from 0: 790 / 110 is 7 and a bit.
        EXPECT_EQ(list.GetCurrentScrollPerLineIndex(), 7);
        DestroyImmediate(list.Object());
    }
}

TEST_F(GridList, TellsOfEveryPressAndStopsOnAnItem) {
    UIWarpContent& list = MakeList(R"("CanLerp": true, "lerpType": "Vertical")");
    list.Init(13);
    list.onBeginDrag = [] { Note("press"); };
    list.onStop = [] { Note("stop"); };
    list.onBeginDragLua = Noting("script press");
    list.onStopLua = Eval("function(value) Note(('%.2f'):format(value)) end").AsFunction();
    Frames(2);
    // The tap is in the corner of the screen, away from the list, and is reported nonetheless. The
    // stop value of 1.00 is the top of the list.
    Tap(Vector2(5, 5));
    Frames(5);
    EXPECT_EQ(TakeNotes(), "press, script press, stop, 1.00");

    // 270 lies between steps 2 and 3, nearer to 2, so the list comes to rest at 220. Inertia has
    // to be on again once it has settled.
    Drag(kMiddle, kMiddle + Vector2(0, 270));
    RunFor(1);
    EXPECT_NEAR(Content().AnchoredPosition().y, 220, 0.01);
    EXPECT_TRUE(list.GetComponent<ScrollRect>()->HasInertia());
    EXPECT_THAT(TakeNotes(), testing::StartsWith("press, script press, stop, 0."));
}

class VariableList : public WidgetTest {
protected:
    UIDiffSizeWarpContent& MakeList(const std::string& fields) {
        const std::string list = R"({"type": "UIDiffSizeWarpContent", "itemPrefab": "Item", "spacing": [10, 10], )";
        return *PutView(kVertical, list + fields + "}")->GetComponent<UIDiffSizeWarpContent>();
    }
};

TEST_F(VariableList, PlacesRecordsByTheirSizes) {
    UIDiffSizeWarpContent& list = MakeList(R"("needMoveTop": false)");
    const auto fill = [&] {
        list.ClearItems();
        for (int i = 0; const float size : {100, 50, 80}) list.AddItem(i++, size, size);
    };
    fill();
    // Each record takes its size and a gap, the last one too: 100 + 50 + 80 + 3 * 10 = 260. Record
    // 2 therefore starts at 110 + 60 = 170.
    EXPECT_EQ(Content().Size(), Vector2(300, 260));
    EXPECT_EQ(Find<RectTransform>("Item2")->AnchoredPosition(), Vector2(0, -170));
    // A record stays the first until one more gap has passed: 110 + 10 = 120 for record 0 and 170
    // + 10 = 180 for record 1. From 270 on no record is left and the index falls back to 0.
    for (const auto& [y, start] : std::map<float, int>{{119, 0}, {120, 1}, {179, 1}, {180, 2}, {269, 2}, {270, 0}}) {
        Content().SetAnchoredPosition({0, y});
        EXPECT_EQ(list.StartIndex(), start) << y;
    }

    list.layout = UIDiffSizeWarpContent::Layout::Horizontal;
    fill();
    EXPECT_EQ(Find<RectTransform>("Item2")->AnchoredPosition(), Vector2(170, 0));
    // Sideways the change comes at the record's bare edge, 100, with no gap added.
    for (const auto& [x, start] : std::map<float, int>{{-99, 0}, {-100, 1}}) {
        Content().SetAnchoredPosition({x, 0});
        EXPECT_EQ(list.StartIndex(), start) << x;
    }
}

TEST_F(VariableList, FollowsItsEndAndRecycles) {
    UIDiffSizeWarpContent& list = MakeList(R"("needMoveTop": true)");
    for (int i = 0; i < 20; ++i) list.AddItem(i, 300, 90);
    // 7 is not a known place to add at, so the record is dropped. The content stays at 20 * 100 =
    // 2000, and its end at 2000 - 300 = 1700.
    list.AddItem(20, 300, 90, 7);
    Frames();
    EXPECT_EQ(Content().AnchoredPosition().y, 1700);
    // Item16 ends exactly at 1700 and is still shown, because a record is kept for one gap more.
    EXPECT_EQ(Shown(), "Item16 Item17 Item18 Item19");
    ScrollTo(0, 0);
    EXPECT_EQ(Shown(), "Item0 Item1 Item2 Item3 Item4");

    DestroyImmediate(list.Object());
    EXPECT_EQ(PoolCount(), 0);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(VariableList, LoadsAtItsEndsAtMostOnceASecond) {
    UIDiffSizeWarpContent& list = MakeList(R"("needMoveTop": false)");
    for (int i = 0; i < 10; ++i) list.AddItem(i, 300, 90);
    list.onLoadHistoryItemLua = Noting("history?");
    list.onHistoryAddLua = Noting("history");
    list.onLoadNewItemLua = Noting("new?");
    list.onNewItemAddLua = Noting("new");
    list.GetScrollRect()->SetMovementType(MovementType::Clamped);
    list.GetScrollRect()->SetInertia(false);
    // A pull lasts well under a second, so pulls made in a row fall within the same block.
    const auto pull = [&](float by) {
        Fling(kMiddle, kMiddle + Vector2(0, by), 4);
        RunFor(0.25);
    };
    pull(40);
    EXPECT_EQ(TakeNotes(), "");

    const auto oldFirst = list.lstData[0];
    // Records added as history go in front and renumber the rest, so the old first record goes
    // from index 0 to 2. They add 2 * (40 + 10) = 100 to the height and push it down as far.
    for (int i = 0; i < 2; ++i) list.AddItem(i, 300, 40, UIDiffSizeWarpContent::kHistory);
    pull(-80);
    EXPECT_EQ(TakeNotes(), "history");
    EXPECT_EQ(oldFirst->index, 2);
    EXPECT_EQ(Content().Size().y, 1100);
    EXPECT_EQ(oldFirst->ItemPoolCtrl->GetComponent<RectTransform>()->AnchoredPosition().y, -100);
    // The list stood at 100, with the old first record still at the top, and three steps of 20
    // bring it back by 60.
    EXPECT_NEAR(Content().AnchoredPosition().y, 100 - 60, 0.01) << "the drag began after the first of its four steps";

    // This pull comes within a second of the last notice and is ignored. After the wait the same
    // pull asks for more history.
    pull(-80);
    EXPECT_EQ(TakeNotes(), "");
    RunFor(1);
    pull(-80);
    EXPECT_EQ(TakeNotes(), "history?");

    ScrollTo(0, 800);
    list.AddItem(0, 300, 200, UIDiffSizeWarpContent::kNew);
    // Fling is called directly and not through pull, so that the list is hidden before any time
    // has passed.
    Fling(kMiddle, kMiddle + Vector2(0, 80), 4);
    list.Object()->SetActive(false);
    RunFor(1.1);
    list.Object()->SetActive(true);
    EXPECT_EQ(TakeNotes(), "new") << "hiding the list loses neither the block nor the next load";
    EXPECT_EQ(list.lstData.back()->index, 12);
    Frames();
    pull(80);
    EXPECT_EQ(TakeNotes(), "new?");
}

TEST_F(VariableList, TellsADerivedListOfClicksAndProgress) {
    struct Derived : UIDiffSizeWarpContent {
        void OnClick(int index) override { clicked = index; }
        void OnProgress(float value) override { progress = value; }
        int clicked = -1;
        float progress = 0;
    };
    // The derived list is added by code and not from JSON, so its prefab has to be set by hand
    // before it is used.
    const Object view = PutView(kVertical, R"({"type": "DiffSizeContentItem"})");
    Derived& list = *view->AddComponent<Derived>();
    list.itemPrefab = view->GetTransform()->Find("Item")->Object();
    list.ClearItems();
    // An empty list reports a progress of 1.
    EXPECT_EQ(list.progress, 1);
    for (int i = 0; i < 2; ++i) list.AddItem(i, 300, 50);
    Frames();
    // The view's top is 150 above the middle, so this is 100 below it. Record 1 covers 60 to 110.
    Tap(kMiddle + Vector2(0, 150 - 100));
    EXPECT_EQ(list.clicked, 1);

    const Object item = Put(
        R"({"rect": {"size": [70, 0]}, "components": [{"type": "Text"}, {"type": "DiffSizeContentItem", "text": "."}]})");
    // The text shows the record's index. The height is taken from the record, while the item keeps
    // its own width of 70.
    item->GetComponent<DiffSizeContentItem>()->SetData(*list.lstData[1]);
    EXPECT_EQ(item->GetComponent<Text>()->GetText(), "1");
    EXPECT_EQ(item->GetComponent<RectTransform>()->Size(), Vector2(70, 50));
    EXPECT_EQ(DiffSizeContentItem::GetItemSize(1, list.lstData), Vector2(300, 50));
    // An index past the end gives a zero size and one logged error, and does not throw.
    EXPECT_EQ(DiffSizeContentItem::GetItemSize(2, list.lstData), Vector2());
    EXPECT_EQ(m_log.Count("Current index is out of range:2"), 1);
}

class GroupList : public WidgetTest {
protected:
    UIGroupWarpContent& MakeList(const std::string& name = "View") {
        const Object view =
            PutView(kVertical, R"({"type": "UIGroupWarpContent", "scrollRect": ".", "content": "Content",
            "goItemPrefab": "Item", "goHeaderPrefab": "Header", "headerHeight": 40, "cellHeight": 100, "heightSpace": 10,
            "viewPixel": 300})",
                    "", name);
        UIGroupWarpContent& list = *view->GetComponent<UIGroupWarpContent>();
        // Names a row by the first letter of its kind and its number, so H0 is the first header
        // and I3 the item numbered 3 over all groups.
        list.onInitializeItem = [](Object row, const std::string& kind, int index, bool) {
            row->SetName(kind.front() + std::to_string(index));
        };
        return list;
    }

    // Turns the downward negative y into a positive distance from the top of the content.
    static float Top(std::string_view row) { return -Find<Transform>(row)->LocalPosition().y; }
};

TEST_F(GroupList, NumbersItemsOverAllGroups) {
    UIGroupWarpContent& list = MakeList();
    EXPECT_EQ(list.GetItemGroupId(0), -1);
    EXPECT_THROW(list.AddHeader(1), base::Error);
    list.Init({2, 0, 3});
    // The refused calls must leave the list as it was: three closed headers, 3 * 40 + 2 * 10 =
    // 140.
    EXPECT_THROW(list.Init({4, -1}), base::Error);
    EXPECT_THROW(list.AddHeader(-1), base::Error);
    EXPECT_THROW(list.AddItem(0, 2'000'000'000), base::Error);
    EXPECT_EQ(Content().Size().y, 140);
    // Items 0 and 1 are in group 0 and group 1 is empty, so item 2 is the first of group 2 and
    // item 3 its second. There is no item 5.
    EXPECT_EQ(std::tuple(list.GetItemGroupId(2), list.GetItemIndexInGroup(3), list.GetItemGroupId(5)),
              std::tuple(2, 1, -1));

    list.onInitializeItemLua = Noting("fill");
    list.ClickHeader(0);
    EXPECT_EQ(TakeNotes(), "fill object Header 0 true, fill object Item 0 false, fill object Item 1 false");
    // Opening the group adds two items of 110. The third header then starts at 320, below the 300
    // of the view, and is not filled.
    EXPECT_EQ(Content().Size().y, 360);
    EXPECT_EQ(Shown(), "H0 H1 I0 I1");

    // Group 0 holds just two items, so taking away three does nothing, and the next call leaves
    // one.
    list.DelItem(0, 3);
    list.DelItem(0, 1);
    list.AddItem(1, 4);
    EXPECT_EQ(std::tuple(list.GetGroupCount(0), list.GetItemGroupId(4), list.GetGroupCount(3)), std::tuple(1, 1, -1));
    TakeNotes();
    list.onInitializeItemLua = Eval("function(_, kind, index) Note(kind .. index) end").AsFunction();
    list.RefreshAll();
    // Groups 1 and 2 are closed, so of their rows only the headers are filled.
    EXPECT_EQ(TakeNotes(), "Header0, Item0, Header0, Header1, Header1, Header2, Header2");
}

TEST_F(GroupList, PinsAnOpenHeaderUntilItsGroupEnds) {
    UIGroupWarpContent& list = MakeList();
    list.Init({5});
    list.ClickHeader(0);
    // A group added this way is open from the start, though its header was never toggled. Header 1
    // starts at 600, after 50 + 5 * 110.
    list.AddHeader(9);
    ScrollTo(0, 300);
    EXPECT_EQ(Shown(), "H0 H1 I2 I3 I4");
    EXPECT_EQ(Top("H0"), 300);
    // The pinned header has to come later among its siblings to be drawn over the items that pass
    // beneath it.
    EXPECT_GT(Find<Transform>("H0")->SiblingIndex(), Find<Transform>("I2")->SiblingIndex());
    ScrollTo(0, 570);
    // The last item of the group ends at 590, so the 40 high header is pushed up to 550 and no
    // longer stays at 570.
    EXPECT_EQ(Top("H0"), 550);
    ScrollTo(0, 700);
    EXPECT_EQ(Shown(), "I5 I6 I7 I8") << "only a toggled header is pinned";
}

TEST_F(GroupList, OutlivesAListThatSharesItsPoolsAndCallbacksThatRebuildIt) {
    UIGroupWarpContent& other = MakeList("Other");
    other.Init({1});
    UIGroupWarpContent& list = MakeList();
    list.Init({3, 3});
    other.Init({1, 1});
    // Two lists with the same item and header prefabs use one pool for each prefab, not four in
    // all.
    EXPECT_EQ(PoolCount(), 2);
    EXPECT_EQ(Shown(), "H0 H1");
    Destroy(other.Object());
    Frames(2);
    list.ClickHeader(1);
    // Destroying the other list must not take the shared pools along. Group 1 begins with item 3,
    // as the closed group 0 still counts its three.
    EXPECT_EQ(Shown(), "H0 H1 I3 I4");

    // Added to the naming callback, not put in its place. Once the list is rebuilt, group 1 does
    // not exist and its count is -1, which ends the nested rebuilding.
    list.onInitializeItem += [&](Object, const std::string&, int index, bool) {
        list.RefreshAll();
        if (index == 1 && list.GetGroupCount(1) > 0) list.Init({1});
    };
    list.ClickHeader(0);
    EXPECT_EQ(Shown(), "H0");
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

class RingList : public WidgetTest {
protected:
    RingList() {
        m_ring = Put(R"({"name": "View", "rect": {"size": [700, 700]}, "components": [{"type": "Image"},
            {"type": "UIRingWrapContent", "content": "Content", "itemPrefab": "Item", "Radius": 100, "StartAngle": 90,
             "OneItemAngle": 30}],
            "children": [{"name": "Content", "rect": {}}, {"name": "Item", "active": false, "rect": {}}]})")
                     ->GetComponent<UIRingWrapContent>();
        Frames();
    }

    /// Holds the finger on the left half of the circle after turning by that much.
    void TurnBy(float degrees) {
        // The start is chosen so that the finger stays on the left half: a backward turn of 105
        // runs from 170 to 65, a forward one of 15 from 10 to 25.
        const float start = degrees < 0 ? 170 : 10;
        const auto at = [](float angle) {
            return kMiddle + Vector2(-std::sin(angle * kDegToRad), std::cos(angle * kDegToRad)) * 300;
        };
        // The first 2 degrees only get the drag going, so that the turn is measured from the start
        // angle.
        Press(at(start + 2));
        MoveTo(at(start));
        MoveTo(m_finger = at(start + degrees));
        RunFor(1);
    }

    void LetGo() {
        Release(m_finger);
        RunFor(1.5);
    }

    Handle<UIRingWrapContent> m_ring;
    Vector2 m_finger;
};

TEST_F(RingList, TurnsUprightItemsAndSpringsBackAtItsEnds) {
    m_ring->InitItem(10);
    // Item 3 is at 90 + 3 * 30 = 180 degrees, the leftmost point of the circle.
    EXPECT_THAT(Find<Transform>("Item3")->LocalPosition(), Near({-100, 0, 0}));
    TurnBy(15);
    EXPECT_NEAR(m_ring->Turn(), 15, 0.1);
    LetGo();
    EXPECT_EQ(m_ring->Turn(), 0);

    TurnBy(-95);
    LetGo();
    EXPECT_EQ(Shown(), "Item2 Item3 Item4 Item5 Item6");
    // Together the turns make -200, and the ring springs back to -180. Item 9 is then where item 3
    // began: 90 + 270 - 180 = 180.
    TurnBy(-105);
    LetGo();
    EXPECT_NEAR(m_ring->Turn(), -180, 0.01);

    m_ring->InitItem(2);
    RunFor(0.5);
    EXPECT_EQ(m_ring->Turn(), 0) << "too few items stay at the start";
    EXPECT_THAT(Find<Transform>("Item1")->Up(), Near(Vector3::Up()));

    m_ring->SetDirection(1);
    // The new direction shows once the items are laid out again. The turn of 15 that sprang back
    // before now stays.
    m_ring->ReCreateAll();
    TurnBy(15);
    LetGo();
    EXPECT_NEAR(m_ring->Turn(), 15, 0.1);
    // In this direction item 1 is at 90 - 30 = 60 degrees. The turn of 15 does not show in its
    // local position.
    EXPECT_THAT(Find<Transform>("Item1")->LocalPosition(), Near({50, 86.603f, 0}));
}

TEST_F(RingList, FillsWhatADeletionMovedAndShrugsOffDegenerateInput) {
    m_ring->InitItem(6);
    m_ring->onInitializeItemLua = Noting("fill");
    // Items 2 and 3 take the data of the ones behind them and are filled again. With five items
    // left, deleting index 5 does nothing.
    m_ring->DelItem(2);
    m_ring->DelItem(5);
    // Updates count from 1, so this fills index 0. Number 5 is index 4, which has no object on
    // show, and notes nothing.
    m_ring->UpdateItemData(1, nullptr);
    m_ring->UpdateItemData(5, nullptr);
    EXPECT_EQ(TakeNotes(), "fill nil object 2, fill nil object 3, fill nil object 0");

    // With no angle between items, any number would fit on the circle, so the count of objects
    // must stay bounded.
    m_ring->OneItemAngle = 0;
    m_ring->SetShowType(1);
    // The finger stops exactly on the centre, where it has no angle. Going on to a point straight
    // below still makes a quarter turn from the left, and moving further out along the same line
    // adds nothing.
    PressAndMove(kMiddle + Vector2(-100, 0), kMiddle, 2);
    MoveTo(kMiddle + Vector2(0, -50));
    MoveTo(kMiddle + Vector2(0, -60));
    RunFor(1);
    EXPECT_NEAR(m_ring->Turn(), 90, 0.1);
    EXPECT_EQ(Find<Transform>("View/Content")->ChildCount(), 4);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace rivod::test
