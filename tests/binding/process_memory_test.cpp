#include "engine/core/process_memory.h"
#include "base/sanitizers.h"
#include "engine/assets/zip.h"
#include "script/sandbox/limits.h"
#include "support/binding_test.h"

#include <zlib.h>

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

/// A PNG whose header declares 1023 x 1 pixels and whose data inflates to `bytes` of zeros.
std::string SwollenPng(std::size_t bytes) {
    std::string data;
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    const std::string zeros(1 << 20, '\0');
    char out[1 << 16];
    for (std::size_t done = 0; done < bytes; done += zeros.size()) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(zeros.size());
        const int flush = done + zeros.size() >= bytes ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            data.append(out, sizeof out - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    const auto chunk = [](std::string_view type, std::string_view body) {
        std::string bytes;
        for (const std::uint32_t value : {static_cast<std::uint32_t>(body.size())}) {
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
        }
        std::string typed = std::string(type) + std::string(body);
        bytes += typed;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(crc >> shift);
        return bytes;
    };
    const std::string header("\0\0\x03\xff\0\0\0\x01\x08\x06\0\0\0", 13);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", data) + chunk("IEND", "");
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
        m_heapBefore = ProcessMemory::HeapBytes();
        ProcessMemory::ResetPeak();
    }
    ~ProcessMemoryTest() override { ProcessMemory::SetCeiling(0); }

    std::size_t Grown() const {
        const std::size_t now = ProcessMemory::Estimate();
        return now > m_before ? now - m_before : 0;
    }

    /// What the heap grew by at its height.
    std::size_t PeakGrown() const {
        const std::size_t peak = ProcessMemory::PeakHeapBytes();
        return peak > m_heapBefore ? peak - m_heapBefore : 0;
    }

    std::size_t m_before = 0;
    std::size_t m_heapBefore = 0;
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
    /// Another error that ends the try as well, when a limit of its own comes first.
    const char* orEnds = "not enough memory";
    /// What the script does once it has let go, which then succeeds.
    const char* again = "for i = 1, 2 do make(i) end";
    /// Whether what the try makes is made by a C library's malloc alone, which the sanitizers' allocator can't refuse.
    bool byC = false;
};

class ProcessMemoryTryTest : public ProcessMemoryTest, public testing::WithParamInterface<Try> {};

TEST_P(ProcessMemoryTryTest, EndsInNotEnoughMemoryUnderTheCeilingAndTheMemoryComesBack) {
#if defined(RIVOD_ADDRESS_SANITIZER) || defined(RIVOD_THREAD_SANITIZER)
    if (GetParam().byC) GTEST_SKIP() << "the sanitizers' allocator counts a C allocation but can't refuse it";
#endif
    SetGlobal("zip", NoisyBundle(4 << 20));
    if (std::string_view(GetParam().make).find("png") != std::string_view::npos)
        SetGlobal("png", SwollenPng(256 << 20));
    Lua(std::string("make = ") + GetParam().make);
    SetGlobal("most", GetParam().most);
    SetGlobal("mayPass", GetParam().mayPass);
    SetGlobal("orEnds", GetParam().orEnds);
    ProcessMemory::ResetPeak();
    Lua(R"(
        kept = {}
        local ok, message = pcall(function() for i = 1, most do make(i) end end)
        if not (ok and mayPass) and not tostring(message):find(orEnds, 1, true) then
            same(message, "not enough memory")
        end)");
    EXPECT_LE(Grown(), kRoom + kSlack);
    EXPECT_LE(PeakGrown(), kRoom + kSlack);
    Lua(GetParam().letGo);
    Lua("kept = nil collectgarbage()");
    // What the test's own capture of the log keeps is not the script's to let go of.
    m_log.Clear();
    Frames();
    Lua("kept = {}");
    Lua(GetParam().again);
    Lua("kept = nil");
}

INSTANTIATE_TEST_SUITE_P(
    Creators, ProcessMemoryTryTest,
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
            kept.long = kept.long or ("t"):rep(4000)
            kept[i] = SceneObject.New("tagged")
            kept[i].tag = kept.long .. i end)",
                        65536, false,
                        // A clean-up that looks for what its values lack, as one that lets go of
                        // values of many kinds would.
                        "for _, made in ipairs(kept) do if not made.Unload then "
                        "Object.Destroy(made) end end"},
                    Try{"PrefsOfOneTextAtManyPlaces", R"(function(i)
            -- One text of 60,000 bytes at 100 more places each time: 6 MB more of JSON.
            local text = ("p"):rep(60000)
            local many = {}
            for j = 1, 100 * i do many[j] = text end
            PlayerPrefsX.Set("many", many) end)",
                        48, false, "PlayerPrefsX.DeleteKey('many')", "not enough memory", "make(1)"},
                    // The decoder makes no more than the rows that the header declares, so
                    // there is nothing to refuse.
                    Try{"PicturesThatInflatePastTheirHeader", R"(function(i)
            kept[i] = Texture2D.Decode(png) end)",
                        4, true, "", "picture", "kept[1] = Texture2D.Decode(Texture2D.New(64, 64):EncodeToPNG())"},
                    Try{"LogLines", R"(function()
            kept.long = kept.long or ("L"):rep(2^24)
            print(kept.long) end)",
                        40, true}),
    [](const testing::TestParamInfo<Try>& info) { return std::string(info.param.name); });

TEST_F(ProcessMemoryTest, ANamePastItsBoundIsRefusedWhereTheScriptHandsItOverAndOneAtTheBoundIsKept) {
    Lua(R"(
        local SceneManager = SceneManagement.SceneManager
        local roads = {
            {"name", function(text) SceneObject.New(text) end},
            {"name", function(text) SceneObject.New("renamed").name = text end},
            {"name", function(text) Material.New(Shader.Find("Unlit")).name = text end},
            {"tag", function(text) SceneObject.New("tagged").tag = text end},
            {"scene name", function(text) SceneManager.CreateScene(text) end},
            {"scene name", function(text) SceneManager.LoadScene(text) end},
            {"scene name", function(text) SceneManager.LoadSceneAsync(text) end},
            {"sorting layer", function(text) SceneObject.New("r"):AddComponent(MeshRenderer).sortingLayerName = text end},
            {"sorting layer", function(text) SceneObject.New("c"):AddComponent(Canvas).sortingLayerName = text end},
        }
        local most = ("n"):rep(4096)
        for _, road in ipairs(roads) do
            fails("a " .. road[1] .. " of 4097 bytes is longer than the 4096 bytes that the client keeps", road[2],
                  most .. "x")
            fails("of 1048576 bytes is longer than", road[2], ("n"):rep(2^20))
            road[2](most)
        end
        same(SceneObject.New(most).name, most))");
}

TEST_F(ProcessMemoryTest, AKeywordThatNoShaderCouldNameIsRefusedBeforeItIsKept) {
    const std::size_t before = ProcessMemory::HeapBytes();
    Lua(R"(
        local material = Material.New(Shader.Find("Unlit"))
        -- Sixteen thousand times the longest identifier, and well within the room that the test leaves the process.
        fails("can't be a shader keyword", function() material:EnableKeyword(("k"):rep(2^24)) end)
        material:EnableKeyword(("k"):rep(1024))
        collectgarbage())");
    // A kept keyword would hold 16 MB more. Under the sanitizers the count holds the machine's own memory too, where
    // the buffer that made the long text stays at half its size after a collection.
    EXPECT_LE(ProcessMemory::HeapBytes(), before + (12 << 20));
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
