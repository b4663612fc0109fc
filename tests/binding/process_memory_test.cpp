#include "engine/core/process_memory.h"
#include "base/sanitizers.h"
#include "engine/assets/zip.h"
#include "engine/canvas/graphics/text.h"
#include "engine/core/handle.h"
#include "engine/core/host_memory.h"
#include "engine/render/texture.h"
#include "script/sandbox/limits.h"
#include "support/memory_ceiling.h"

#include <malloc.h>
#include <sndfile.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/platform/application.h"
#include "support/temp_folder.h"

namespace rivod::binding {
namespace {

using engine::ProcessMemory;

/// A bundle of `bytes` that don't compress.
std::string NoisyBundle(std::size_t bytes) {
    std::string noise(bytes, '\0');
    std::mt19937 random(7);
    for (char& byte : noise) byte = static_cast<char>(random());
    return engine::WriteZip({{"bundle.json", R"({"name": "noise"})"}, {"noise.bytes", noise}});
}

/// A bundle whose one entry declares `bytes` and, being zeros, packs into a few kilobytes.
std::string ZeroBundle(std::size_t bytes) {
    return engine::WriteZip({{"bundle.json", R"({"name": "zeros"})"}, {"zeros.bytes", std::string(bytes, '\0')}});
}

/// Eight seconds of stereo silence as Ogg: a few kilobytes that decode to 3 MB, all of which a load decodes at once.
std::string SilentOgg() {
    const test::TempFolder folder;
    SF_INFO info{.samplerate = 48000, .channels = 2, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
    SNDFILE* file = sf_open((folder / "silence").c_str(), SFM_WRITE, &info);
    const std::vector<float> silence(2 * 4800, 0.0f);
    for (int i = 0; i < 80; ++i) sf_writef_float(file, silence.data(), 4800);
    sf_close(file);
    std::ifstream stream(folder / "silence", std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

/// A bundle of `count` such sounds, "s1" to "s<count>".
std::string SoundBundle(int count) {
    const std::string ogg = SilentOgg();
    engine::FileMap files{{"bundle.json", R"({"name": "sounds"})"}};
    for (int i = 1; i <= count; ++i) files["s" + std::to_string(i) + ".ogg"] = ogg;
    return engine::WriteZip(files);
}

/// A bundle of one template, "big", of `objects` empty objects.
std::string TemplateBundle(int objects) {
    std::string children;
    for (int i = 0; i < objects; ++i) children += i == 0 ? "{}" : ",{}";
    return engine::WriteZip(
        {{"bundle.json", R"({"name": "templates"})"}, {"big.template", R"({"children": [)" + children + "]}"}});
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
class ProcessMemoryTest : public test::MemoryCeilingTest {};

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
    /// Waits for the work that the try started, before the process is weighed.
    const char* finish = "";
};

class ProcessMemoryTryTest : public ProcessMemoryTest, public testing::WithParamInterface<Try> {};

TEST_P(ProcessMemoryTryTest, EndsInNotEnoughMemoryUnderTheCeilingAndTheMemoryComesBack) {
#if defined(RIVOD_ADDRESS_SANITIZER) || defined(RIVOD_THREAD_SANITIZER)
    if (GetParam().byC) GTEST_SKIP() << "the sanitizers' allocator counts a C allocation but can't refuse it";
#endif
    SetGlobal("zip", NoisyBundle(4 << 20));
    const std::string_view make = GetParam().make;
    if (make.find("png") != make.npos) SetGlobal("png", SwollenPng(256 << 20));
    if (make.find("bombs") != make.npos) {
        // Four files that each declare 16 MB, opened on workers over and over.
        const std::filesystem::path folder = std::filesystem::path(engine::Application::PersistentDataPath()) / "cache";
        std::filesystem::create_directories(folder);
        const std::string bomb = ZeroBundle(16 << 20);
        for (int i = 0; i < 4; ++i) std::ofstream(folder / ("bomb" + std::to_string(i)), std::ios::binary) << bomb;
        SetGlobal("bombs", (folder / "bomb").native());
    }
    if (make.find("sounds") != make.npos) SetGlobal("sounds", SoundBundle(48));
    if (make.find("templates") != make.npos) SetGlobal("templates", TemplateBundle(2000));
    Lua(std::string("make = ") + GetParam().make);
    ProcessMemory::ResetPeak();
    MakeUntilRefused(GetParam().most, GetParam().mayPass, GetParam().orEnds);
    // What the frames and the workers make of what the try started.
    Lua(GetParam().finish);
    Frames(2);
    EXPECT_LE(Grown(), kRoom + kSlack) << "the heap grew by " << PeakGrown();
    EXPECT_LE(PeakGrown(), kRoom + kSlack);
    Lua(GetParam().letGo);
    Lua("kept = nil collectgarbage()");
    // What the test's own capture of the log keeps is not the script's to let go of.
    m_log.Clear();
    Frames();
    // As the script host does once the scripts' garbage is collected, before it weighs the process again.
    ProcessMemory::GiveBack();
    Lua("kept = {}");
    Lua(GetParam().again);
    Lua("kept = nil");
}

INSTANTIATE_TEST_SUITE_P(
    Creators, ProcessMemoryTryTest,
    testing::Values(
        Try{"DelegateDoublings", R"(function()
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
            40, true},
        // Each file declares 16 MB and takes 16 KB; four of them are unpacked on workers at once.
        Try{"BundleFilesOpenedOnWorkers", R"(function(i)
            kept[i] = Bundle.LoadFromFileAsync(bombs .. (i % 4)) end)",
            16, false, "for _, request in ipairs(kept) do if request.bundle then request.bundle:Unload(true) end end",
            "not enough memory", "make(1) local _ = kept[1].bundle", false,
            "for _, request in ipairs(kept) do local _ = request.bundle end"},
        // Each sound takes a few kilobytes and decodes to 3 MB in a later frame, and as much again
        // for the sound device.
        Try{"SoundsDecodedLater", R"(function(i)
            kept.sounds = kept.sounds or Bundle.LoadFromMemory(sounds)
            kept[i] = kept.sounds:LoadAssetAsync("s" .. i) end)",
            48, false, "kept.sounds:Unload(true)", "not enough memory",
            "kept.sounds = Bundle.LoadFromMemory(sounds) kept.sounds:LoadAsset('s1') kept.sounds:Unload(true)"},
        // The mesh of each text is made in the frame's rebuild, after the call that set it.
        Try{"TextsOfManyLabels", R"(function(i)
            kept.long = kept.long or ("m"):rep(2^14)
            kept.canvas = kept.canvas or SceneObject.New("canvas"):AddComponent(Canvas)
            local label = SceneObject.New("label", kept.canvas.transform):AddComponent(UI.Text)
            label.text = kept.long end)",
            28, false, "Object.Destroy(kept.canvas.sceneObject)"},
        Try{"CopiesOfABundlesTemplate", R"(function(i)
            kept.bundle = kept.bundle or Bundle.LoadFromMemory(templates)
            kept.big = kept.big or kept.bundle:LoadAsset("big")
            kept[i] = Object.Instantiate(kept.big) end)",
            64, false, "for _, copy in ipairs(kept) do Object.Destroy(copy) end kept.bundle:Unload(true)"}),
    [](const testing::TestParamInfo<Try>& info) { return std::string(info.param.name); });

/// A bundle of `name` whose template "big" holds `objects` empty objects, and whose templates "ref1" to
/// "ref<copies>" are each a copy of `copied` and nothing more.
std::string CopyingBundle(std::string name, int objects, int copies, const std::string& copied = "big") {
    engine::FileMap files{{"bundle.json", R"({"name": ")" + name + R"("})"}};
    if (objects > 0) {
        std::string children;
        for (int i = 0; i < objects; ++i) children += i == 0 ? "{}" : ",{}";
        files["big.template"] = R"({"children": [)" + children + "]}";
    }
    for (int i = 1; i <= copies; ++i)
        files["ref" + std::to_string(i) + ".template"] = R"({"template": ")" + copied + R"("})";
    return engine::WriteZip(files);
}

TEST_F(ProcessMemoryTest, ALoadIsWeighedWithEveryCopyThatItsReferencesMakeBeforeItBegins) {
    // The template alone is far within the room, and so is one copy; 24 copies are not.
    SetGlobal("hoard", CopyingBundle("hoard", 5000, 24));
    SetGlobal("few", CopyingBundle("few", 2000, 2));
    SetGlobal("elsewhere", CopyingBundle("elsewhere", 0, 24, "hoard:big"));
    const int entities = engine::Entity::LiveCount();
    Lua(R"(
        local hoard = Bundle.LoadFromMemory(hoard)
        fails("not enough memory", function() hoard:LoadAllAssets() end)
        same(hoard:LoadAsset("ref1").name, "ref1")
        -- The copies that a bundle makes of another bundle's template weigh the same.
        local elsewhere = Bundle.LoadFromMemory(elsewhere)
        fails("not enough memory", function() elsewhere:LoadAllAssets() end)
        elsewhere:Unload(true)
        hoard:Unload(true)
        local few = Bundle.LoadFromMemory(few)
        same(#few:LoadAllAssets(), 3)
        few:Unload(true)
        collectgarbage())");
    Frames(2);
    EXPECT_EQ(engine::Entity::LiveCount(), entities);
    EXPECT_LE(PeakGrown(), kRoom + kSlack);
}

TEST_F(ProcessMemoryTest, ANamePastItsBoundIsRefusedWhereTheScriptHandsItOverAndOneAtTheBoundIsKept) {
    SetGlobal("zip", engine::WriteZip({{"bundle.json", R"({"name": "named"})"}}));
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
            {"name", function(text) AudioClip.Create(text, 1000, 1, 8000, false, function() end) end},
            {"name", function(text) Texture2D.New(2, 2).name = text end},
            {"asset name", function(text) Bundle.LoadFromMemory(zip):LoadAssetAsync(text) end},
            {"asset name", function(text) Resources.LoadAsync(text) end},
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

namespace rivod::binding {
namespace {

/// Places the process `past` bytes beyond its ceiling by the client's own memory, which no script can let go of.
class PastTheCeiling {
public:
    explicit PastTheCeiling(std::int64_t past) {
        ProcessMemory::GiveBack();
        const std::int64_t room =
            static_cast<std::int64_t>(ProcessMemory::Ceiling()) - static_cast<std::int64_t>(ProcessMemory::Estimate());
        m_own.assign(static_cast<std::size_t>(std::max<std::int64_t>(room + past, 0)), 'x');
        ProcessMemory::GiveBack();
    }

private:
    std::vector<char> m_own;
};

/// `try(road)` runs the function of a named road, which must be refused with "not enough memory" and leave what the
/// script's `state()` gives as it was `before`.
constexpr std::string_view kTryRoad = R"(
    function try(road)
        local ok, message = pcall(road[2])
        if ok or not tostring(message):find("not enough memory", 1, true) then
            error(road[1] .. " was not refused: " .. tostring(message))
        end
        same(state(), before)
    end)";

TEST_F(ProcessMemoryTest, EachRefusalThatACallCanMeetLeavesTheHostAsTheScriptLastSawIt) {
    // What each road hands over is made while the process has room, so that the refusal is the road's own.
    SetGlobal("zip", NoisyBundle(4 << 20));
    Lua(R"(
        big = ("b"):rep(8 * 2^20)
        picture = Texture2D.New(1024, 1024):EncodeToPNG()
        root = SceneObject.New("root")
        for i = 1, 64 do
            local child = SceneObject.New("child" .. i)
            child.transform:SetParent(root.transform)
            child:AddComponent(UI.Image).enabled = i % 2 == 0
        end
        label = root:AddComponent(UI.Text)
        label.text = "kept"
        action = System.Action(function() end)
        for _ = 1, 17 do action = action + action end
        function state()
            local enabled = 0
            for i = 0, root.transform.childCount - 1 do
                if root.transform:GetChild(i):GetComponent(UI.Image).enabled then enabled = enabled + 1 end
            end
            return table.concat({root.transform.childCount, enabled, label.text,
                                 tostring(PlayerPrefsX.HasKey("refused"))}, " ")
        end
        before = state()
        same(before, "64 32 kept false")
        made = 0)");
    // Past the ceiling but within the room where a call still begins: each door that weighs what it makes refuses,
    // and so does the machine's own growth. The process is placed there again before each, since a refusal collects
    // and gives back what the heap no longer holds.
    Lua(R"(
        roads = {
            {"a long text", function() label.text = big end},
            {"a bundle", function() Bundle.LoadFromMemory(zip) end},
            {"a stored table", function() PlayerPrefsX.Set("refused", {big}) end},
            {"a picture", function() Texture2D.Decode(picture) end},
            {"a delegate's sum", function() action = action + action end},
            {"a delegate's sum with a function", function() action = action + function() end end},
            {"an object", function() SceneObject.New("refused") end},
            {"a component", function() root:AddComponent(UI.Image) end},
            {"the machine's growth", function() return ("g"):rep(16 * 2^20) end},
        })");
    Lua(kTryRoad);
    const int roads = static_cast<int>(Eval("#roads").AsNumber().value_or(0));
    ASSERT_EQ(roads, 9);
    for (int road = 1; road <= roads; ++road) {
        const PastTheCeiling past(3 << 20);
        Lua(base::Format("try(roads[{0}])", road));
    }
    {
        const PastTheCeiling past(3 << 20);
        // The host's own lists grow as ever at the ceiling: toggling components enlists and delists them.
        Lua(R"(
            for round = 1, 3 do
                for i = 0, root.transform.childCount - 1 do
                    local image = root.transform:GetChild(i):GetComponent(UI.Image)
                    image.enabled = not image.enabled
                end
            end
            same(state(), "64 32 kept false"))");
        Frames();
    }
    {
        // Past the room as well: every call is refused before it begins, and the machine compiles no chunk.
        const PastTheCeiling past(64 << 20);
        std::string outcome;
        try {
            outcome = m_state
                          .DoString(R"(
                if pcall(SceneObject.New, "refused") then made = made + 1 end
                if pcall(function() label.text = "changed" end) then made = made + 1 end
                return made)",
                                    "chunk")
                          .at(0)
                          .ToString();
        } catch (const base::Error& error) {
            outcome = error.what();
        }
        EXPECT_NE(outcome.find("not enough memory"), std::string::npos) << outcome;
        Frames();
    }
    Lua(R"(
        same(made, 0)
        same(state(), before)
        for i = 0, root.transform.childCount - 1 do
            root.transform:GetChild(i):GetComponent(UI.Image).enabled = false
        end
        same(state(), "64 0 kept false")
        label.text = ("c"):rep(4096)
        same(#label.text, 4096)
        -- A refused load shelved nothing under the bundle's name.
        Bundle.LoadFromMemory(zip):Unload(true)
        Object.Destroy(root)
        big = nil
        collectgarbage())");
    Frames();
}

/// What the host holds for the scripts by its own figures: its objects and components, its budget's charges and the
/// ceiling's reservations.
struct HostFigures {
    int entities = engine::Entity::LiveCount();
    std::size_t charged = engine::HostMemory::Used();
    std::size_t reserved = ProcessMemory::Reserved();
};

void ExpectSame(const HostFigures& before, std::string_view road) {
    const HostFigures now;
    EXPECT_EQ(now.entities, before.entities) << road;
    EXPECT_EQ(now.charged, before.charged) << road;
    EXPECT_EQ(now.reserved, before.reserved) << road;
}

TEST_F(ProcessMemoryTest, EachRefusalOfACopyOrAFolderLoadLeavesNothingBehind) {
    // Six texts of 1 MB, and a blank picture that decodes to 4 MB from a file of a few kilobytes, which the folder's
    // load weighs with the device's copy by what its header declares.
    engine::FileMap files{{"bundle.json", R"({"name": "folder"})"}};
    for (char name = 'a'; name <= 'f'; ++name) files[std::string(1, name) + ".txt"] = std::string(1 << 20, name);
    files["picture.png"] = engine::Texture2D(1024, 1024).EncodePng();
    SetGlobal("zip", engine::WriteZip(files));
    Lua(R"(
        folder = Bundle.LoadFromMemory(zip)
        -- Sixteen lists of 1 MB, which a copy makes beyond what it weighs.
        tree = SceneObject.New("tree")
        local option, options = ("o"):rep(1024), {}
        for j = 1, 1024 do options[j] = option end
        for i = 1, 16 do SceneObject.New("list" .. i, tree.transform):AddComponent(UI.Dropdown):AddOptions(options) end
        -- A text whose copy weighs 4 MB, and whose copy's mesh weighs 13 MB more.
        label = SceneObject.New("label"):AddComponent(UI.Text)
        label.text = ("t"):rep(2^14)
        scene = SceneManagement.SceneManager.GetActiveScene()
        function state()
            return table.concat({scene.rootCount, tree.transform.childCount, #label.text}, " ")
        end
        before = state()
        roads = {
            {"a copy past the ceiling", function() Object.Instantiate(tree) end},
            {"a copy that makes more than it weighed", function() Object.Instantiate(tree) end},
            {"a copy of a text whose mesh would not fit", function() Object.Instantiate(label.sceneObject) end},
            {"a folder whose picture would not fit", function() folder:LoadAllAssets() end},
        })");
    Lua(kTryRoad);
    // The label's mesh is made, and its reservation given back.
    Frames();
    // Where the process stands against its ceiling before each road: past it, where every admission is refused, or
    // below it by more than the road weighs and less than it makes.
    const std::int64_t places[] = {3 << 20, -(4 << 20), -(8 << 20), -(12 << 20)};
    for (int road = 1; road <= 4; ++road) {
        const PastTheCeiling past(places[road - 1]);
        const HostFigures before;
        const std::size_t heap = ProcessMemory::HeapBytes();
        Lua(base::Format("try(roads[{0}])", road));
        const std::string name = Eval(base::Format("roads[{0}][1]", road)).ToString();
        ExpectSame(before, name);
        // What the road made before it was refused is gone: the copy's lists, the folder's texts.
        EXPECT_LE(ProcessMemory::HeapBytes(), heap + (2 << 20)) << name;
    }
    // With room, each is made whole.
    Lua(R"(
        -- The texts, and the picture with its sprite.
        same(#folder:LoadAllAssets(), 8)
        folder:Unload(true)
        collectgarbage()
        same(Object.Instantiate(tree).transform.childCount, 16)
        same(#Object.Instantiate(label.sceneObject):GetComponent(UI.Text).text, 2^14))");
    Frames();
}

TEST_F(ProcessMemoryTest, AReservationCountsWhileItsWorkCanStillComeAndNoLonger) {
    const std::size_t mesh = (std::size_t{1} << 14) * 2 * engine::Text::kMeshBytesPerUnit;
    const std::size_t deviceCopy = 2 * sizeof(float) * 2 * (std::size_t{1} << 18);
    Lua(R"(
        label = SceneObject.New("label"):AddComponent(UI.Text)
        clip = AudioClip.Create("clip", 2^18, 2, 44100, false, nil)
        source = SceneObject.New("source"):AddComponent(AudioSource)
        source.clip = clip)");
    Frames();
    const std::size_t before = ProcessMemory::Reserved();
    const auto reserved = [&] { return ProcessMemory::Reserved() - before; };

    // A label that is on makes its mesh in this frame's rebuild; one that is off makes none until it is on again.
    Lua(R"(label.text = ("m"):rep(2^15))");
    EXPECT_GE(reserved(), mesh);
    Lua("label.enabled = false");
    EXPECT_EQ(reserved(), 0u);
    Lua("label.enabled = true");
    EXPECT_GE(reserved(), mesh);
    Frames();
    EXPECT_EQ(reserved(), 0u);
    // The mesh is made: switching the label off and on makes nothing new.
    Lua("label.enabled = false label.enabled = true");
    EXPECT_EQ(reserved(), 0u);
    // A text set while its object is off, and its copies, count when they are switched on.
    Lua(R"(
        label.sceneObject:SetActive(false)
        label.text = ("n"):rep(2^15)
        copy = Object.Instantiate(label.sceneObject))");
    EXPECT_EQ(reserved(), 0u);
    Lua("copy:SetActive(true)");
    EXPECT_GE(reserved(), mesh);
    Lua("copy:SetActive(false)");
    EXPECT_EQ(reserved(), 0u);
    Lua("Object.Destroy(copy)");

    // A clip holds nothing for the sound device until it is played, and a source that stops, pauses or goes before
    // its voice starts gives back what it held.
    const char* const roads[] = {"source:Stop()", "source:Pause()", "source.clip = nil", "source.enabled = false",
                                 "Object.Destroy(source.sceneObject)"};
    for (const char* road : roads) {
        EXPECT_EQ(reserved(), 0u) << road;
        Lua("source.clip = clip source.enabled = true source:Play()");
        EXPECT_EQ(reserved(), deviceCopy) << road;
        Lua(road);
        Frames();
        EXPECT_EQ(reserved(), 0u) << road;
    }
    // Once its voice has started, or failed to for want of a device, the copy is the heap's to count.
    Lua(R"(
        source = SceneObject.New("source"):AddComponent(AudioSource)
        source.clip = clip
        source:Play())");
    EXPECT_EQ(reserved(), deviceCopy);
    Frames();
    EXPECT_EQ(reserved(), 0u);
    Lua("Object.Destroy(source.sceneObject) Object.Destroy(label.sceneObject)");
    Frames();
}

}  // namespace
}  // namespace rivod::binding
