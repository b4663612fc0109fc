#include "engine/core/process_memory.h"
#include "engine/assets/zip.h"
#include "script/sandbox/limits.h"
#include "support/binding_test.h"

#include <random>

namespace rivod::binding {
namespace {

using engine::ProcessMemory;

/// What the process may grow by in a test before its scripts are refused.
constexpr std::size_t kRoom = 64 << 20;
/// What the estimate may pass the ceiling by: a reading of what lies beside the heap is a few milliseconds old.
constexpr std::size_t kSlack = 16 << 20;

/// A bundle of `bytes` that don't compress.
std::string NoisyBundle(std::size_t bytes) {
    std::string noise(bytes, '\0');
    std::mt19937 random(7);
    for (char& byte : noise) byte = static_cast<char>(random());
    return engine::WriteZip({{"bundle.json", R"({"name": "noise"})"}, {"noise.bytes", noise}});
}

/// Scripts that make the process hold memory by creators that no charge names, under a ceiling just above what the
/// test's process holds.
class ProcessMemoryTest : public test::BindingTest {
protected:
    ProcessMemoryTest() {
        Lua("for name, value in pairs(HostEngine) do _G[name] = value end");
        ProcessMemory::GiveBack();
        m_before = ProcessMemory::Estimate();
        script::SetLimits(m_state, {.processBytes = m_before + kRoom});
    }
    ~ProcessMemoryTest() override { ProcessMemory::SetCeiling(0); }

    std::size_t Grown() const {
        const std::size_t now = ProcessMemory::Estimate();
        return now > m_before ? now - m_before : 0;
    }

    std::size_t m_before = 0;
};

struct Try {
    const char* name;
    /// Makes one more thing and keeps it in `kept`.
    const char* make;
    /// About four times as many as the ceiling allows, so that a missing ceiling fails the test without taking the
    /// machine's memory.
    int most;
    /// Whether the host may also hold the try's memory for no longer than the call, and so never refuse it.
    bool mayPass = false;
    /// Lets go of what `kept` holds.
    const char* letGo = "";
};

class ProcessMemoryTryTest : public ProcessMemoryTest, public testing::WithParamInterface<Try> {};

TEST_P(ProcessMemoryTryTest, EndsInNotEnoughMemoryUnderTheCeilingAndTheMemoryComesBack) {
    SetGlobal("zip", NoisyBundle(4 << 20));
    Lua(std::string("make = ") + GetParam().make);
    SetGlobal("most", GetParam().most);
    SetGlobal("mayPass", GetParam().mayPass);
    Lua(R"(
        kept = {}
        local ok, message = pcall(function() for i = 1, most do make(i) end end)
        if not (ok and mayPass) then same(message, "not enough memory") end)");
    EXPECT_LE(Grown(), kRoom + kSlack);
    Lua(GetParam().letGo);
    Lua("kept = nil collectgarbage()");
    // What the test's own capture of the log keeps is not the script's to let go of.
    m_log.Clear();
    Frames();
    Lua(R"(
        kept = {}
        for i = 1, 2 do make(i) end
        kept = nil)");
}

INSTANTIATE_TEST_SUITE_P(Creators, ProcessMemoryTryTest,
                         testing::Values(Try{"DelegateDoublings", R"(function()
            kept.d = kept.d or System.Action(function() end)
            kept.d = kept.d + kept.d end)",
                                             24},
                                         Try{"BundlesFromMemory", R"(function(i)
            kept[i] = Bundle.LoadFromMemory(zip) end)",
                                             64, false, "for _, bundle in pairs(kept) do bundle:Unload(true) end"},
                                         Try{"Keywords", R"(function(i)
            kept.material = kept.material or Material.New(Shader.Find("Unlit"))
            kept.long = kept.long or ("k"):rep(1000)
            kept.material:EnableKeyword(kept.long .. i) end)",
                                             120000},
                                         Try{"Tags", R"(function(i)
            kept.long = kept.long or ("t"):rep(2^20)
            kept[i] = SceneObject.New("tagged")
            kept[i].tag = kept.long .. i end)",
                                             256, false, "for _, made in ipairs(kept) do Object.Destroy(made) end"},
                                         Try{"LogLines", R"(function()
            kept.long = kept.long or ("L"):rep(2^24)
            print(kept.long) end)",
                                             40, true}),
                         [](const testing::TestParamInfo<Try>& info) { return std::string(info.param.name); });

TEST_F(ProcessMemoryTest, AKeywordThatNoShaderCouldNameIsRefusedBeforeItIsKept) {
    const std::size_t before = ProcessMemory::HeapBytes();
    Lua(R"(
        local material = Material.New(Shader.Find("Unlit"))
        fails("can't be a shader keyword", function() material:EnableKeyword(("k"):rep(2^25)) end)
        material:EnableKeyword(("k"):rep(1024)))");
    EXPECT_LE(ProcessMemory::HeapBytes(), before + (1 << 20));
}

TEST_F(ProcessMemoryTest, PastTheCeilingTheRunningScriptIsRefusedAndTheClientsOwnWorkIsNot) {
    // The client grows past the ceiling by itself, outside any script's call.
    auto own = std::make_unique<std::vector<char>>(2 * kRoom, 'x');
    EXPECT_GT(ProcessMemory::HeapBytes(), 2 * kRoom);
    const std::size_t before = ProcessMemory::HeapBytes();
    std::string more(kRoom, 'y');
    EXPECT_GE(ProcessMemory::HeapBytes(), before + kRoom);
    // Every script's call into the host and every growth of the running script is refused now, the chunk's own
    // compiling included.
    std::string outcome;
    try {
        const std::vector<script::Variant> results = m_state.DoString(R"(
            local ok, message = pcall(SceneObject.New, "refused")
            if ok then return "made an object" end
            if pcall(string.rep, "x", 2^26) then return "grew" end
            return message)",
                                                                      "chunk");
        outcome = results.at(0).ToString();
    } catch (const base::Error& error) {
        outcome = error.what();
    }
    EXPECT_NE(outcome.find("not enough memory"), std::string::npos) << outcome;
    own.reset();
    std::string().swap(more);
    Lua(R"(
        same(SceneObject.New("made").name, "made")
        same(#("x"):rep(2^20), 2^20))");
}

}  // namespace
}  // namespace rivod::binding
