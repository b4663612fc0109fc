/*
 * Tests the game framework's own script interface in a started game: clicks, timers, preferences,
 * services and the life of the Lua machine itself. The fixture puts a small Main script and one
 * text table into the content and then starts the game, so the helpers in Main exist in the
 * machine that each test talks to. A test registers script functions, then lets taps or game time
 * call them, and reads what they left in globals. Globals belong to one machine: a test that
 * replaces it starts from what Main defines.
 */
#include "engine/platform/preferences.h"
#include "framework/lua/lua_manager.h"
#include "script/sandbox/limits.h"
#include "support/binding_test.h"
#include "support/content.h"
#include "support/game_test.h"
#include "support/interface.h"

namespace rivod::binding {
namespace {

class FrameworkBindingTest : public test::GameTest {
protected:
    FrameworkBindingTest() {
        // The bindings, the script and the table all have to be in place before `StartGame`, which
        // starts the machine that uses them.
        engine::Port<ScriptBindings>::Wire(std::make_unique<test::AllBindings>());
        m_content->scripts["Main"] = R"(
            LuaHelper, Util = HostFramework.LuaHelper, HostFramework.Util
            function fails(text, ...)
                local ok, message = pcall(...)
                assert(not ok and message:find(text, 1, true), tostring(message))
            end
            function Main() end)";
        // Row 1 is the only row. `{0:00}` pads a number to two digits, which the services test
        // relies on: 7 becomes "07".
        m_content->tables["string/StringConfig_Hint"] = R"({"id": [1], "string": ["{0:00} {1} {2}"]})";
        StartGame();
    }
};

TEST_F(FrameworkBindingTest, EachFormOfAClickPassesItsOwnArguments) {
    SetGlobal("go", test::Spawn(R"({"name": "Go", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]})",
                                test::MakeCanvas()));
    // The five functions append their own name and the names of their arguments to `calls`, so one
    // string shows both the order of calls and what they were given. `ipairs` stops at the first
    // nil, so a nil argument and what follows it would not be shown. The two failing calls match
    // no accepted form: one has a stray 1, the other a function too many.
    Lua(R"(
        panel, me, data = go:AddComponent(HostFramework.LuaBehaviour), {}, {}
        local names = {[go] = "go", [me] = "me", [data] = "data"}
        for _, event in ipairs({"click", "long", "short", "down", "up"}) do
            _G[event] = function(...)
                calls = calls .. event
                for _, argument in ipairs({...}) do calls = calls .. ":" .. names[argument] end
                calls = calls .. " "
            end
        end
        fails("invalid arguments to method: HostFramework.LuaBehaviour.AddClick", panel.AddClick, panel, go, click, 1)
        fails("invalid arguments to method", panel.AddLongClick, panel, go, 1, long, short, up))");

    // A tap inside the debounce, then a hold of half a second.
    const std::pair<std::string, std::string> forms[] = {
        {"AddClick(go, click)", "click:go "},
        {"AddClick(go, click, false)", "click:go click:go "},
        {"AddClick(go, click, me)", "click:me:go "},
        {"AddClick(go, click, me, false)", "click:me:go click:me:go "},
        {"AddClick(go, click, me, data)", "click:me:go:data "},
        {"AddClick(go, click, me, data, false)", "click:me:go:data click:me:go:data "},
        {"AddLongClick(go, 0.1, long)", "long:go "},
        {"AddLongClick(go, 0.1, 0.3, long)", "long:go long:go "},
        {"AddLongClick(go, 0.1, long, short, up, data)", "up:go:data long:go:data up:go:data "},
        {"AddLongClick(go, 0.1, 0.3, long, short, nil, data)", "long:go:data long:go:data "},
        {"AddLongClick(go, 0.1, nil, short, down, up, data)", "down:go:data up:go:data down:go:data up:go:data "},
        {"AddLongClick(go, 0.1, long, short, nil, up, false)", "short:go up:go long:go up:go "},
    };
    // The forms are registered on the same object in turn, and the expected strings hold only the
    // newest form's calls, so a registration replaces the one before, even a click by a long
    // click.
    for (const auto& [form, calls] : forms) {
        // `SetNow` starts the debounce just before the tap. By default the tap is therefore
        // swallowed and only the release after the hold clicks; with `false` as the last argument
        // both count.
        Lua("calls = '' DelayLuaFun.SetNow() panel:" + form);
        test::Tap("Go");
        test::Press(test::PointOf("Go"));
        // With times 0.1 and 0.3, `long` comes at about 0.1 s and again at 0.4 s. A third at 0.7 s
        // would fall after the release, hence two in the expected string.
        RunFor(0.5);
        test::Release(test::PointOf("Go"));
        EXPECT_EQ(Eval("calls").ToString(), calls) << form;
    }
}

TEST_F(FrameworkBindingTest, AScriptMayCloseOrReplaceTheMachineThatRunsIt) {
    // The handler replaces the machine it is running in and then goes on using the old one, whose
    // state must therefore last until the call returns.
    Lua("left = true UpdateBeat:Add(function() LuaHelper.GetLuaManager():InitStart() string.rep('x', 1000) end)");
    Frames(2);
    // The new machine has fresh globals. The old handler went with the old machine, so the
    // replacement happens once and not on each frame.
    EXPECT_TRUE(Eval("left").IsNil());
    Lua("beats = 0 UpdateBeat:Add(function() beats = beats + 1 end)");
    Frames(2);
    // Exactly one beat a frame: no handler was carried over or added twice.
    EXPECT_EQ(Eval("beats"), 2);

    // Closes the machine from inside its own script, which still runs a full collection
    // afterwards. The state is gone only when the call is over, and frames without a machine must
    // log nothing.
    Lua("LuaHelper.GetLuaManager():Close() collectgarbage()");
    EXPECT_FALSE(HostFramework::LuaManager::Current()->State());
    Frames(2);
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());

    // A Main that starts the machine again would recurse without end, so the nested start has to
    // end in an error.
    m_content->scripts["Main"] = "HostFramework.LuaHelper.GetLuaManager():InitStart()";
    EXPECT_THROW(HostFramework::LuaManager::Current()->InitStart(), base::Error);
}

TEST_F(FrameworkBindingTest, AClickThatTheTimeLimitStoppedIsDroppedAndTheOtherControlsStay) {
    script::SetLimits(*HostFramework::LuaManager::Current()->State(), {.seconds = 0.2});
    const auto canvas = test::MakeCanvas();
    // The buttons are 200 wide and centred at -300 and 300, so they cover -400 to -200 and 200 to
    // 400 and a tap hits just one.
    for (const auto& [name, x] : {std::pair{"Stuck", -300}, std::pair{"Fine", 300}}) {
        SetGlobal(name, test::Spawn(R"({"name": ")" + std::string(name) + R"(", "rect": {"position": [)" +
                                        std::to_string(x) + R"(, 0], "size": [200, 100]},
                                        "components": [{"type": "Image"}, {"type": "Button"}]})",
                                    canvas));
    }
    // `stuck` is raised before the endless loop, so it counts the calls that began. The debounce
    // is off, as the taps follow one another at once.
    Lua(R"(
        stuck, fine = 0, 0
        panel = Stuck:AddComponent(HostFramework.LuaBehaviour)
        panel:AddClick(Stuck, function() stuck = stuck + 1 while true do end end, false)
        panel:AddClick(Fine, function() fine = fine + 1 end, false))");
    for (int round = 0; round < 2; ++round) {
        test::Tap("Stuck");
        test::Tap("Fine");
    }
    // The second round finds the stopped handler dropped, so `stuck` stays at 1 while `fine`
    // reaches 2.
    Lua("assert(stuck == 1 and fine == 2, stuck .. ' ' .. fine)");
    EXPECT_EQ(m_log.Count("which the host calls no more"), 1);
}

TEST_F(FrameworkBindingTest, ATimerCallbackThatTheTimeLimitStoppedIsDroppedAndTheGamePlaysOn) {
    script::SetLimits(*HostFramework::LuaManager::Current()->State(), {.seconds = 0.2});
    // An ordinary error stays; one that never ends is stopped once, and the beats run on beside it.
    Lua(R"(
        points, beats = {}, 0
        UpdateBeat:Add(function() beats = beats + 1 end)
        LuaHelper.RegesiterTimerCallBack(function(point) points[#points + 1] = point error("an ordinary failure") end)
        for delay = 1, 3 do LuaHelper.RegisterNormalTimePoint(delay) end)");
    RunFor(1);
    // The callback failed at each of the three points and was still called for the next.
    Lua("assert(#points == 3, #points)");
    // The new callback takes the place of the failing one. `beatsBefore` marks where the count
    // stood, so that the earlier second does not help the check below.
    Lua(R"(
        points = {}
        LuaHelper.RegesiterTimerCallBack(function(point) points[#points + 1] = point while true do end end)
        for delay = 1, 3 do LuaHelper.RegisterNormalTimePoint(delay) end
        beatsBefore = beats)");
    RunFor(1);
    // Only the first point arrives: the callback is stopped in it and dropped before the other
    // two.
    Lua("assert(#points == 1, #points) assert(beats - beatsBefore > 10, beats - beatsBefore)");
    EXPECT_EQ(m_log.Count("which the host calls no more"), 1);
}

TEST_F(FrameworkBindingTest, PreferencesCarryTables) {
    // Putting the table inside itself gives it no end, so `Set` refuses it by depth. An absent key
    // reads as nil.
    Lua(R"(
        PlayerPrefsX.Set("key", {list = {1, 2.5, "three"}, flag = true})
        local value = PlayerPrefsX.Get("key")
        assert(value.list[3] == "three" and value.flag == true and PlayerPrefsX.Get("absent") == nil)
        value.list[4] = value
        fails("too deep", PlayerPrefsX.Set, "key", value))");
    // Tables are stored as JSON text with their keys in order, `flag` before `list`. The refused
    // `Set` left the earlier text untouched.
    EXPECT_EQ(engine::Preferences::GetString("key"), R"({"flag":true,"list":[1,2.5,"three"]})");
}

TEST_F(FrameworkBindingTest, ScriptsSeeTheServices) {
    // Some of the values: encrypting "a", 0x61, with 0x101 gives 0x60, which is 0x61 XOR 0x01, so
    // just the low byte of the key counts. Results of `CallMethod` count from 0, and an unknown
    // function gives nil. A text row that is not in the table reads "ERROR_TEXT". Attaching or
    // detaching the profiler twice must do no harm.
    Lua(R"(
        local AppConst, game, texts = HostFramework.AppConst, LuaHelper.GetGameManager(), LanguageService.Instance
        assert(AppConst.LuaByteMode == 1 and AppConst.LuaBundleMode == 0 and AppConst.AppName == "RIVod")
        assert(not pcall(function() AppConst.AppName = "other" end))
        assert(Util.DataPath:find("/rivod/$") and DeviceTool.MemoryLevel == DeviceLevel.High)
        assert(TextType.IntToEnum(8) == TextType.KELVEGG and VoiceType.Skill10:ToInt() == 15)
        assert(LuaHelper.GetInputManager() == nil and LuaHelper.GetType("GameBase.PoolCtrl") == typeof(GameBase.PoolCtrl))
        fails("Nothing", game.GetGameModule, game, "Nothing")
        game:GetGameModule("PoolModule"):OnUpdate()

        assert(texts:GetFromFileWithParam(TextType.HINT, 1, 7, true, 0.5) == "07 True 0.5")
        assert(texts:GetFromFile(TextType.HINT, 2, "ignored") == "ERROR_TEXT")
        texts:Clear()
        LanguageService.Clear()
        LanguageService.Languages:Add("English")
        LanguageService.Instance.Language = "English"
        assert(LanguageService.Default == "English")

        local file = FileCacheManager.Instance:GetFilePath("a", "b")
        FileCacheManager.Instance:WriteContent(file, "abc")
        local digest, size = Util.md5file(file, nil)
        assert(digest == Util.md5("abc") and size == 3)
        fails("md5file() fail, error:", Util.md5file, file .. "x", nil)
        fails("HostFramework.Util.Child", Util.Child, "a", "b")
        assert(Util.CallMethod("math", "max", 1, 2)[0] == 2 and Util.CallMethod("no", "function") == nil)
        assert(Util.EncryptBuff("a", 0x101)[0] == 0x60 and LuaHelper.FilterWord("a", 35) == "a")

        local pooled = Util.GetOrAddComponent("Some/Path", GameBase.PoolCtrl)
        pooled:SetReleaseFunc(GameBase.PoolCtrl.ReleaseFunc(function(self, object) released = object.name return true end, {}))
        pooled:Initialize()
        pooled:Release(0.1)

        local lua = LuaHelper.GetLuaManager()
        for _ = 1, 2 do lua:AttachProfiler() end
        for _ = 1, 2 do lua:DetachProfiler() end
        LuaHelper.RegesiterTimerCallBack(function(point, scaled) reached = scaled and point end)
        asked = LuaHelper.RegisterScalableTimePoint(2))");
    // Long enough for the pooled object's release after 0.1 s and for the time point.
    RunFor(0.2);
    // The object made for "Some/Path" is named by its last part, and the timer hands back the very
    // point that registering it returned.
    Lua("assert(released == 'Path' and reached == asked)");
}

}  // namespace
}  // namespace rivod::binding
