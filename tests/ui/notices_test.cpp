/*
 * Plays timers, delays and notice displays through simulated time and compares the stage and the
 * callbacks with what is expected. Handlers report into m_calls through Note or Stamp, or into Lua
 * globals that a later chunk asserts on. Expected times are sums of the RunFor calls before them,
 * so changing one shifts the rest.
 */
#include "framework/text/language_service.h"
#include "support/game_test.h"
#include "ui/notices/display_one_by_one.h"
#include "ui/notices/message_info.h"
#include "ui/notices/replace_display_item.h"
#include "ui/timing/count_down_timer.h"
#include "ui/timing/delay_time_remove.h"
#include "widget_fixture.h"

namespace rivod {
namespace {

using engine::SceneObject;
using testing::ElementsAre;
using Item = engine::Handle<SceneObject>;

class NoticesTest : public test::WidgetTest {
protected:
    // The settings are spliced in after the Prefab key, so they must be bare key-value pairs that
    // include the component's type.
    template <class T>
    engine::Handle<T> StartDisplay(const std::string& settings) {
        return Start<T>(R"({"rect": {}, "children": [{"name": "Item", "active": false, "rect": {}},
            {"name": "Stage", "rect": {}, "components": [{"Prefab": "../Item", )" +
                        settings + "}]}]}");
    }

    /// Notes the time, in tenths of a second since this call, and keeps the item.
    auto Stamp(std::string prefix = "") {
        // The start is taken when the handler is assigned, not when the first item shows; rounding
        // turns 1.03 s into "10".
        return [this, prefix, start = engine::Time::PreciseNow()](Item item) {
            m_calls.push_back(prefix + std::to_string(std::lround((engine::Time::PreciseNow() - start) * 10)));
            m_item = item;
        };
    }

    // Stage's own rect is in the list, hence the minus one.
    static std::size_t Shown() { return RectOf("Stage")->GetComponentsInChildren<engine::RectTransform>().size() - 1; }

    Item m_item;
};

using DurationTest = test::GameTest;

TEST_F(DurationTest, FormatsUseColonsOrTheInterfacesUnitTexts) {
    m_content->tables["string/StringConfig_Interface"] = R"({"id": [16, 17, 18, 19], "string": ["s", "m", "h", "d"]})";
    using enum TimerFormat;
    constexpr int kLong = 2 * 86400 + 5 * 3600 + 125;
    // The largest unit takes in all above it: kLong as SecondHour gives 2 * 24 + 5 = 53 hours.
    // SecondDayShort picks its units by size, a negative time counts as zero, and a value outside
    // the enum gives an empty text.
    const struct {
        TimerFormat format;
        int seconds;
        const char *plain, *spelt;
    } cases[] = {
        {Second, 125, "125", "125s"},
        {SecondMinute, 3725, "62:05", "62m05s"},
        {SecondHour, kLong, "53:02:05", "53h02m05s"},
        {SecondDay, kLong, "2:05:02:05", "2d05h02m05s"},
        {Minute, 3725, "62", "62m"},
        {MinuteHour, 3725, "1:02", "1h02m"},
        {MinuteDay, kLong, "2:05:02", "2d05h02m"},
        {Hour, kLong, "53", "53h"},
        {HourDay, kLong, "2:05", "2d05h"},
        {Day, kLong, "2", "2d"},
        {SecondDayChinese, kLong, "2d05:02:05", "2d05h02m05s"},
        {SecondDayShort, 86400, "1d00", "1d00h"},
        {SecondDayShort, 3600, "1:00", "1h00m"},
        {SecondDayShort, 3599, "59:59", "59m59s"},
        {SecondMinute, -5, "0:00", "0m00s"},
        {TimerFormat(12), 5, "", ""},
    };
    for (const auto& [format, seconds, plain, spelt] : cases) {
        EXPECT_EQ(FormatDuration(seconds, format, false), plain);
        EXPECT_EQ(FormatDuration(seconds, format, true), spelt);
    }
}

TEST_F(NoticesTest, ACountDownFollowsTheServerClockAndKeepsItsProgressInRange) {
    const auto timer = Start<CountDownTimer>(
        R"({"rect": {}, "components": [{"type": "Text"}, {"type": "CountDownTimer", "timeFormat": "SecondMinute"}]})");
    const auto label = timer->GetComponent<engine::Text>();
    timer->SetSelf(Eval("{}").AsTable());
    timer->OnTimerProgressUpdated = Eval("function(self, progress) calls[#calls + 1] = progress end").AsFunction();
    timer->OnTimerFinished = Eval("function(self, param) calls[#calls + 1] = 'end' .. param end").AsFunction();
    Lua("calls = {}");
    timer->StartTimer(90, 7);
    EXPECT_EQ(label->GetText(), "1:30");
    RunFor(1);
    EXPECT_EQ(label->GetText(), "1:29");
    Lua("assert(#calls >= 8 and #calls <= 10 and calls[1] > 0 and calls[#calls] < 2 / 90); calls = {}");

    // The raw share would now be above 5, so progress is held at 1. The 7 given to StartTimer
    // comes back in the finish handler.
    engine::Time::Skip(500);
    RunFor(1);
    EXPECT_EQ(label->GetText(), "0:00");
    Lua("same(table.concat(calls, ' '), '1 end7 1'); calls = {}");

    // Zero leaves nothing to divide by, yet the timer finishes with progress 1.
    timer->StartTimer(0);
    Frames(1, 0.2);
    Lua("same(table.concat(calls, ' '), '1 end0 1'); calls = {}");
    timer->StartTimer(5);
    timer->PauseTimer();
    RunFor(6);
    Lua("same(#calls, 0)");
}

TEST_F(NoticesTest, DelaysWaitWhileInactiveAndReplaceEachOtherById) {
    const auto delays = Make<DelayTimeRemove>();
    delays->SetDelayCallBack(0.5f, Note("plain"));
    // The next line reuses id 1 and so drops this one, which would have fired first.
    delays->SetDelayCallBackById(0.2f, Note("old"), 1);
    delays->SetDelayCallBackById(0.8f, Note("new"), 1);
    delays->Object()->SetActive(false);
    RunFor(2);
    EXPECT_THAT(m_calls, ElementsAre());
    delays->Object()->SetActive(true);
    RunFor(1);
    EXPECT_THAT(m_calls, ElementsAre("plain", "new"));
}

TEST_F(NoticesTest, ANoticeCompletesByItsTypeWhenItsAnimationEnds) {
    const auto notice = Start<UI_MessageInfo_Update>(R"({"active": false, "rect": {}, "components": [{"type": "Text"},
        {"type": "Animation", "clips": [{"name": "Float", "length": 1, "tracks": []}]},
        {"type": "UI_MessageInfo_Update", "m_Text": ".", "m_ani": ".", "m_CompleteType": "Hide"}]})");
    notice->SetCompleteFunc(Eval("function() ends = (ends or 0) + 1 end").AsFunction());
    // Two rounds make 1.8 s, longer than the one-second clip, so only a restarted animation keeps
    // the notice active.
    for (int i = 0; i < 2; ++i) {
        notice->SetMessageInfoText("Hello");
        RunFor(0.9);
        EXPECT_TRUE(notice->Object()->ActiveSelf()) << "a new text starts over";
    }
    RunFor(1);
    EXPECT_FALSE(notice->Object()->ActiveSelf());
    Lua("same(ends, 1)");

    // With None the notice stays, and completion is reported again and again once the clip is
    // over.
    notice->completeType = CompleteEventTypeEnum::None;
    notice->SetMessageInfoText("Again");
    RunFor(1.2);
    Lua("assert(ends > 5)");
    notice->completeType = CompleteEventTypeEnum::Destory;
    Frames();
    EXPECT_FALSE(notice);
}

TEST_F(NoticesTest, OneByOneKeepsItsIntervalAndWaitsWhileInactive) {
    const auto display = StartDisplay<UIDisplayOneByOne>(R"("type": "UIDisplayOneByOne", "MiniInterval": 1)");
    display->OnShowItem = Stamp();
    display->ShowOne();
    RunFor(0.3);
    // Shows follow at 1.0 and 2.0 s; the last request waits out the inactive time and comes at 0.3
    // + 2 + 2.7 = 5.0 s, stamped "50".
    for (int i = 0; i < 3; ++i) display->ShowOne();
    RunFor(2);
    EXPECT_EQ(Shown(), 1u);
    display->Object()->SetActive(false);
    RunFor(2.7);
    display->Object()->SetActive(true);
    RunFor(3);
    EXPECT_THAT(m_calls, ElementsAre("0", "10", "20", "50"));
}

TEST_F(NoticesTest, RecyclingTheShownItemStopsItsTimer) {
    const auto display = StartDisplay<UIDisplayOneByOne>(R"("type": "UIDisplayOneByOne", "AutoRecycleTime": 1)");
    display->OnShowItem = Stamp();
    display->ShowOne();
    // This item's timer was due at 1.0 s. The check at 1.4 s falls before the newest item's own
    // end at 1.6 s, so a left-over timer would show as an empty stage.
    display->Recycle(m_item);
    RunFor(0.6);
    display->ShowOne();
    display->ShowOne();
    RunFor(0.8);
    EXPECT_EQ(Shown(), 1u);
    RunFor(0.4);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(NoticesTest, AFullDisplayMakesRoomAfterTheMinimumAndReusesItems) {
    const auto display = StartDisplay<UIReplaceDisplayItem>(
        R"("type": "UIReplaceDisplayItem", "MaxCount": 2, "MinSeconds": 1, "RemainSeconds": 5)");
    display->OnShowNext = Stamp("+");
    display->OnHide = Stamp("-");
    display->AddOne();
    display->AddOne();
    RunFor(0.2);
    // The stage is full, so this waits until the oldest has had its one second: "-10", then "+10".
    // It leaves at 1 + 5 = 6 s.
    display->AddOne();
    RunFor(7);
    EXPECT_THAT(m_calls, ElementsAre("+0", "+0", "-10", "+10", "-50", "-60"));
    EXPECT_EQ(display->GetTransform()->ChildCount(), 2);

    // A handler that always asks for more must not hold up the frame.
    display->MinSeconds = 0;
    // MaxCount 0 makes the display full for the nested AddOne whatever it holds, so a hide leads
    // to another request, without end unless the display itself stops.
    display->OnHide = [display](Item) { display->MaxCount = 0, display->AddOne(), display->MaxCount = 1; };
    display->MaxCount = 1;
    display->AddOne();
    display->AddOne();
    Frames(3);
    EXPECT_EQ(Shown(), 1u);
}

}  // namespace
}  // namespace rivod
