/*
 * Drives one script machine from both sides and checks what crosses between them: values, errors,
 * function references, files, beats and coroutines. Scripts reach the test through a `Host`
 * library whose functions and field work on a shared Hooks service, so a test sets a C++ callback,
 * runs a chunk that calls it, and then looks at the results, the log or the Lua stack. Tests of
 * beats and waiting must call StartLooper before they run frames; the others call the machine
 * directly. Several tests fail or close the machine in the middle of a call, and then check what
 * still works.
 */
#include "script/machine/machine.h"
#include "script/class.h"
#include "script/script_looper.h"
#include "support/script_test.h"
#include "support/temp_folder.h"

namespace rivod::script {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The service that `Host` works on. onCall must be set before a script calls Host.Hook, since
// calling an empty std::function throws. held is read and written by scripts as Host.held, so
// either side can fill or clear it.
struct Hooks {
    std::function<void()> onCall;
    ScriptFunctionRef held;
};

// Counts only after a second of engine time, so a script that reads `done` as 1 has really waited
// for the routine to end.
struct Worker : engine::Component {
    engine::Routine Work() {
        co_await engine::Seconds{1};
        ++done;
    }
    int done = 0;
};

class MachineTest : public test::ScriptTest {
protected:
    MachineTest() {
        Library(m_state, "Host")
            .Function("Hook", [] { engine::Service<Hooks>().onCall(); })
            .Function("Call", [](const ScriptFunctionRef& function) { return function.Call<Variant>(); })
            .ServiceField<&Hooks::held>("held");
    }

    // Connects the machine to the engine's frames. The wait functions are registered before the
    // machine starts, and the looper gets the state only once it has started.
    void StartLooper() {
        const auto looper = Make<ScriptLooper>();
        RegisterWaitFunctions(m_state, looper);
        m_state.Start();
        looper->SetState(m_state);
    }

    Hooks& m_hooks = engine::Service<Hooks>();
};

TEST_F(MachineTest, CallsFunctionsAndReadsTables) {
    Lua("Game = {list = {4, 5, nil, 7}} function Game.Count(...) return select('#', ...), ... end");
    const ScriptFunctionRef count = m_state.GetFunction("Game.Count");
    const ScriptTableRef game = m_state.Global("Game").AsTable();
    EXPECT_EQ(count, game.Function("Count"));
    // A self that is set goes in as the first argument and an empty one adds none, so the same
    // call counts 2 and then 1. The trailing nullptr counts too, as a nil.
    EXPECT_EQ(count.Call<int>(OptionalSelf{game}, nullptr), 2);
    EXPECT_EQ(count.Call<int>(OptionalSelf{nullptr}, nullptr), 1);
    const Variant arguments[] = {"a", nullptr, 2.5};
    EXPECT_THAT(count.CallList(arguments), testing::ElementsAre(Variant(3), Variant("a"), Variant(), Variant(2.5)));
    // A path that leads through something other than a table gives an empty reference instead of
    // an error.
    EXPECT_FALSE(m_state.GetFunction("Game.list.1.deeper"));
    // The list has a hole at 3: Sequence stops before it with 4 and 5, while Entries also finds
    // the 7 past it.
    EXPECT_EQ(game.Get("list").AsTable().Sequence().size(), 2u);
    EXPECT_EQ(game.Get("list").AsTable().Entries().size(), 3u);
}

TEST_F(MachineTest, ErrorsCrossBothWaysAndLeaveTheMachineUsable) {
    // The exception passes from C++ through a script function, Host.Call and the outer chunk
    // before it is C++ again, and must keep its text on the way.
    m_hooks.onCall = [] { throw base::Error("deep trouble"); };
    EXPECT_THAT([&] { m_state.DoString("Host.Call(function() Host.Hook() end)"); },
                ThrowsMessage<base::Error>(AllOf(HasSubstr("deep trouble"), HasSubstr("stack traceback"))));
    EXPECT_THAT([&] { m_state.DoString("error({})"); }, ThrowsMessage<base::Error>(HasSubstr("table value")));
    EXPECT_THAT([&] { m_state.DoString("x ="); }, ThrowsMessage<base::Error>(HasSubstr("LuaState:1")));
    // Recursion through the host must end in an error that a script can catch. A call inside a
    // coroutine returns its value as usual, but the called function can't yield past the host's
    // frame.
    Lua(R"(
        local function forever() Host.Call(forever) end
        fails("nest too deeply", forever)
        same(coroutine.wrap(function() return Host.Call(function() return 5 end) end)(), 5)
        fails("yield across", coroutine.wrap(function() Host.Call(coroutine.yield) end)))");

    // Far more failures than the Lua stack has slots.
    const ScriptFunctionRef failing = Eval("function() return 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 end").AsFunction();
    // The first result is a number, which Call<bool> refuses. Were the ten results left behind at
    // each throw, 7000 rounds would pile up 70,000 values.
    for (int i = 0; i < 7000; ++i) ASSERT_THROW(failing.Call<bool>(), base::Error);
    EXPECT_EQ(failing.Call<int>(), 1);
}

TEST_F(MachineTest, CallsIntoScriptsLeaveTheStackAsTheyFoundIt) {
    const ScriptFunctionRef quiet = Eval("function() end").AsFunction();
    const ScriptFunctionRef sum = Eval("function(a, b) return a + b end").AsFunction();
    const ScriptFunctionRef failing = Eval("function() error('no') end").AsFunction();
    const ScriptTableRef self = Eval("{}").AsTable();
    const auto callAll = [&] {
        // Read on every run rather than once, because callAll also runs inside a coroutine, which
        // has a stack of its own.
        lua_State* lua = m_state.GetMachine().Lua();
        const int height = lua_gettop(lua);
        for (int i = 0; i < 100; ++i) {
            quiet.Call(i);
            quiet.Call(OptionalSelf{self}, i);
            EXPECT_EQ(sum.Call<int>(i, 1), i + 1);
            EXPECT_THROW(failing.Call(), base::Error);
        }
        EXPECT_EQ(lua_gettop(lua), height);
    };
    callAll();
    // From inside a call from a script, where the stack holds that call's values below.
    m_hooks.onCall = callAll;
    Lua("Host.Hook() coroutine.wrap(Host.Hook)()");
}

TEST_F(MachineTest, AReferenceMayBeReleasedWhileItRuns) {
    // The function clears the only field that holds it and forces a collection while it is still
    // running; the call must keep it alive until it returns 3.
    Lua("Host.held = function() Host.held = nil collectgarbage() return 3 end");
    EXPECT_EQ(m_hooks.held.Call<int>(), 3);
    EXPECT_THAT([&] { m_hooks.held.Call(); }, ThrowsMessage<base::Error>(HasSubstr("released")));
}

TEST_F(MachineTest, AScriptMayCloseItsOwnMachine) {
    auto token = std::make_shared<int>();
    const std::weak_ptr<int> watched = token;
    SetGlobal("token", HostObject{&typeid(int), token.get(), {}, token});
    // From here on the machine's global is what keeps the object alive, so `watched` expires only
    // when the machine has let go of its values.
    token.reset();
    // Close drops the host's references at once, but the values stay until the calls still running
    // have returned.
    m_hooks.onCall = [&] {
        m_state.Close();
        EXPECT_FALSE(m_hooks.held);
        EXPECT_FALSE(watched.expired());
    };
    {
        // Scripts can't make a value with a finalizer, but the host's values have them.
        const Machine::Scope scope(m_state.GetMachine());
        lua_newuserdata(scope.Lua(), 1);
        lua_newtable(scope.Lua());
        lua_setmetatable(scope.Lua(), -2);
        lua_setglobal(scope.Lua(), "finalized");
    }
    // Close happens three calls deep, inside a coroutine, and the chunk must still run to its end.
    // The finalizer calls the host back, and the second assignment to Host.held must leave it
    // empty. The string result survives, while the table comes back as nil.
    const auto results = m_state.DoString(R"(
        Host.held = print
        getmetatable(finalized).__gc = function() pcall(Host.Call, print) end
        coroutine.wrap(function() Host.Call(function() Host.Hook() collectgarbage() end) end)()
        Host.held = print
        return "finished", {})");
    EXPECT_THAT(results, testing::ElementsAre(Variant("finished"), Variant()));
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(m_hooks.held);
    EXPECT_THROW(m_state.DoString("return"), base::Error);
}

TEST_F(MachineTest, ReadsScriptsThroughTheReaderOnly) {
    // The reader has three answers: a text, nullopt for a script that doesn't exist, and an
    // exception for a refusal. Require turns the dots of a module name into slashes before asking,
    // so "Base.Game" arrives as "Base/Game".
    m_state.SetFileReader([](std::string_view name) -> std::optional<std::string> {
        if (name == "Secret_S") throw base::Error("refused");
        if (name == "Base/Game" || name == "Main.lua") return "runs = (runs or 0) + 1 return runs";
        return std::nullopt;
    });
    EXPECT_EQ(m_state.Require("Base.Game"), Variant(1));
    // Still 1, since a module runs once and its result is kept. DoFile then runs the same text
    // anew and raises the global counter to 2.
    EXPECT_EQ(m_state.Require("Base.Game"), Variant(1));
    EXPECT_THAT(m_state.DoFile("Main.lua"), testing::ElementsAre(Variant(2)));
    EXPECT_THAT([&] { m_state.DoFile("Absent"); }, ThrowsMessage<base::Error>(HasSubstr("cannot open Absent")));
    Lua("fails('refused', require, 'Secret_S') fails('no script', require, 'ltn12') same(loadfile('Absent'), nil)");
}

TEST_F(MachineTest, HasTheNativeLibrariesAndDebug) {
    m_state.OpenNativeLibraries();
    Lua(R"(
        same(require("cjson").decode('{"a":[1,2]}').a[2], 2)
        same(require("cjson.safe").decode("{"), nil)
        same(require("lpeg").match(require("lpeg").P"ab", "abc"), 3)
        same(require("bit").band(6, 3), 2)
        same(type(require("socket.core").gettime()), "number")
        for _, name in ipairs({"pb", "sproto.core", "protobuf.c"}) do fails("not built into", require, name) end
        Debug.LogError("bad {0}", 1, nil))");
    // LogError joins its values with tabs and doesn't fill in the {0}; the trailing nil is printed
    // as well.
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre("bad {0}\t1\tnil"));
}

TEST_F(MachineTest, ScriptsRunNoCommandsNorNativeCodeAndKeepToTheirFolder) {
    const test::TempFolder folder;
    const std::filesystem::path root = folder.Path() / "data";
    std::filesystem::create_directories(root / "sub");
    // Before a file rule is set, scripts can open or remove no file at all.
    Lua(R"(same(io.open("anything", "w"), nil) same(os.remove("anything"), nil))");
    m_state.SetFileRule(base::FileRule(root));
    m_state.OpenNativeLibraries();
    SetGlobal("root", root.string());
    SetGlobal("beside", (folder.Path() / "escaped").string());
    // A path may contain `..` as long as it ends inside the root. The refused names climb out, are
    // absolute, name the root itself, or hide the climb behind a zero byte, where a C function
    // would stop reading the name.
    Lua(R"(
        for _, gone in ipairs({os.execute, os.exit, os.tmpname, io.popen, io.tmpfile, package.loadlib,
                               debug.getupvalue, debug.setupvalue, debug.getregistry, debug.sethook}) do
            same(gone, nil)
        end
        fails("module 'ffi' not found", require, "ffi")
        fails("module 'jit.util' not found", require, "jit.util")
        same(loadstring(string.dump(function() end)), nil)
        same(load(string.dump(function() end)), nil)

        local file = assert(io.open("notes.txt", "w"))
        file:write("kept")
        file:close()
        same(io.lines(root .. "/notes.txt")(), "kept")
        assert(os.rename("notes.txt", "sub/../sub/moved.txt"))
        for _, name in ipairs({"../escaped", beside, "sub/../../escaped", "/", root, "sub/x\0../../../escaped"}) do
            local file, reason = io.open(name, "w")
            same(file, nil)
            assert(reason:find("only files inside the data folder may be used", 1, true), reason)
            same(os.remove(name), nil)
            same(os.rename("sub/moved.txt", name), nil)
            fails("inside the data folder", io.lines, name)
            fails("inside the data folder", io.output, name)
        end
        assert(os.remove("sub/moved.txt"))

        same(type(os.time()) .. type(os.date("%Y")) .. type(os.clock()), "numberstringnumber")
        same(type(require("jit.profile").start), "function")
        same(loadstring("return 1")() + load("return 2")(), 3))");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escaped"));
    EXPECT_FALSE(std::filesystem::exists(root / "sub/moved.txt"));
    // Dumping a function is allowed, but loading the result is refused, from the host's DoString
    // just as from load and loadstring.
    const std::string compiled = *Eval("string.dump(function() return 1 end)").AsString();
    EXPECT_THAT([&] { m_state.DoString(compiled); }, ThrowsMessage<base::Error>(HasSubstr("wrong mode")));
}

TEST_F(MachineTest, BeatsSurviveFailingAndLeavingListeners) {
    StartLooper();
    // `once` removes itself and a later listener during the beat, then fails. "dropped" must not
    // run even in that frame, and "update", which shares its function but not its argument, must
    // stay.
    Lua(R"(
        trace = {}
        local function note(text) trace[#trace + 1] = text end
        local function once() UpdateBeat:Remove(once) UpdateBeat:Remove(note, "dropped") error("once") end
        LateUpdateBeat:Add(note, "late") FixedUpdateBeat:Add(note, "fixed")
        UpdateBeat:Add(once) UpdateBeat:Add(note, "dropped") UpdateBeat:Add(note, "update"))");
    Frames(2, 0.021);
    Lua("same(table.concat(trace, ' '), 'fixed update late fixed update late')");
    // One error for two frames, since `once` was already gone in the second. Frames after Close
    // must add none.
    EXPECT_EQ(m_log.Errors().size(), 1u);
    m_state.Close();
    Frames();
    EXPECT_EQ(m_log.Errors().size(), 1u);
}

TEST_F(MachineTest, CoroutinesWaitOnTheEngine) {
    StartLooper();
    Class<Worker, engine::Component>(m_state, "Worker").Function<&Worker::Work>("Work").Property<&Worker::done>("done");
    SetGlobal("worker", Make<Worker>());
    // The second coroutine waits for the first, so its error text shows how far that one got. The
    // collection checks that waiting coroutines live on without a script variable to hold them.
    Lua(R"(
        fails("only a coroutine can wait", WaitForSeconds, 1)
        local first = StartCoroutine(function()
            WaitForSeconds(1) stage = "slept"
            WaitForFixedUpdate() WaitForEndOfFrame()
            Yield(worker:Work()) stage = "worked " .. worker.done
        end)
        StartCoroutine(function() Yield(first) error("after " .. stage) end)
        StopCoroutine(StartCoroutine(function() Yield() stage = "not stopped" end))
        collectgarbage())");
    // The first wait lasts 1 s: at 0.9 s nothing is set, at 1.2 s it is over, and by 2.2 s the
    // worker's own second has passed too.
    RunFor(0.9);
    Lua("same(stage, nil)");
    RunFor(0.3);
    Lua("same(stage, 'slept')");
    RunFor(1);
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre(HasSubstr("after worked 1")));

    // Each coroutine starts the next before it ever waits, so they nest until the limit turns this
    // into a logged error.
    Lua("local function forever() StartCoroutine(forever) end forever()");
    EXPECT_TRUE(m_log.Contains("coroutines nest too deeply"));
}

TEST_F(MachineTest, TheProfilerFindsTheBusyFunction) {
    m_state.Start();
    // `busy` spins instead of sleeping, so that the profiler has a running function to find.
    Lua(R"(
        local profiler = require("HostEngine.Profiler")
        local function busy() local stop = os.clock() + 0.05 while os.clock() < stop do end end
        profiler:start() busy() profiler:stop())");
    EXPECT_TRUE(m_log.Contains("chunk:busy"));
}

}  // namespace
}  // namespace rivod::script
