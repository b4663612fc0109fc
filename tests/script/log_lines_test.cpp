// What scripts log reaches the log as one line each, and a line of any length costs no more than what the log keeps.
#include "base/log.h"
#include "script/machine/machine.h"
#include "script/sandbox/limits.h"
#include "support/captured_log.h"
#include "support/script_test.h"

namespace rivod::script {
namespace {

class LogLinesTest : public test::ScriptTest {
protected:
    LogLinesTest() { base::SetLogToConsole(false); }
    ~LogLinesTest() override { base::SetLogToConsole(true); }

    std::vector<std::string> Logged(std::string_view chunk) {
        const test::CapturedLog log;
        Lua(chunk);
        return log.Lines();
    }
};

TEST_F(LogLinesTest, EveryLoggerJoinsItsValuesAsPrintDoes) {
    for (const char* logger : {"print", "Debug.Log", "Debug.LogWarning", "Debug.LogError"}) {
        SCOPED_TRACE(logger);
        EXPECT_EQ(Logged(base::Format("{0}('a', 1, nil, true, 2.5)", logger)),
                  std::vector<std::string>{"a\t1\tnil\ttrue\t2.5"});
        EXPECT_EQ(Logged(base::Format("{0}()", logger)), std::vector<std::string>{""});
        EXPECT_EQ(Logged(base::Format("{0}(setmetatable({{}}, {{__tostring = function() return 'own' end}}))", logger)),
                  std::vector<std::string>{"own"});
    }
}

TEST_F(LogLinesTest, ALongLineIsCutBeforeAnyCopyOfIt) {
    constexpr std::size_t kLine = 100 << 20;
    SetGlobal("size", static_cast<double>(kLine));
    Lua("text = ('L'):rep(size) collectgarbage()");
    // The machine holds the text once and has no room for a second copy of it.
    SetLimits(m_state, {.bytes = m_state.GetMachine().limits.Used() + kLine / 2});
    const std::vector<std::string> lines = Logged(R"(
        print(text)
        print("head", text, "tail")
        Debug.LogError(text))");
    ASSERT_EQ(lines.size(), 3u);
    const std::size_t kept = base::kLongestLogLine;
    EXPECT_EQ(lines[0], std::string(kept, 'L') + base::Format(" [{0} bytes cut]", kLine - kept));
    EXPECT_EQ(lines[1], "head\t" + std::string(kept - 5, 'L') + base::Format(" [{0} bytes cut]", kLine - kept + 10));
    EXPECT_EQ(lines[2], lines[0]);
}

}  // namespace
}  // namespace rivod::script
