#include "script/machine/machine.h"
#include "support/script_test.h"

namespace rivod::script {
namespace {

using LibraryTest = test::ScriptTest;

// A compiled loop that leaves its machine code from inside a function it has inlined must first write that
// function's frame back to the stack. When that overflowed the stack, the error handler ran on frames that were
// never written: it lost the function the error came from, and a script that walked those frames from its handler
// ended the process. The overflow must look like any other: raised from the function that overflowed, with its line.
TEST_F(LibraryTest, AStackOverflowWhileACompiledLoopExitsNamesTheFunctionThatOverflowed) {
    // The game's machines run without the compiler, but the fault lies in the library's compiled code: this machine
    // turns it on.
    {
        const Machine::Scope scope(m_state.GetMachine());
        luaJIT_setmode(scope.Lua(), 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_ON);
    }
    ASSERT_EQ(Eval("jit.status()"), Variant(true));
    Lua(R"(
        trip = false
        local function wide(x)
            local a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, y, z =
                x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x
            if trip then a = -a end
            return a + z + 1
        end
        local function loop(n)
            local sum = 0
            for _ = 1, n do sum = wide(sum) end
            return sum
        end
        for _ = 1, 100 do loop(100) end
        local function shifted(...) return loop(100) end
        local padding = {}
        for i = 1, 80 do padding[i] = i end
        -- From the deepest level the stack allows, the loop starts at each offset of the last slots.
        local function dive()
            if pcall(dive) then return end
            trip = true
            for count = 0, #padding do
                local ok, message = xpcall(shifted, function(message) return message end, unpack(padding, 1, count))
                if not ok then messages[#messages + 1] = message end
            end
        end
        messages = {}
        dive())");
    const std::vector<Variant> messages = m_state.Global("messages").AsTable().Sequence();
    int overflows = 0;
    for (const Variant& message : messages) {
        const std::string* const text = message.AsString();
        ASSERT_TRUE(text);
        if (text->find("stack overflow") == text->npos) continue;
        ++overflows;
        EXPECT_THAT(*text, testing::MatchesRegex("chunk:[3-8]: stack overflow")) << "instead of a line of wide";
    }
    EXPECT_GT(overflows, 0);
}

}  // namespace
}  // namespace rivod::script
