#include <filesystem>
#include <fstream>

#include "engine/assets/zip.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/render/png_rows.h"
#include "support/memory_ceiling.h"

namespace rivod::binding {
namespace {

using engine::ProcessMemory;

/// A JSON list of `count` zeros: two bytes of text for each value, which the parser makes some forty bytes of.
std::string Zeros(std::size_t count) {
    std::string text = "[";
    text.reserve(2 * count + 1);
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "0" : ",0";
    return text + "]";
}

/// Two and a half million values: what their text declares by its size fits in the room, and what parsing them
/// makes is about twice the room.
const std::string& ManyValues() {
    static const std::string values = Zeros(2'500'000);
    return values;
}

/// A glTF file of `count` materials, each of which the model parser fills an entry of some kilobytes for.
std::string ManyMaterials(int count) {
    std::string materials;
    for (int i = 0; i < count; ++i) materials += i == 0 ? "{}" : ",{}";
    return R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": []}], "materials": [)" + materials + "]}";
}

/// A scene of `count` empty objects.
std::string ManyObjects(int count) {
    std::string objects;
    for (int i = 0; i < count; ++i) objects += i == 0 ? "{}" : ",{}";
    return R"({"objects": [)" + objects + "]}";
}

/// A picture of `side` x `side` blank pixels.
std::string Blank(int side) {
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4, 0);
    return engine::EncodePngRows(side, side, 4, pixels.data(), static_cast<std::ptrdiff_t>(side) * 4);
}

std::string Bundle(std::string_view name, engine::FileMap files) {
    files.try_emplace("bundle.json", base::Format(R"({{"name": "{0}"}})", name));
    return engine::WriteZip(files);
}

/// Every road of content that a script loads, with files whose parse or load makes many times what their size says.
std::string HostileBundle() {
    return Bundle("hostile", {
                                 {"values.material", R"({"shader": "Unlit", "values": )" + ManyValues() + "}"},
                                 {"values.template", R"({"values": )" + ManyValues() + "}"},
                                 {"materials.gltf", ManyMaterials(100'000)},
                                 {"values.scene", R"({"objects": [], "values": )" + ManyValues() + "}"},
                                 {"objects.scene", ManyObjects(12'000)},
                                 // Some kilobytes, which its header says decode to 36 MB, and as much again for the
                                 // device's copy.
                                 {"blank.png", Blank(3000)},
                             });
}

/// The same roads, with files that load.
std::string FineBundle() {
    return Bundle("fine", {
                              {"fine.material", R"({"shader": "Unlit"})"},
                              {"fine.template", R"({"children": [{}, {}]})"},
                              {"fine.gltf", ManyMaterials(2)},
                              {"fine.scene", ManyObjects(2)},
                              {"fine.png", Blank(2)},
                          });
}

/// Scripts that load content under a ceiling just above what the test's process holds.
class MeteredLoadTest : public test::MemoryCeilingTest {
protected:
    MeteredLoadTest() {
        Lua("SceneManager = SceneManagement.SceneManager");
        m_folder = std::filesystem::path(engine::Application::PersistentDataPath()) / "cache";
        std::filesystem::create_directories(m_folder);
        SetGlobal("folder", m_folder.native());
        SetGlobal("hostile", HostileBundle());
        SetGlobal("fine", FineBundle());
    }

    void Write(std::string_view name, std::string_view bytes) const {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }

    std::filesystem::path m_folder;
};

struct Road {
    const char* name;
    /// Starts the load and sets `refused` to what the script was told, or to true once a load of a later frame has
    /// failed; `done()` tells when that is known.
    const char* load;
    /// Loads the same kind of content again, which succeeds.
    const char* again;
};

class MeteredLoadRoadTest : public MeteredLoadTest, public testing::WithParamInterface<Road> {};

TEST_P(MeteredLoadRoadTest, IsRefusedWithinTheCeilingKeepsNothingAndTheGamePlaysOn) {
    const std::string index =
        Bundle("index", {{"bundle.json", R"({"name": "index", "values": )" + ManyValues() + "}"}});
    Write("index", index);
    SetGlobal("index", index);
    Write("fine", FineBundle());
    Write("debug.json", R"({"values": )" + ManyValues() + "}");
    Write("fine.json", R"({"values": [0, 0]})");
    // A stored text that the scripts read back as a table.
    if (std::string_view(GetParam().name).find("Stored") != std::string_view::npos) {
        engine::Preferences::SetString("values", ManyValues());
        engine::Preferences::SetString("fine", "5");
    }
    ProcessMemory::ResetPeak();
    Lua(R"(
        kept = {}
        function done() return true end
        function fail(ok, message)
            if ok then error("the load was not refused") end
            refused = tostring(message)
        end
        -- For a load of a later frame: once the request is done, whether the load failed.
        function failsLater(request, failed)
            function done()
                if not request.isDone then return false end
                refused = failed()
                return true
            end
        end)");
    Lua(GetParam().load);
    ASSERT_TRUE(RunUntil([&] { return Eval("done()").AsBoolean().value_or(false); }));
    Frames();
    const std::string refused = Eval("tostring(refused)").ToString();
    // A refusal in the script's call is told it; one of a later frame fails the load and is logged as such.
    EXPECT_TRUE(refused.find("not enough memory") != std::string::npos ||
                (refused == "true" && m_log.Contains("not enough memory")))
        << refused;
    EXPECT_LE(PeakGrown(), kRoom + kSlack);

    Lua(R"(
        for _, bundle in pairs(kept) do bundle:Unload(true) end
        kept = nil
        local scenes = SceneManager.GetAllScenes()
        for i = 0, scenes.Length - 1 do
            if scenes[i].name == "objects" or scenes[i].name == "fine" then SceneManager.UnloadSceneAsync(scenes[i]) end
        end
        collectgarbage())");
    m_log.Clear();
    Frames(2);
    ProcessMemory::GiveBack();
    // Nothing that the refused load half made is kept.
    EXPECT_LE(Grown(), kSlack);
    Lua(R"(
        local bundle = Bundle.LoadFromMemory(fine)
        )" +
        std::string(GetParam().again) + R"(
        bundle:Unload(true))");
    Frames();
}

INSTANTIATE_TEST_SUITE_P(
    Roads, MeteredLoadRoadTest,
    testing::Values(
        Road{"AMaterialOfManyValues",
             "kept.b = Bundle.LoadFromMemory(hostile) fail(pcall(kept.b.LoadAsset, kept.b, 'values.material'))",
             "assert(bundle:LoadAsset('fine.material'))"},
        Road{"ATemplateOfManyValues",
             "kept.b = Bundle.LoadFromMemory(hostile) fail(pcall(kept.b.LoadAsset, kept.b, 'values.template'))",
             "assert(bundle:LoadAsset('fine.template'))"},
        Road{"ATemplateOfManyValuesLoadedLater", R"(
             kept.b = Bundle.LoadFromMemory(hostile)
             local request = kept.b:LoadAssetAsync('values.template')
             failsLater(request, function() return request.asset == nil end))",
             "local request = bundle:LoadAssetAsync('fine.template') local _ = request.asset assert(request.asset)"},
        // What a picture's header declares is weighed in the call that asks for it, whenever it is decoded.
        Road{"APictureLoadedLater",
             "kept.b = Bundle.LoadFromMemory(hostile) fail(pcall(kept.b.LoadAssetAsync, kept.b, 'blank.png'))",
             "local request = bundle:LoadAssetAsync('fine.png') assert(request.asset)"},
        Road{"AModelOfManyMaterials",
             "kept.b = Bundle.LoadFromMemory(hostile) fail(pcall(kept.b.LoadAsset, kept.b, 'materials.gltf'))",
             "assert(bundle:LoadAsset('fine.gltf'))"},
        Road{"ABundlesIndex", "fail(pcall(Bundle.LoadFromMemory, index))", "assert(bundle.name == 'fine')"},
        Road{"ABundlesIndexReadOnAWorker", R"(
             local request = Bundle.LoadFromFileAsync(folder .. "/index")
             failsLater(request, function() return request.bundle == nil end))",
             "Bundle.LoadFromFile(folder .. '/fine'):Unload(true)"},
        Road{"ASceneOfManyValues",
             "kept.b = Bundle.LoadFromMemory(hostile) fail(pcall(SceneManager.LoadScene, 'values', "
             "SceneManagement.SceneLoadMode.Additive))",
             "assert(SceneManager.LoadScene('fine', SceneManagement.SceneLoadMode.Additive):IsValid())"},
        Road{"ASceneOfManyValuesLoadedLater", R"(
             kept.b = Bundle.LoadFromMemory(hostile)
             local request = SceneManager.LoadSceneAsync('values', SceneManagement.SceneLoadMode.Additive)
             failsLater(request, function() return not SceneManager.GetSceneByName('values'):IsValid() end))",
             "assert(SceneManager.LoadScene('fine', SceneManagement.SceneLoadMode.Additive):IsValid())"},
        // Each load declares what its objects make, and is held to that until it is built in a later frame.
        Road{"LoadsOfAScenePiledUp", R"(
             kept.b = Bundle.LoadFromMemory(hostile)
             fail(pcall(function()
                 for i = 1, 40 do SceneManager.LoadSceneAsync('objects', SceneManagement.SceneLoadMode.Additive) end
             end)))",
             "assert(SceneManager.LoadScene('fine', SceneManagement.SceneLoadMode.Additive):IsValid())"},
        Road{"AStoredTextReadBack", "fail(pcall(PlayerPrefsX.Get, 'values')) PlayerPrefsX.DeleteKey('values')",
             "assert(PlayerPrefsX.Get('fine') == 5) PlayerPrefsX.DeleteKey('fine')"},
        Road{"ADebugFile", "fail(pcall(function() return DebugConfig.Instance:Load(folder .. '/debug.json') end))",
             "assert(DebugConfig.Instance:Load(folder .. '/fine.json'))"}),
    [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rivod::binding
