#pragma once

#include <string>
#include <vector>

#include "support/plain_machine.h"
#include "support/script_test.h"

namespace rivod::test {

/// The game's machine beside a plain one. Both load the same harness, whose global `run(code)` gives what a case
/// gives, as text; a case passes when the two texts are the same.
class ComparedMachinesTest : public ScriptTest {
protected:
    /// Loads the harness into both machines as the chunk "harness".
    void LoadHarness(const char* harness) {
        m_library.Run(harness, "=harness");
        m_state.DoString(harness, "harness");
    }

    /// What the case gives in a plain machine, with the library's own functions.
    std::string Library(const std::string& code) { return m_library.Call("run", code); }

    /// What it gives in the game's machine.
    std::string Ours(const std::string& code) {
        SetGlobal("CASE", code);
        return m_state.DoString("return run(CASE)").at(0).ToString();
    }

    /// Runs every case in both machines; fails with the first few that differ.
    void Compare(const std::vector<std::string>& cases) {
        int differ = 0;
        for (const std::string& code : cases) {
            const std::string expected = Library(code);
            const std::string actual = Ours(code);
            if (expected != actual && ++differ <= 20) {
                ADD_FAILURE() << code << "\n  library: " << expected << "\n  ours:    " << actual;
            }
        }
        EXPECT_EQ(differ, 0) << "of " << cases.size() << " cases";
    }

    PlainMachine m_library;
};

}  // namespace rivod::test
