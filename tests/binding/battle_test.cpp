/*
 * Drives the dialogue manager, battle timelines and formation lookups from Lua chunks and checks
 * what scripts get back. The fixture supplies a dialogue table, starts the game, then binds the
 * Lua API and installs a GL_DialogueCtrl whose callbacks write to one shared log. Dialogue tests
 * fire events at started actions and compare that log, and the main one also checks the manager's
 * count against the live scene objects. Hooks in `on` let a test act again from within a callback,
 * where the order of ending, starting and closing is hardest to keep.
 */
#include "battle/wiring.h"
#include "binding/delegates/delegate_factory.h"
#include "binding/lua_binder.h"
#include "support/content.h"
#include "support/game_test.h"

namespace rivod::test {
namespace {

/// `log` takes "+1.101" for a start, "-1.101" for an end and "close"; `on[entry]` runs once, inside that callback.
class BattleScriptTest : public GameTest {
protected:
    BattleScriptTest() {
        // The last two digits of an index give its step: stage 1 starts 101 and 201 together, then
        // goes on to 102 and 103. Stage 3 has no step 1, and stage 4 has an index that is not a
        // number.
        m_content->tables["normal/DialogueBase"] =
            R"({"id": [1, 2, 3, 4], "step_index": [[101, 201, 102, 103], [101], [102], ["x"]]})";
        WireBattleIntoLowerFloors();
        StartGame();
        // Binding has to come before the script below, which asks HostFramework for the dialogue
        // manager at once.
        binding::LuaBinder::Bind(State());
        binding::DelegateFactory::Init();
        // `action` is keyed by step index alone, so fire(101) reaches the 101 that started last,
        // whatever its stage. It is filled before note() runs, so a hook can fire the very action
        // that is starting. note() removes a hook before running it, or a hook that causes its own
        // entry again would recurse.
        Lua(R"(
            DESTROY, NEXT, CLOSE, SWITCH = 0, 1, 2, 3
            mgr, log, on, action = HostFramework.LuaHelper.GetDialogueMgr(), {}, {}, {}
            local function note(entry)
                log[#log + 1] = entry
                local hook = on[entry]
                on[entry] = nil
                if hook then hook() end
            end
            GL_DialogueCtrl = {
                OnStartCallBack = function(started)
                    action[started:GetStepInfo().step_index] = started
                    note("+" .. started.DStageID .. "." .. started:GetStepInfo().step_index)
                end,
                OnEndCallBack = function(stage, index) note("-" .. stage .. "." .. index) end,
                OnCloseUICallBack = function() note("close") end,
            }
            function fire(index, ...) action[index]:DialogueFireEvent(...) end
            function fails(text, ...) assert(select(2, pcall(...)):find(text, 1, true), text) end)");
    }

    /// What the chunk makes the scripts hear.
    static std::string Heard(const std::string& chunk) {
        // The log starts empty for each chunk, but a hook left in `on` stays until its entry is
        // heard.
        Lua("log = {} " + chunk);
        return Eval("table.concat(log, ' ')").ToString();
    }

    int LiveActions() {
        Frames();
        return engine::SceneObject::Find("DialogueActionRoot")->GetTransform()->ChildCount();
    }
};

// Each case begins with 101 and 201 live. NEXT ends both and starts the following step, or the one
// it is given. DESTROY removes a single action without an end callback, and the stage moves on
// once the last is gone. NEXT from step 3 finds no further step, so `close` is heard before the
// end of 103.
TEST_F(BattleScriptTest, DialogueEventsCallBackInTheirExactOrder) {
    const struct {
        const char* script;
        const char* heard;
        // -1 means that no stage is current, 0 that the current stage has no live action, as after
        // NEXT to step -1.
        int actions;
    } cases[] = {
        {"fire(101, NEXT)", "-1.101 -1.201 +1.102", 1},
        {"fire(201, NEXT, 3) fire(103, NEXT)", "-1.101 -1.201 +1.103 close -1.103", -1},
        {"fire(101, NEXT, -1)", "-1.101 -1.201", 0},
        {"fire(101, NEXT, 1)", "-1.101 -1.201 +1.101 +1.201 -1.101 -1.201", 0},
        {"fire(101, DESTROY) fire(201, DESTROY)", "+1.102", 1},
        {"fire(101, CLOSE)", "-1.101 -1.201 close", -1},
        {"fire(101, CLOSE, 2)", "-1.101 -1.201 close +2.101", 1},
        {"fire(101, SWITCH, 2)", "-1.101 -1.201 +1.102 -1.102 close +2.101", 1},
        {"fire(101, 7) mgr:PlayStage(0)", "", 2},
        {"mgr:PlayStage(2)", "-1.101 -1.201 close +2.101", 1},
        // From inside the callbacks.
        {"on['+1.102'] = function() fire(102, NEXT) end fire(101, NEXT)", "-1.101 -1.201 +1.102 -1.102 +1.103", 1},
        {"on['-1.101'] = function() fire(101, NEXT) end fire(101, NEXT)", "-1.101 +1.103 -1.201", 1},
        {"on['-1.101'] = function() fire(201, DESTROY) end fire(101, NEXT)", "-1.101 +1.102", 1},
        {"on['-1.101'] = function() mgr:OnReset() end fire(101, NEXT)", "-1.101 close -1.201", -1},
        {"on['-1.101'] = function() fire(101, NEXT) end mgr:OnReset()", "-1.101 -1.201 +1.102 -1.102 close", -1},
        {"on.close = function() mgr:PlayStage(2) end mgr:OnReset()", "-1.101 -1.201 close +2.101", 1},
        {"mgr:OnReset() log = {} on['+1.101'] = function() fire(101, CLOSE, 2) end mgr:PlayStage(1)",
         "+1.101 -1.101 -1.201 +2.101", 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.script);
        // The cases share one game, so the reset ends what the previous case left, before the
        // heard log begins.
        Lua("mgr:OnReset()");
        ASSERT_EQ(Heard("mgr:PlayStage(1)"), "+1.101 +1.201");
        EXPECT_EQ(Heard(test.script), test.heard);
        EXPECT_EQ(Eval("mgr:GetCurStepActionCount()").AsNumber(), test.actions);
        EXPECT_EQ(LiveActions(), std::max(test.actions, 0));
    }
    // An unknown event such as 7 and the stage 0 are ignored without an error in the log.
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

// While 2.101 is starting, the manager still answers -1; StageId gives 2 once PlayStage has
// returned.
TEST_F(BattleScriptTest, AStageIsCurrentOnlyAfterItsEntryAndEvenWhenItFailed) {
    Lua(R"(on["+2.101"] = function() inside = mgr:GetCurStepActionCount() end
           mgr:PlayStage(2)
           assert(inside == -1 and mgr.StageId == 2)
           mgr:ClearStage())");
    EXPECT_EQ(Heard("fire(101, NEXT)"), "close -2.101") << "a forgotten stage lives on in its actions";
    EXPECT_EQ(Heard("mgr:PlayStage(3) mgr:ClearStage()"), "close");
    // Stage 4 is in the table but cannot be read, and 99 is not in it. After either failure the
    // count and StageId raise errors instead of giving -1, until ClearStage() drops the failed
    // stage.
    for (const std::string id : {"4", "99"}) {
        EXPECT_EQ(Heard("mgr:PlayStage(" + id + ")"), "");
        EXPECT_TRUE(m_log.Contains("LoadDialogueCofig Error, _iIndex : " + id));
        Lua("assert(not pcall(mgr.GetCurStepActionCount, mgr) and not pcall(function() return mgr.StageId end))"
            "mgr:ClearStage()");
    }
}

TEST_F(BattleScriptTest, ADelayedEventDiesWithItsActionButADelayedCallDoesNot) {
    Lua(R"(mgr:PlayStage(1)
           fire(101, 1, CLOSE, 0)
           action[101]:DelayCallLuaFunction(1, function() log[#log + 1] = "called" end)
           fire(201, 0.5, NEXT, 3)
           log = {})");
    // At 0.5 s NEXT ends 101 and 201 and starts 103. The CLOSE due at 1 s belonged to 101 and is
    // gone with it, so no `close` is heard, while the function delayed to the same second still
    // runs.
    RunFor(1.5);
    EXPECT_EQ(Eval("table.concat(log, ' ')").ToString(), "-1.101 -1.201 +1.103 called");
}

TEST_F(BattleScriptTest, TheStagesFormsAndDefaults) {
    const auto timeline = engine::ParseTemplate(R"({"components": [{"type": "HostCmtTimeLineCtrl"}]})");
    m_content->templates["Skill"] = m_content->templates["Puff"] = timeline->Root();
    // With 3 rows of 4 columns, id 10 lies in the row 9 to 12, and id 2 in the column 2, 6, 10.
    // The second row lookup refills the list that the first returned, so a caller who needs both
    // rows must copy one. A formation of 0 columns is accepted when set and fails at the row
    // lookup.
    Lua(R"(
        local Stage, mode = HostBattleEngine, PlayTimeLineMode.DEFAULT_MODE
        fails("invalid arguments to method: HostBattleEngine.CreateEffect", Stage.CreateEffect)
        fails("invalid arguments to method: HostBattleEngine.PlayTimeLine", Stage.PlayTimeLine, "Skill", nil, nil)
        assert(not pcall(Stage.PlayTimeLine, "Skill", nil, nil, 0))
        puff = Stage.CreateEffect("Puff")

        local skill = Stage.PlayTimeLine("Skill", nil, nil, mode)
        assert(skill.CameraMode == CameraAnimMode.PLAY and skill.PersistTime == 1 and skill.TimeLines.Count == 0)
        fails("invalid arguments to method: HostCmtTimeLineCtrl.Initialize", skill.Initialize, skill, nil, nil)
        skill.CompleteCallFunc = function() error("a faulty completion") end
        Stage.PlayTimeLine("Skill", nil, nil, mode, false, CameraAnimMode.SKIP).CompleteCallFunc = function() done = true end
        Stage.StopAllTimeLine()
        assert(done, "one failing completion does not keep the others from stopping")

        HostBattleFormation.SetFormationSize(3, 4, 1)
        local row, column = HostBattleFormation.GetSameRowIds(1), HostBattleFormation.GetSameColIds(2)
        assert(HostBattleFormation.GetSameRowIds(10) == row)
        assert(row.Count == 4 and row[0] == 9 and row[3] == 12, "the row's list is shared and overwritten")
        assert(column.Count == 3 and column[0] == 2 and column[2] == 10, "each operation has a list of its own")
        HostBattleFormation.SetFormationSize(2, 0, 1)
        fails("0 columns", HostBattleFormation.GetSameRowIds, 1)
        fails("invalid arguments to method: TutorialNav.SetTarget", TutorialNav.Instance.SetTarget, TutorialNav.Instance, "", true))");
    // The two runs, 14.9 s and then 0.2 s, bracket the 15 s that an effect lives by default.
    RunFor(14.9);
    Lua("assert(puff:IsInitialized())");
    RunFor(0.2);
    Lua("assert(not puff:IsInitialized())");
}

}  // namespace
}  // namespace rivod::test
