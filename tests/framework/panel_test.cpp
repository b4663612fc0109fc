#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "framework/panel/delay_lua_fun.h"
#include "framework/panel/event_forward.h"
#include "framework/panel/event_pass.h"
#include "framework/panel/lua_behaviour.h"
#include "support/content.h"
#include "support/game_test.h"
#include "support/interface.h"

namespace rivod::HostFramework {
namespace {

using test::Tap;

class PanelTest : public test::GameTest {
protected:
    PanelTest() {
        StartGame();
        Lua(R"(calls = ""
               function noting(name) return function(...) calls = calls .. name .. select("#", ...) .. " " end end
               Shop = {Awake = noting("Awake"), Start = noting("Start"), OnDestroy = noting("OnDestroy")}
               Audio = {PressButtonSound = noting("sound")})");
        m_root = test::Spawn(R"({"name": "Shop", "rect": {"anchor": "stretch"}, "children": [
            {"name": "A", "rect": {"position": [-300, 0]}, "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "B", "rect": {"position": [300, 0]}, "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Toggle", "rect": {}, "components": [{"type": "Toggle"}]},
            {"name": "Slider", "rect": {}, "components": [{"type": "Slider"}]}]})",
                             test::MakeCanvas());
        m_panel = m_root->AddComponent<LuaBehaviour>();
        m_panel->AfterTrigger = [](LuaBehaviour::Control) { Lua("calls = calls .. 'after '"); };
        RunFor(0.3);
        m_startCalls = Calls();
    }

    /// A script function that notes its name and the number of its arguments.
    static ScriptFunctionRef Noting(std::string_view name) {
        return Eval(base::Format("noting('{0}')", name)).AsFunction();
    }
    static LuaBehaviour::Control Control(std::string_view name) { return engine::SceneObject::Find(name); }

    static std::string Calls() {
        const std::string calls = Eval("calls").ToString();
        Lua("calls = ''");
        return calls;
    }

    engine::Handle<engine::SceneObject> Cover(std::string_view over, std::string_view component) {
        const auto cover = test::Spawn(
            base::Format(R"({{"name": "Cover", "rect": {{}}, "components": [{{"type": "Image"}}, {{"type": "{0}"}}]}})",
                         component),
            m_root->GetTransform());
        cover->GetTransform()->SetPosition(Control(over)->GetTransform()->Position());
        return cover;
    }

    engine::Handle<engine::SceneObject> m_root;
    engine::Handle<LuaBehaviour> m_panel;
    std::string m_startCalls;
};

TEST_F(PanelTest, TellsItsModuleAndLetsGoOfItsFunctions) {
    EXPECT_EQ(m_startCalls, "Awake1 Start0 ");
    Lua("held = setmetatable({noting('a')}, {__mode = 'v'}) keep = held[1]");
    m_panel->AddClick(Control("A"), {.function = Eval("keep").AsFunction()});
    Lua("keep = nil collectgarbage() assert(held[1])");
    engine::DestroyImmediate(m_root);
    EXPECT_EQ(Calls(), "OnDestroy0 ");
    Lua("collectgarbage() assert(not held[1])");
}

TEST_F(PanelTest, ClicksShareOneDebounceOnTheScaledClock) {
    m_panel->AddClick(Control("A"), {.function = Noting("old")});
    m_panel->AddClick(Control("A"), {.function = Noting("a"), .self = State().NewTable(), .data = nullptr});
    m_panel->AddClick(Control("B"), {.function = Noting("b"), .useInterval = false});
    Tap("B");
    Tap("B");
    Tap("A");
    EXPECT_EQ(Calls(), "sound0 b1 after sound0 b1 after ");
    m_game->SetTimeScale(0);
    RunFor(1);
    Tap("A");
    EXPECT_EQ(Calls(), "");
    DelayLuaFun::ClearTime();
    Tap("A");
    EXPECT_EQ(Calls(), "sound0 a3 after ");
}

TEST_F(PanelTest, TogglesHaveTheirOwnWindowAndSlidersNone) {
    m_panel->AddClick(Control("Toggle"), {.function = Noting("toggle")});
    m_panel->AddValueChange(Control("Slider"), Noting("old"));
    m_panel->AddValueChange(Control("Slider"), Noting("slide"));
    for (const bool on : {true, false}) {
        test::Find<engine::Toggle>("Toggle")->SetIsOn(on);
        test::Find<engine::Slider>("Slider")->SetValue(on);
    }
    EXPECT_EQ(Calls(), "toggle2 sound0 after sound0 slide2 after sound0 slide2 after ");
    EXPECT_FALSE(DelayLuaFun::IsInCountDown());
}

TEST_F(PanelTest, AFailingClickKeepsItsBindingAndAClearedOneReachesNobody) {
    m_panel->AddClick(Control("A"), {.function = Eval("function() noting('a')() error('broken') end").AsFunction()});
    Tap("A");
    Tap("A");
    EXPECT_EQ(Calls(), "sound0 a0 sound0 a0 ");
    EXPECT_EQ(m_log.Count("broken"), 2);

    m_panel->ClearClick();
    m_panel->AddClick(Control("B"), {.function = Noting("b")});
    Tap("A");
    EXPECT_EQ(Calls(), "");
}

TEST_F(PanelTest, TellsLongPressesFromShortOnes) {
    m_panel->AfterTrigger = nullptr;
    m_panel->AddClick(Control("A"), {.function = Noting("click")});
    m_panel->AddLongClick(Control("A"), {0.5f, {}, Noting("long"), Noting("short"), Noting("down"), Noting("up")});
    m_panel->AddLongClick(Control("A"), {.delay = 9});
    const engine::Vector2 on = test::PointOf("A"), off = test::PointOf("B");
    const auto hold = [&](double seconds, engine::Vector2 at) {
        test::Press(on);
        test::MoveTo(at);
        RunFor(seconds);
        test::Release(at);
        return Calls();
    };
    EXPECT_EQ(hold(0.3, on), "down1 short1 up1 ");
    EXPECT_EQ(hold(2, on), "down1 long1 up1 ");
    EXPECT_EQ(hold(2, off), "down1 up1 ");

    m_panel->AddLongClick(Control("A"),
                          {.delay = 0.5f, .interval = 0.2f, .onLong = Noting("long"), .onShort = Noting("short")});
    EXPECT_EQ(hold(0.1, on), "");
    EXPECT_EQ(hold(1, on), "long1 long1 long1 ");
}

TEST_F(PanelTest, ForwardsAClickOutsideTheDebounceAndNeverInACircle) {
    m_panel->AddClick(Control("B"), {.function = Noting("b")});
    const auto forward = Cover("A", "EventForward")->GetComponent<EventForward>();
    int successes = 0;
    forward->SuccessAction = [&] { ++successes; };
    forward->Target = Control("B");
    Tap("A");
    Tap("A");
    EXPECT_EQ(Calls(), "sound0 b1 after ");
    EXPECT_EQ(successes, 1);

    forward->Target = forward->Object();
    RunFor(0.3);
    Tap("A");
    EXPECT_EQ(Calls(), "");
}

TEST_F(PanelTest, PassesAClickThroughTwoCoversAndPastTheDebounce) {
    std::vector<bool> passed;
    m_panel->AddClick(Control("A"), {.function = Noting("a")});
    m_panel->AfterTrigger = [&](LuaBehaviour::Control) { passed.push_back(EventPass::IsPassedEvent()); };
    Cover("A", "EventPass");
    Cover("A", "EventPass");
    Tap("A");
    Tap("A");
    EXPECT_THAT(passed, testing::ElementsAre(true, true));
    EXPECT_FALSE(EventPass::IsPassedEvent());
}

}  // namespace
}  // namespace rivod::HostFramework
