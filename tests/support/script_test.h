#pragma once

#include "script/script_state.h"
#include "support/engine_test.h"

namespace rivod::test {

/// A fresh machine whose scripts have two checks:
///
///     same(actual, expected)          by ==
///     fails(text, function, ...)      the call raises an error that holds the text
class ScriptTest : public EngineTest {
protected:
    ScriptTest() {
        m_state.DoString(R"(
            function same(actual, expected)
                if actual ~= expected then
                    error(("expected %s, got %s"):format(tostring(expected), tostring(actual)), 2)
                end
            end
            function fails(text, func, ...)
                local ok, message = pcall(func, ...)
                if ok then error("no error was raised; expected: " .. text, 2) end
                if not message:find(text, 1, true) then error(("expected %q in: %s"):format(text, message), 2) end
            end)",
                         "checks");
    }

    /// A script error fails the test, with its line in the chunk.
    void Lua(std::string_view chunk) {
        try {
            m_state.DoString(chunk, "chunk");
        } catch (const base::Error& error) {
            ADD_FAILURE() << error.what();
        }
    }

    script::Variant Eval(std::string_view expression) {
        const std::vector<script::Variant> results = m_state.DoString("return " + std::string(expression));
        return results.empty() ? script::Variant() : results.front();
    }

    void SetGlobal(std::string_view name, const script::Variant& value) { m_state.Globals().Set(name, value); }

    script::ScriptState m_state;
};

}  // namespace rivod::test
