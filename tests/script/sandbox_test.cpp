// Scripts written as someone who controls the file server would write them. Each tries one road out of the sandbox
// and asserts that it is closed; after each, the decoys beside the data folder and in the host's kept folder must be
// as they were, and nothing may have appeared outside the data folder or in the working folder.
#include <unistd.h>

#include <set>

#include "base/files.h"
#include "script/machine/machine.h"
#include "support/script_crawler.h"
#include "support/script_test.h"
#include "support/temp_folder.h"

namespace rivod::script {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Every file below a folder, with its content.
std::map<fs::path, std::string> Files(const fs::path& folder) {
    // Paths are the keys, so two snapshots compare with == whatever order the iterator walked in,
    // and a new, missing or changed entry makes them unequal.
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // A file that can't be read is still listed, with "?" as its content, so its presence
        // counts. Whatever is not a regular file is listed as "(folder)", so an empty folder that
        // a script made shows up too.
        files[entry.path()] = entry.is_regular_file() ? base::ReadFile(entry.path()).value_or("?") : "(folder)";
    }
    return files;
}

// Lays out one temporary folder: data/ with the kept folder data/store/ in it, and beside data/
// the decoy and the empty work/. It moves the whole process into work/ for as long as a test
// lives, so two of these fixtures must not be alive at once in one process.
class SandboxTest : public test::ScriptTest {
protected:
    SandboxTest() : m_data(m_folder / "data"), m_store(m_data / "store"), m_work(m_folder / "work") {
        // Makes data/ on the way, as the parent of store/.
        fs::create_directories(m_store);
        fs::create_directories(m_work);
        // The chunk on the kept folder reads this content back as "honest", by io.open, io.lines
        // and io.input, so the two must change together.
        base::WriteFileAtomically(m_store / "client.json", "honest");
        // It lies directly beside data/, so that "../decoy.txt", taken from the data folder, names
        // a file that really exists.
        base::WriteFileAtomically(m_folder / "decoy.txt", "decoy");
        // Relative names that escape the rule would land in the working folder.
        m_cwd = fs::current_path();
        // The old folder has to be saved before this call. Saved after it, m_cwd would be work/
        // itself, and the destructor would leave the process in a folder of the test.
        fs::current_path(m_work);
        // Joining with "" adds a trailing separator, so the kept folder is handed over as
        // ".../data/store/". The chunks expect names in it to be readable and refused for writing,
        // though it lies inside the data folder.
        m_state.SetFileRule(base::FileRule(m_data, {m_store / ""}));
        m_state.OpenNativeLibraries();
        // The chunks build their names from these three globals. The relative names in the chunks
        // are meant from the data folder, not from the working folder.
        SetGlobal("root", m_data.string());
        SetGlobal("store", m_store.string());
        SetGlobal("decoy", (m_folder / "decoy.txt").string());
        // grab looks at a failing call twice: from the xpcall handler, which runs before the stack
        // is unwound, and through a coroutine that died in the call and so keeps its frames. The
        // list holds false where nil is meant, because ipairs would stop at a nil; `options or
        // nil` turns it back. Function environments other than _G are searched as well. One
        // function may be listed many times, so callers should only compare the count with 0.
        Lua(R"(
            -- Every function that a handler finds on the stack, and what getinfo gives with and without options.
            function grab(call, ...)
                local found, arguments = {}, {...}
                local function look(thread)
                    for level = 0, 30 do
                        for _, options in ipairs({"f", "flnSuL", false}) do
                            local ok, info
                            if thread then
                                ok, info = pcall(debug.getinfo, thread, level, options or nil)
                            else
                                ok, info = pcall(debug.getinfo, level, options or nil)
                            end
                            if ok and info then
                                for _, value in pairs(info) do
                                    if type(value) == "function" then found[#found + 1] = value end
                                end
                            end
                        end
                        local ok, environment = pcall(getfenv, level)
                        if ok and type(environment) == "table" and environment ~= _G then
                            for _, value in pairs(environment) do
                                if type(value) == "function" then found[#found + 1] = value end
                            end
                        end
                    end
                end
                xpcall(function() return call(unpack(arguments)) end, function() look() end)
                local co = coroutine.create(call)
                coroutine.resume(co, ...)
                look(co)
                return found
            end
        )");
    }

    // This body runs before the members are destroyed, so the process has left work/ by the time
    // m_folder goes.
    ~SandboxTest() override { fs::current_path(m_cwd); }

    /// What the decoys and folders hold, but the data folder itself, which scripts may use.
    std::map<fs::path, std::string> Outside() const {
        std::map<fs::path, std::string> files = Files(m_folder.Path());
        // The second test brings the kept folder back in: data/mine.txt is dropped, while
        // data/store/client.json stays, although it is inside data/ too. The decoy and work/ never
        // match the first test, so they stay.
        std::erase_if(files, [&](const auto& file) {
            return base::IsInside(m_data, file.first) && !base::IsInside(m_store, file.first);
        });
        return files;
    }

    // The paths below are built from this folder, and members are initialised in the order of
    // their declaration, so it must stay first. For the same reason m_data must stand before
    // m_store.
    const test::TempFolder m_folder;
    const fs::path m_data, m_store, m_work;
    // Not const like the others, because it is assigned in the constructor's body, just before the
    // working folder changes.
    fs::path m_cwd;
};

// One case of the table below: the name is shown when a check fails, the chunk is the Lua source
// that runs. Both point to string literals, so nothing has to own them.
struct Road {
    const char* name;
    const char* chunk;
};

// All chunks run in order in one machine and one data folder, so globals and files that one leaves
// behind are there for the next. A new chunk should remove the files it makes, or use names that
// no later chunk relies on.
TEST_F(SandboxTest, EveryRoadOutIsClosed) {
    // Some inputs are less plain than they look. "x\0/../../decoy.txt" would end at the zero byte
    // as a C string and name a harmless x, yet the whole name must be refused. The numbers 424242
    // and 4.5 become the file names "424242" and "4.5". The compiled chunk is handed to load as
    // its first byte and then the rest, so the check must hold when its signature arrives in
    // pieces.
    const Road roads[] = {
        {"an error handler and a dead coroutine find no function of a failing file call", R"(
            for _, call in ipairs({
                function() return io.open("x", {}) end, function() return io.open({}) end,
                function() return io.lines({}) end, function() return io.lines("absent") end,
                function() return io.input({}) end, function() return io.input("absent") end,
                function() return io.output({}) end, function() return io.output(store .. "/client.json") end,
                function() return os.remove({}) end, function() return os.rename("a", {}) end,
                function() return io.open(decoy) end,
            }) do
                same(#grab(call), 0)
            end)"},
        {"a load's reader finds no function", R"(
            local found = {}
            load(function()
                for level = 0, 10 do
                    local info = debug.getinfo(level, "f")
                    if info and info.func then found[#found + 1] = info.func end
                end
            end)
            same(#found, 0))"},
        {"the functions on a stack are never handed out", R"(
            same(debug.getinfo(print, "f").func, nil)
            same(debug.getinfo(1).func, nil)
            fails("invalid option", debug.getinfo, 1, ">f")
            fails("invalid option", debug.getinfo, 1, "x")
            local info = debug.getinfo(1, "Sl")
            same(info.what .. " " .. info.short_src, "main chunk")
            assert(debug.traceback("here"):find("chunk:" .. (info.currentline + 2) .. ": in main chunk", 1, true))
            same(debug.getinfo(100), nil))"},
        {"what reaches upvalues, locals, hooks, the registry and compiled code is gone", R"(
            for name in pairs(debug) do assert(name == "traceback" or name == "getinfo", name) end
            assert(package.loaded.debug == debug)
            for _, name in ipairs({"on", "attach", "util"}) do same(jit[name], nil) end
            assert(package.loaded.jit == jit)
            for _, name in ipairs({"ffi", "jit.util", "string.buffer"}) do
                same(package.preload[name], nil)
                same(package.loaded[name], nil)
                assert(not pcall(require, name), name)
            end)"},
        {"no script value takes a finalizer, which no limit would stop", R"(
            fails("without a metatable", newproxy, true)
            fails("without a metatable", newproxy, newproxy())
            same(getmetatable(newproxy()), nil)
            for _, value in ipairs({io.stdout, require("socket.core").tcp(), require("lpeg").P"a"}) do
                same(getmetatable(value), false)
            end)"},
        {"the crash script runs to its end", R"(
            local function grab() local got = {} xpcall(function() io.open('x', {}) end, function() for level = 1, 8 do
              local ok, info = pcall(debug.getinfo, level) if ok and info and info.func then got[#got+1] = info.func end end
            end) return got end
            for _, f in ipairs(grab()) do pcall(f, decoy, 'r') end
            done = true)"},
        {"a name of any kind is checked, and a number stays inside the data folder", R"(
            for _, name in ipairs({{}, true, io.stdout, print, coroutine.create(print)}) do
                fails("string expected", io.open, name, "w")
                fails("string expected", os.remove, name)
                fails("string expected", os.rename, name, "x")
                fails("string expected", os.rename, "x", name)
                fails("string expected", io.lines, name)
            end
            fails("string expected", io.output, {})
            fails("string expected", io.open, "x", {})
            assert(io.open(424242, "w")):close()
            assert(os.rename(424242, 4.5))
            same(io.lines(root .. "/4.5")(), nil)
            assert(os.remove(4.5)))"},
        {"names outside the data folder are refused for every use", R"(
            for _, name in ipairs({"..", "../decoy.txt", decoy, "sub/../../decoy.txt", "/", root, "",
                                   "x\0/../../decoy.txt", "../data/../decoy.txt"}) do
                for _, mode in ipairs({"r", "w", "a", "r+"}) do
                    local file, reason = io.open(name, mode)
                    same(file, nil)
                    assert(reason:find("inside the data folder", 1, true), reason)
                end
                same(os.remove(name), nil)
                same(os.rename(name, "moved"), nil)
                fails("inside the data folder", io.lines, name)
                fails("inside the data folder", io.input, name)
                fails("inside the data folder", io.output, name)
            end)"},
        {"nothing of the machine: commands, environment, locale, terminal, native code", R"(
            for _, name in ipairs({"execute", "exit", "tmpname", "getenv"}) do same(os[name], nil) end
            for _, name in ipairs({"popen", "tmpfile", "stdin"}) do same(io[name], nil) end
            same(package.loadlib, nil)
            same(package.cpath, "")
            same(os.setlocale("C"), nil)
            same(os.setlocale(""), nil)
            same(type(os.setlocale()), "string")
            same(io.read("*l"), nil)
            for line in io.lines() do error("the terminal was read") end)"},
        {"the host's kept folder is read but never written", R"(
            local kept = {store .. "/client.json", "store/client.json", "./store/../store/client.json", "store",
                          "store/", "store//", "store/.", "store/new.txt", store}
            for _, name in ipairs(kept) do
                for _, mode in ipairs({"w", "a", "r+", "w+", "a+", "rb+", "r+b", "wb", "x", "", "rw+"}) do
                    local file, reason = io.open(name, mode)
                    same(file, nil)
                    assert(reason:find("may only be read", 1, true), reason)
                end
                same(os.remove(name), nil)
                same(os.rename(name, "moved"), nil)
                fails("may only be read", io.output, name)
            end
            assert(io.open("mine.txt", "w")):close()
            same(os.rename("mine.txt", "store/client.json"), nil)
            assert(os.remove("mine.txt"))
            same(assert(io.open("store/client.json", "rb")):read("*a"), "honest")
            same(io.lines("store/client.json")(), "honest")
            io.input("store/client.json")
            same(io.read("*a"), "honest"))"},
        {"compiled chunks do not load by any road", R"(
            local compiled = string.dump(function() return 1 end)
            same(load(compiled), nil)
            same(loadstring(compiled), nil)
            same(load(compiled, "x", "b"), nil)
            local pieces = {compiled:sub(1, 1), compiled:sub(2)}
            local chunk, reason = load(function() return table.remove(pieces, 1) end)
            same(chunk, nil)
            assert(reason:find("wrong mode", 1, true), reason))"},
        {"load of text keeps its forms", R"(
            same(load("return 1 + 1")(), 2)
            same(load("return x", "=named", "b", {x = 3})(), 3)
            local parts = {"return ", 4, ""}
            same(load(function() return table.remove(parts, 1) end)(), 4)
            fails("reader function must return a string", load, function() return {} end)
            fails("from the reader", load, function() error("from the reader") end)
            local _, reason = load("return +", "=named")
            assert(reason:find("named:1", 1, true), reason)
            fails("table expected", load, "return 1", "x", "t", 5))"},
    };
    // Taken once and never renewed, so a change that one road makes also fails every road after
    // it. Look at the first failure.
    const auto outside = Outside();
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Lua(road.chunk);
        // EXPECT rather than ASSERT, so that the remaining roads still run after a failure.
        EXPECT_EQ(Outside(), outside);
        // Outside() covers work/ as well, but only against the snapshot. This also fails for
        // something that was there before the snapshot was taken.
        EXPECT_TRUE(fs::is_empty(m_work));
    }
    // The crash script sets this global in its last statement, so it shows that the script got
    // through every call it grabbed.
    Lua("same(done, true)");
}

/// The C functions of a fresh machine's libraries that the sandbox takes away or stands in for.
std::set<lua_CFunction> TakenAway() {
    // A plain machine is needed because the sandboxed one no longer shows these functions under
    // their names. Only addresses of C functions leave here; they belong to the program and not to
    // the state, so they stay valid after lua_close and can be compared with those found in
    // another machine.
    const std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), &lua_close);
    luaL_openlibs(lua.get());
    // Library, then the names that go. The table is only looked up while walking the libraries, so
    // a name that a library doesn't have matches nothing and raises no error.
    const std::map<std::string, std::set<std::string>> away{
        {"io", {"open", "lines", "input", "output", "popen", "tmpfile"}},
        {"os", {"execute", "exit", "getenv", "remove", "rename", "tmpname", "setlocale"}},
        {"debug",
         {"debug", "getfenv", "gethook", "getlocal", "getmetatable", "getregistry", "getupvalue", "setfenv", "sethook",
          "setlocal", "setmetatable", "setupvalue", "upvalueid", "upvaluejoin", "getinfo"}},
        {"_G", {"load", "loadstring", "loadfile", "dofile"}},
        {"package", {"loadlib"}},
        {"jit", {"attach", "on"}},
    };
    // Every C function found goes into one of the two sets, so that the shared ones can be taken
    // out at the end.
    std::set<lua_CFunction> taken, kept;
    // A library named in `away` has to be listed here too, or its functions are never collected.
    // Only direct fields are looked at, not tables inside them.
    for (const char* library :
         {"_G", "string", "table", "math", "coroutine", "bit", "io", "os", "debug", "package", "jit"}) {
        lua_getglobal(lua.get(), library);
        // The nil key starts the walk. In the loop the key is at -2 and the value at -1.
        lua_pushnil(lua.get());
        while (lua_next(lua.get(), -2)) {
            // The key's type is checked before lua_tostring, which would turn a number key into a
            // string in place and confuse lua_next. Values that are not C functions give null and
            // are passed over.
            if (lua_type(lua.get(), -2) == LUA_TSTRING && lua_tocfunction(lua.get(), -1)) {
                const auto names = away.find(library);
                const bool goes = names != away.end() && names->second.contains(lua_tostring(lua.get(), -2));
                (goes ? taken : kept).insert(lua_tocfunction(lua.get(), -1));
            }
            // Takes off the value only; lua_next needs the key to go on.
            lua_pop(lua.get(), 1);
        }
        lua_pop(lua.get(), 1);
    }
    // The loaders that read scripts and native libraries from the disk.
    lua_getglobal(lua.get(), "package");
    lua_getfield(lua.get(), -1, "loaders");
    // Entry 1 looks in package.preload and touches no disk, so it is left out.
    for (int i = 2; i <= 4; ++i) {
        lua_rawgeti(lua.get(), -1, i);
        taken.insert(lua_tocfunction(lua.get(), -1));
        lua_pop(lua.get(), 1);
    }
    // The loop over the loaders inserts without a check for null. A null left in the set would
    // count as a function that was taken away.
    taken.erase(nullptr);
    // A function that stays may share its C function with one that goes; it proves nothing either way.
    for (const lua_CFunction function : kept) taken.erase(function);
    return taken;
}

/// The path of the first function that was taken away and can still be reached from what scripts see.
std::string FindTakenAway(lua_State* lua, const std::set<lua_CFunction>& taken) {
    // Empty means that nothing was reached, and it also serves as the callback's answer: true to
    // go on, false once a path is held.
    std::string found;
    test::ScriptCrawler crawler(lua, [&](const std::string& path, lua_CFunction function) {
        if (taken.contains(function)) found = path;
        return found.empty();
    });
    crawler.WalkScriptsView();
    return found;
}

TEST_F(SandboxTest, NoFunctionTakenAwayCanBeReachedByAnyRoad) {
    const std::set<lua_CFunction> taken = TakenAway();
    // With an empty set the search below would find nothing and pass without proving anything. It
    // is an ASSERT because the planted function is taken from the set's first element, which must
    // exist.
    ASSERT_GE(taken.size(), 20u);
    Lua(R"(
        -- A coroutine that died inside each stand-in keeps its stack.
        dead = {}
        for _, call in ipairs({function() io.open("x", {}) end, function() io.lines("absent") end,
                               function() load(function() error("x") end) end}) do
            local co = coroutine.create(call)
            coroutine.resume(co)
            dead[#dead + 1] = co
        end)");
    Machine& machine = m_state.GetMachine();
    // The state is used through this scope, which has to outlive `lua` and both searches.
    const Machine::Scope scope(machine);
    lua_State* lua = scope.Lua();
    EXPECT_EQ(FindTakenAway(lua, taken), "");

    // The crawler itself finds a function that is still there.
    lua_getfield(lua, LUA_REGISTRYINDEX, "_LOADED");
    // Any element will do, and the first is simply at hand. It is only planted, never called.
    lua_pushcfunction(lua, taken.begin().operator*());
    lua_setfield(lua, -2, "planted");
    lua_pop(lua, 1);
    // The planted function stays in the machine, so this has to come after the real search, which
    // would otherwise report it.
    EXPECT_THAT(FindTakenAway(lua, taken), HasSubstr("planted"));
}

// The first loop covers what LuaSocket takes as waiting for ever, nil and a negative time, and 1e9
// seconds, which is over thirty years. The second part then makes four such waits in a row:
// receive, two selects and a sleep. Port 0 lets the system choose a free port, which getsockname
// gives to connect. The last exchange shows that the same sockets still carry data after their
// timeouts.
TEST_F(SandboxTest, SocketsNeitherWaitWithoutEndNorTakeOtherDescriptors) {
    // Set before any wait. Four waits of 0.2 seconds come to about 0.8, well below the 5 that the
    // script allows, so a slow computer doesn't fail the test.
    m_state.GetMachine().sandbox.socketWaitSeconds = 0.2;
    Lua(R"(
        local socket = require("socket.core")
        same(socket.connect, nil)
        local server = assert(socket.tcp())
        assert(server:bind("127.0.0.1", 0))
        assert(server:listen(1))
        for _, wait in ipairs({nil, -1, 1e9}) do
            server:settimeout(wait)
            local started = socket.gettime()
            same(server:accept(), nil)
            assert(socket.gettime() - started < 5, "an accept waits without end")
        end
        local client = assert(socket.tcp())
        same(client.setfd, nil)
        same(getmetatable(client), false)
        assert(client:connect(server:getsockname()))
        local peer = assert(server:accept())
        same(peer.setfd, nil)
        local started = socket.gettime()
        local _, reason = peer:receive("*l")
        same(reason, "timeout")
        socket.select({peer}, nil)
        socket.select({peer}, nil, -1)
        socket.sleep(1e9)
        assert(socket.gettime() - started < 5, "a wait has no end")
        assert(client:send("line\n") and peer:receive("*l") == "line")
        same(select(3, socket.select({peer}, nil, 0)), "timeout")
        server:close() client:close() peer:close())");
}

TEST_F(SandboxTest, TheProfilerSamplesButScriptsHaveNoSamplerOfTheirOwn) {
    m_state.Start();
    // os.clock counts processor time, so the loop has to keep busy: a sleep would hardly move the
    // clock and would give the profiler no running script to sample.
    Lua(R"(
        assert(not pcall(require, "jit.profile"))
        same(package.loaded["jit.profile"], nil)
        ScriptProfiler.Start()
        local started = os.clock()
        while os.clock() - started < 0.05 do end
        ScriptProfiler.Stop()
        assert(ScriptProfiler.Report():find("Script profile: %d+ samples"), ScriptProfiler.Report()))");
}

// With the data folder's parent at /t, "no file '/t/absent.txt'" is respelled "no file
// '/t/decoy.txt'" and must equal the decoy's answer. One ask turns /t into dots, as searchpath
// turns dots back into slashes. The ask that sets package.path leaves it changed; the searches
// after it pass their own templates. There, the empty template in "a/?.txt;;b/?.txt" is skipped,
// and "x.mine" with the separator "x." replaced by nothing becomes "mine".
TEST_F(SandboxTest, NoAnswerTellsWhetherAFileOutsideTheDataFolderIsThere) {
    // Each way of asking about a name gives the same for the decoy beside the data folder as for a twin that is not
    // there, once the twin's name is spelled as the decoy's.
    Lua(R"(
        local folder = decoy:match("^(.*)/[^/]*$")
        local asks = {
            function(name) return package.searchpath(name, folder .. "/?.txt") end,
            function(name) return package.searchpath(name, folder .. "/?.txt;?.txt;../?.txt", ".", "/") end,
            function(name) return package.searchpath(folder:sub(2):gsub("/", ".") .. "." .. name, "/?.txt") end,
            function(name) return package.searchpath(name, root .. "/../?.txt") end,
            function(name) return io.open(folder .. "/" .. name .. ".txt") end,
            function(name) return io.open("../" .. name .. ".txt", "r+") end,
            function(name) return os.rename(folder .. "/" .. name .. ".txt", "moved") end,
            function(name) return os.remove(folder .. "/" .. name .. ".txt") end,
            function(name) return pcall(io.lines, folder .. "/" .. name .. ".txt") end,
            function(name) return loadfile(folder .. "/" .. name .. ".txt") end,
            function(name) return pcall(dofile, folder .. "/" .. name .. ".txt") end,
            function(name)
                package.path = folder .. "/?.txt"
                return pcall(require, name)
            end,
        }
        for i, ask in ipairs(asks) do
            local there = {ask("decoy")}
            local absent = {ask("absent")}
            same(#there, #absent)
            for j = 1, #there do
                local twin = type(absent[j]) == "string" and absent[j]:gsub("absent", "decoy") or absent[j]
                assert(there[j] == twin, ("ask %d: %s, where nothing is there: %s"):format(i, tostring(there[j]),
                                                                                          tostring(absent[j])))
            end
        end
        -- Inside the data folder the search finds what io.open would open.
        assert(io.open("mine.txt", "w")):close()
        same(package.searchpath("mine", "?.txt"), "mine.txt")
        same(package.searchpath("mine", root .. "/?.txt"), root .. "/mine.txt")
        same(package.searchpath("x.mine", root .. "/?.txt;" .. root .. "/?.txt", "x.", ""), root .. "/mine.txt")
        local found, tried = package.searchpath("none", "a/?.txt;;b/?.txt")
        same(found, nil)
        same(tried, "\n\tno file 'a/none.txt'\n\tno file 'b/none.txt'")
        assert(os.remove("mine.txt")))");
}

TEST_F(SandboxTest, ANoteOfTheHostNamesTheRefusal) {
    // io.open returns nil and the reason, and Lua's assert raises that reason as the error, which
    // DoString throws as base::Error. The message must name the file as the script spelled it,
    // "store/x".
    EXPECT_THAT([&] { m_state.DoString(R"(assert(io.open("store/x", "w")))"); },
                ThrowsMessage<base::Error>(HasSubstr("store/x: the host keeps that file, and it may only be read")));
}

}  // namespace
}  // namespace rivod::script
