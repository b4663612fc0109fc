// Library calls that scripts make at the machine's memory limit, as a hostile file server would write them: each is
// refused before it begins, or runs to its end, and leaves nothing behind either way.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/process_memory.h"
#include "script/machine/machine.h"
#include "script/sandbox/limits.h"
#include "support/script_test.h"

namespace rivod::script {
namespace {

using engine::ProcessMemory;
using testing::HasSubstr;

constexpr std::size_t kBytes = 32 << 20;

class LibraryWeightsTest : public test::ScriptTest {
protected:
    LibraryWeightsTest() {
        m_state.OpenNativeLibraries();
        m_state.GetMachine().sandbox.socketWaitSeconds = 0.5;
        SetLimits(m_state, {.seconds = 5, .bytes = kBytes});
        Lua(R"(
            cjson = require("cjson")
            lpeg = require("lpeg")
            socket = require("socket.core")
            -- Fills the machine up to its limit with what `ballast` holds: large pieces, then smaller ones. Each is one
            -- string, which a collection need not look into, and filling leaves no garbage whose collection would make
            -- room again.
            function fill()
                ballast = require("table.new")(8192, 0)
                local count = 0
                local function add(size)
                    count = count + 1
                    ballast[count] = ("x"):rep(size, count)
                end
                for _, size in ipairs({32768, 512, 8}) do
                    while count < 8192 and pcall(add, size) do end
                end
            end
            -- The error of a call, or nil once it has returned.
            function refusal(call, ...)
                local ok, message = pcall(call, ...)
                if not ok then return tostring(message) end
            end)");
    }

    std::size_t Used() { return m_state.GetMachine().limits.Used(); }

    /// What the machine and the process's heap hold once the scripts' garbage is gone.
    std::pair<std::size_t, std::size_t> Held() {
        Lua("ballast = nil collectgarbage() collectgarbage()");
        return {Used(), ProcessMemory::HeapBytes()};
    }

    /// A string's text, or what else the value is.
    static std::string Text(const Variant& value) {
        const std::string* text = value.AsString();
        return text ? *text : "(no string)";
    }

    void ExpectScriptsRun() { EXPECT_EQ(Eval("#table.concat({'a', 'b', 'c'})"), Variant(3.0)); }
};

TEST_F(LibraryWeightsTest, RefusedDecodesOfALongTextLeaveNothingHeld) {
    // 16 MB of values, which the host hands over, as it always gets its memory.
    std::string text = "[";
    while (text.size() < (16 << 20)) text += "\"abcdefghijklmnop\",12345,{\"k\":[1,2,3]},";
    text += "0]";
    SetGlobal("text", text);
    const auto [machineBefore, heapBefore] = Held();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        EXPECT_THAT(Text(Eval("refusal(cjson.decode, text)")), HasSubstr("not enough memory"));
        EXPECT_THAT(Text(Eval("refusal(require('cjson.safe').decode, text)")), HasSubstr("not enough memory"));
    }
    const auto [machineAfter, heapAfter] = Held();
    EXPECT_LT(machineAfter, machineBefore + (1 << 20));
    // One refused decode that had begun would keep a buffer of the text's size.
    EXPECT_LT(heapAfter, heapBefore + (8 << 20));
    // A text that fits is decoded whole.
    Lua(R"(
        text = nil
        collectgarbage()
        local values = cjson.decode(('[' .. ('{"a":[1,2,3],"b":"text"},'):rep(20000) .. '0]'))
        same(#values, 20001)
        same(values[20000].b, "text"))");
    ExpectScriptsRun();
}

TEST_F(LibraryWeightsTest, AnEncodeTooLargeForTheMachineIsRefusedBeforeItBegins) {
    const auto [machineBefore, heapBefore] = Held();
    const char* const cases[] = {
        // A text that the machine has no room for, of one string many times, and of many values.
        "local s = ('x'):rep(1e6) local t = {} for i = 1, 100 do t[i] = s end return refusal(cjson.encode, t)",
        // A string whose every byte takes six, which is only known once its bytes are looked at.
        ("local s = ('\\1'):rep(3e6) return refusal(cjson.encode, {s, s})"),
        "local s = ('x'):rep(1e6) local t = {} for i = 1, 100 do t[i] = s end "
        "return refusal(cjson.new().encode, t)",
    };
    for (const char* chunk : cases) {
        SCOPED_TRACE(chunk);
        const std::vector<Variant> results = m_state.DoString(chunk);
        ASSERT_FALSE(results.empty());
        EXPECT_THAT(Text(results[0]), HasSubstr("not enough memory"));
    }
    const auto [machineAfter, heapAfter] = Held();
    EXPECT_LT(machineAfter, machineBefore + (1 << 20));
    // The encoder keeps its buffer between calls: none of them began to write.
    EXPECT_LT(heapAfter, heapBefore + (4 << 20));
    EXPECT_EQ(Eval("#cjson.encode({('y'):rep(1e5)})"), Variant(1e5 + 4));
    ExpectScriptsRun();
}

TEST_F(LibraryWeightsTest, AnInsertThatMovesEntriesBelowOneIsRefusedBeforeItMovesAny) {
    Lua(R"(
        t = {}
        for i = 1, 2000 do t[i] = i end
        fill()
        local message = refusal(table.insert, t, -2000, "v")
        assert(message and message:find("not enough memory", 1, true), message)
        ballast = nil
        collectgarbage()
        -- Every entry is where it was.
        for i = 1, 2000 do same(t[i], i) end
        for i = -2000, 0 do same(t[i], nil) end
        table.insert(t, -2000, "v")
        same(t[-2000], "v")
        same(t[2000], 1999))");
    ExpectScriptsRun();
}

/// A peer that sends `size` bytes, each its place modulo 251, once a client connects, and holds the connection open
/// until it is told to stop.
class Sender {
public:
    explicit Sender(std::size_t size) : m_size(size) {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 1);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~Sender() {
        m_stop = true;
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
    }
    int Port() const { return m_port; }

private:
    void Serve() {
        const int peer = accept(m_listener, nullptr, nullptr);
        if (peer < 0) return;
        std::string bytes(m_size, '\0');
        for (std::size_t i = 0; i < m_size; ++i) bytes[i] = static_cast<char>(i % 251);
        for (std::size_t sent = 0; sent < m_size && !m_stop;) {
            const ssize_t count = send(peer, bytes.data() + sent, m_size - sent, MSG_NOSIGNAL);
            if (count <= 0) break;
            sent += static_cast<std::size_t>(count);
        }
        while (!m_stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        close(peer);
    }

    std::size_t m_size;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

TEST_F(LibraryWeightsTest, AReceiveThatIsRefusedLeavesItsBytesOnTheStream) {
    constexpr std::size_t kAnswer = 3 << 20;
    const Sender sender(kAnswer);
    SetGlobal("port", sender.Port());
    SetGlobal("answer", static_cast<double>(kAnswer));
    Lua(R"(
        client = socket.tcp()
        assert(client:connect("127.0.0.1", port))
        -- The answer's first part, then the machine at its limit.
        local head = assert(client:receive(1000))
        same(head:byte(1), 0)
        same(head:byte(1000), 999 % 251)
        local spare = socket.tcp()
        fill()
        for _ = 1, 5 do
            local message = refusal(client.receive, client, answer - 1000)
            assert(message and message:find("not enough memory", 1, true), message)
        end
        -- At the limit, what makes nothing still runs.
        same(spare:close(), 1)
        ballast = nil
        collectgarbage()
        -- Every byte is still there, in its place.
        local rest = assert(client:receive(answer - 1000))
        same(#rest, answer - 1000)
        same(rest:byte(1), 1000 % 251)
        same(rest:byte(#rest), (answer - 1) % 251)
        client:close())");
    ExpectScriptsRun();
}

// What a library calls back is the script's own code, and meets its refusals, though the library itself goes on
// growing: past the limit (the host gave the machine a value beyond it), a call that makes next to nothing still runs,
// while each callback that makes a table is refused.
TEST_F(LibraryWeightsTest, WhatALibraryCallsBackMeetsTheScriptsRefusals) {
    // Past the limit a script can make nothing, so the calls, their arguments and the places of their results are all
    // made first.
    Lua(R"lua(
        local numbers = {3, 1, 2}
        local named = setmetatable({}, {__tostring = function() local t = {} return "x" end})
        local eachCharacter = lpeg.P(1) / function(c) local t = {} return c end
        local eachMatch = lpeg.Cmt(lpeg.P(1), function() local t = {} return true end)
        local function less(a, b) local t = {} return a < b end
        local function same(c) local t = {} return c end
        local function reader() local t = {} return nil end
        callbacks = {
            function() table.sort(numbers, less) end,
            function() string.gsub("abc", ".", same) end,
            function() lpeg.match(eachCharacter, "x") end,
            function() lpeg.match(eachMatch, "x") end,
            function() string.format("%s", named) end,
            socket.protect(function() local t = {} end),
            function() load(reader) end,
            function() for word in ("a b"):gmatch("%a") do local t = {} end end,
        }
        results = {}
        for i = 1, #callbacks do results[i] = false end
        function callAll()
            for i = 1, #callbacks do results[i] = refusal(callbacks[i]) or "(returned)" end
        end
        -- Once with room, so that the stack that the calls take is there before the limit is passed.
        callAll()
        same(results[1], "(returned)"))lua");
    Lua("Kept = false function Keep(value) Kept = value end");
    const ScriptFunctionRef callAll = m_state.GetFunction("callAll");
    m_state.GetFunction("Keep").Call(std::string(kBytes + (1 << 20), 'x'));
    ASSERT_GT(Used(), kBytes);
    try {
        callAll.Call();
    } catch (const base::Error& error) {
        FAIL() << error.what();
    }
    const int count = static_cast<int>(*Eval("#callbacks").AsNumber());
    for (int i = 1; i <= count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(Text(Eval("results[" + std::to_string(i) + "]")), HasSubstr("not enough memory"));
    }
    Lua("Kept = nil collectgarbage()");
    ExpectScriptsRun();
}

// Within the limit too: a library call that was admitted for its weight goes on growing past it where it must, but
// what it calls back may not take that room.
TEST_F(LibraryWeightsTest, ACallbackGetsNoneOfTheRoomThatItsLibraryWasAdmittedFor) {
    Lua(R"lua(
        -- Each call's weight fits in the room that is left (gsub's, about twice its subject; lpeg's match, sixteen
        -- times), and what the callback makes (a table whose slots take 4 MB) does not, though it would fit in what
        -- the call was admitted for and the grace past it.
        subject = ("s"):rep(1.2e6)
        shortSubject = ("s"):rep(1.5e5)
        local function grow(c)
            local t = {}
            for i = 1, 2 ^ 18 + 1 do t[i] = true end
            grew = true
            return c
        end
        local eachCharacter = lpeg.P(1) / grow
        calls = {
            function() return string.gsub(subject, "^.", grow) end,
            function() return lpeg.match(eachCharacter, shortSubject) end,
        }
        results = {false, false}
        grown = {false, false}
        grew = false
        function callAll()
            for i = 1, #calls do
                grew = false
                results[i] = refusal(calls[i]) or "(returned)"
                grown[i] = grew
            end
        end)lua");
    Lua("fill()");
    const std::size_t room = std::size_t{5} << 19;
    for (int piece = static_cast<int>(*Eval("#ballast").AsNumber()); piece > 0 && kBytes - Used() < room; --piece) {
        Lua("ballast[" + std::to_string(piece) + "] = nil collectgarbage()");
    }
    ASSERT_GE(kBytes - Used(), room);
    ASSERT_LT(kBytes - Used(), room + (256 << 10));
    Lua("callAll()");
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(Text(Eval("results[" + std::to_string(i) + "]")), HasSubstr("not enough memory"));
        EXPECT_EQ(Eval("grown[" + std::to_string(i) + "]"), Variant(false));
    }
    Lua("ballast = nil collectgarbage() callAll()");
    EXPECT_EQ(Eval("results[1]"), Variant(std::string("(returned)")));
    ExpectScriptsRun();
}

// Every C function of the libraries that scripts reach, by each road (a library's table, a value's methods, a module
// that require gives again, a function that a library made), called at the machine's limit with arguments of each
// kind: the machine and the process hold no more afterwards, and the machine runs on.
TEST_F(LibraryWeightsTest, EveryLibraryFunctionCalledAtTheLimitLeavesNothingBehind) {
    // Without a time limit: the sweep runs in one call.
    SetLimits(m_state, {.bytes = kBytes});

    Lua(R"lua(
        local skipped = {
            -- Waits on the terminal, or turns off what the rest relies on.
            ["io.read"] = true, ["io.lines"] = true, ["io.input"] = true, ["io.output"] = true,
            ["collectgarbage"] = true, ["socket.core.sleep"] = true, ["socket.core.select"] = true,
            -- Write what they are given to the log, make a global of it, or ask the resolver for it.
            ["print"] = true, ["io.write"] = true, ["module"] = true, ["socket.core.connect"] = true,
        }
        local found, seen = {}, {}
        -- The libraries' C functions, which a dump refuses, and the roads to them below.
        local function add(name, value, road)
            if type(value) == "function" and not seen[value] and not skipped[name] and
                    (road or not pcall(string.dump, value)) then
                seen[value] = true
                found[#found + 1] = {name, value}
            end
        end
        for _, library in ipairs({"string", "table", "math", "os", "io", "coroutine", "bit", "jit", "debug", "package"}) do
            for key, value in pairs(_G[library]) do add(library .. "." .. key, value) end
        end
        for key, value in pairs(_G) do add(key, value) end
        for _, module in ipairs({"lpeg", "socket.core", "cjson", "cjson.safe", "table.new", "table.clear"}) do
            local loaded = require(module)
            if type(loaded) == "function" then add(module, loaded) end
            if type(loaded) == "table" then for key, value in pairs(loaded) do add(module .. "." .. key, value) end end
        end
        -- The resolver's functions would ask the system's resolver for the long names; one harmless call each.
        for key, value in pairs(socket.dns) do seen[value] = true pcall(value, "localhost") end
        for key, value in pairs(cjson.new()) do add("instance." .. key, value) end
        local pattern = lpeg.P("a")
        add("pattern:match", function(...) return pattern:match(...) end, true)
        add("pattern ^", function(...) return pattern ^ ... end, true)
        add("pattern *", function(a) return pattern * a end, true)
        add("gmatch's iterator", ("a b c"):gmatch("%a+"))
        client = socket.tcp()
        for _, name in ipairs({"receive", "send", "connect", "settimeout", "getfd", "getsockname", "close"}) do
            add("socket:" .. name, function(...) return client[name](client, ...) end, true)
        end
        local long = ("abc "):rep(2.5e5)
        local strings = {}
        for i = 1, 2e4 do strings[i] = "entry " .. i end
        local argumentSets = {
            {}, {long}, {long, 1e7}, {long, "(%a+)", "%1%1%1%1"}, {strings}, {strings, ", "}, {"%99d%99d%99d", 1, 2, 3},
            {1e8, 1e8}, {long, long, long},
        }
        local function call(function_, arguments) return function_(unpack(arguments)) end
        calls = 0
        function sweep()
            for _, entry in ipairs(found) do
                for _, arguments in ipairs(argumentSets) do
                    pcall(call, entry[2], arguments)
                    collectgarbage()
                    calls = calls + 1
                end
            end
        end
        -- Once with room, so that what the process keeps after a first call (a buffer that a library keeps for the
        -- next, the system's caches) is there before the calls at the limit.
        sweep())lua");
    const auto [machineBefore, heapBefore] = Held();
    // The ballast stays, and what each call leaves is collected: each begins at the limit.

    Lua("fill() sweep() ballast = nil client:close()");
    EXPECT_GT(*Eval("calls").AsNumber(), 1000.0);
    const auto [machineAfter, heapAfter] = Held();
    EXPECT_LT(machineAfter, machineBefore + (2 << 20));
    EXPECT_LT(heapAfter, heapBefore + (8 << 20));
    ExpectScriptsRun();
}

}  // namespace
}  // namespace rivod::script
