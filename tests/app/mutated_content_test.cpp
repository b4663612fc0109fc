/*
 * Runs damaged copies of packaged assets through the engine's loaders, update and drawing. The
 * fixture reads each archive into a map of files and sets up a canvas and a camera. For each file
 * of the tested kind, a mutator changes a fresh copy round after round; the copy goes on the
 * bundle shelf, is spawned or loaded as a scene, runs for a few frames and is unloaded. The maps
 * themselves stay untouched, so damage never adds up between rounds.
 */
#include <cstring>

#include "base/files.h"
#include "base/strings.h"
#include "engine/assets/manifest.h"
#include "engine/assets/open_bundle.h"
#include "engine/assets/scene_loading.h"
#include "support/content.h"
#include "support/figure_model.h"
#include "support/interface.h"
#include "support/mutator.h"
#include "support/picture_test.h"

namespace rivod::test {
namespace {

using namespace engine;

struct Kind {
    std::string name;
    std::string extension;
    int rounds;
    /// An object that uses the asset "$".
    std::string user;
};

// GoogleTest finds this by its name and shows the kind's name in messages instead of the raw bytes
// of the struct.
void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}

/// Changes the description in a .glb file, and keeps its frame sound.
std::string WithMutatedDescription(Mutator& mutator, const std::string& model) {
    // Byte offsets in a binary glTF file: the total length, the length of the first chunk, and the
    // start of that chunk's JSON text.
    constexpr std::size_t kTotalAt = 8, kLengthAt = 12, kTextAt = 20;
    std::uint32_t length = 0;
    std::memcpy(&length, &model[kLengthAt], sizeof length);
    std::string text = mutator.Json(base::Json::Parse(model.substr(kTextAt, length))).Dump();
    // Chunks must end on a multiple of four bytes, and JSON is padded with spaces: 45 bytes become
    // 48.
    text.resize((text.size() + 3) / 4 * 4, ' ');
    std::string bytes = model.substr(0, kTextAt) + text + model.substr(kTextAt + length);
    // Both lengths have to follow the new text; with the old ones a loader could stop at the frame
    // and never reach the changed description.
    for (const auto& [at, size] : {std::pair{kTotalAt, bytes.size()}, {kLengthAt, text.size()}}) {
        const auto word = static_cast<std::uint32_t>(size);
        std::memcpy(&bytes[at], &word, sizeof word);
    }
    return bytes;
}

void Mutate(Mutator& mutator, OpenBundle::File& file) {
    // About half the rounds change values inside a structure and the rest damage raw bytes. Import
    // settings take precedence, so a model that has them gets its description changed only as raw
    // bytes. A file with no known structure is damaged raw in either case.
    const bool structured = mutator.Below(2) == 0;
    if (structured && !file.import.IsNull()) {
        file.import = mutator.Json(file.import);
    } else if (structured && file.path.ends_with(".glb")) {
        file.bytes = WithMutatedDescription(mutator, file.bytes);
    } else if (structured && file.path.ends_with(".shader")) {
        // Only the part before the separator is damaged. Without a separator find gives npos, min
        // turns that into the file's size, and the whole file counts as that part.
        const std::size_t code = std::min(file.bytes.find("\n---"), file.bytes.size());
        file.bytes = mutator.File(file.bytes.substr(0, code)) + file.bytes.substr(code);
    } else {
        file.bytes = mutator.File(file.bytes);
    }
}

/// The sample's package with one file damaged at a time, behind the archive's checksums. Whatever still loads is run
/// and drawn. The last line printed before a crash names the file.
class MutatedContent : public PictureTest, public testing::WithParamInterface<Kind> {
protected:
    MutatedContent() : PictureTest(64, 36) {
        const std::filesystem::path package = RIVOD_PACKAGE;
        Open(base::ReadFile(package / "builtin").value());
        const auto manifest = Bundle::Open(package / "Android/Android")->Load<Manifest>("AssetBundleManifest");
        for (const std::string& name : manifest->AllBundles()) Open(base::ReadFile(package / "Android" / name).value());
        // The Clips kind spawns its user from this bundle's "Figure", so there is a model for the
        // clips to move. The bundle also adds a model and a clip to the files under test.
        Open(
            WriteZip({{kBundleIndex, R"({"name": "figure"})"}, {"Figure.glb", FigureModel().Bytes()}, {"Wave.clip", R"({
            "wrap": "Loop", "length": 0.2, "events": [{"time": 0.1, "method": "Hit", "argument": 1}], "tracks": [
            {"property": "position", "interpolation": "Smooth", "keys": [[0, [0, 0, 0]], [0.2, [1, 0, 0]]]},
            {"path": "Bone0", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.1, [0, 100, 0]]]},
            {"path": "Hand", "property": "active", "interpolation": "Step", "keys": [[0, 1], [0.1, 0]]}]})"}}));
        m_canvas = MakeCanvas();
        Spawn(
            R"({"position": [0, 2, -8], "components": [{"type": "Camera"}, {"type": "AudioListener"}, {"type": "Light"}]})");
        // Comes last, so errors during the setup still reach the console. The destructor turns it
        // on again, as the switch outlives this fixture.
        base::SetLogToConsole(false);
    }

    ~MutatedContent() override { base::SetLogToConsole(true); }

    void Open(const std::string& archive) { m_files[Bundle::FromMemory(archive)->Name()] = ReadZip(archive); }

    /// Whether it loaded.
    bool RunMutant(const FileMap& files, const std::string& path, Mutator& mutator) {
        const auto bundle = std::make_shared<OpenBundle>(files, false);
        // The path comes from the same map that the bundle was made from, so the search finds it.
        Mutate(mutator, *std::ranges::find(bundle->Files(), path, &OpenBundle::File::path));
        Service<BundleShelf>().Add(bundle);
        Scene scene;
        Handle<SceneObject> user;
        if (path.ends_with(kSceneExtension)) {
            // Loading additively keeps the fixture's camera, light and canvas, which the picture
            // needs.
            scene = LoadScene(path, SceneLoadMode::Additive);
        } else {
            // An exception here counts as a refusal: the handle stays empty and the round goes on.
            // The "$" becomes bundle and path, such as "figure:Wave.clip".
            base::Guarded([&] { user = Spawn(base::Replace(GetParam().user, "$", bundle->Name() + ":" + path)); });
            // An interface object is drawn only below a canvas.
            if (user && user->GetComponent<RectTransform>()) user->GetTransform()->SetParent(m_canvas, false);
        }
        const bool loaded = user || scene.IsValid();
        if (loaded) {
            Frames(3, 0.1);
            Shoot();
        }
        // Whatever uses the assets goes before the bundle that owns them, and the frames after it
        // let delayed destruction finish before the next round. Both calls are made for every
        // kind, so one of them gets an empty handle or scene.
        Destroy(user);
        Scenes::Unload(scene);
        bundle->Unload(true);
        Frames();
        return loaded;
    }

    std::map<std::string, FileMap> m_files;
    Handle<RectTransform> m_canvas;
};

// The number is the rounds for each file, not for the whole kind. Scenes need no user because they
// are loaded by path. The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    , MutatedContent,
    testing::Values(
        Kind{"Templates", ".template", 6, R"({"template": "$"})"}, Kind{"Scenes", ".scene", 6, ""},
        Kind{"Models", ".glb", 4, R"({"template": "$"})"},
        Kind{"Pictures", ".png", 3,
             R"({"rect": {}, "components": [{"type": "Image", "sprite": "$", "imageType": "Sliced"}]})"},
        Kind{"Materials", ".material", 12,
             R"({"components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "$"}]})"},
        Kind{"Shaders", ".shader", 6,
             R"({"components": [{"type": "MeshRenderer", "mesh": "Cube", "material": {"shader": "$"}}]})"},
        Kind{"Clips", ".clip", 60,
             R"({"template": "figure:Figure", "components": [{"type": "Animation", "clips": ["$"], "clip": "$"}]})"},
        Kind{"Animators", ".animator", 20, R"({"components": [{"type": "Animator", "graph": "$"}]})"},
        Kind{"Sounds", ".wav", 4, R"({"components": [{"type": "AudioSource", "clip": "$"}]})"},
        Kind{"NavMeshes", ".navmesh", 30, R"({"components": [{"type": "NavSurface", "mesh": "$"}],
                                              "children": [{"components": [{"type": "NavAgent"}]}]})"}),
    [](const auto& info) { return info.param.name; });

TEST_P(MutatedContent, CrashesNothing) {
    int loaded = 0, refused = 0;
    for (const auto& [bundle, files] : m_files) {
        for (const auto& [path, bytes] : files) {
            if (!path.ends_with(GetParam().extension)) continue;
            // Printed before the first round to stderr, which is not fully buffered, so the line
            // survives a crash.
            std::fprintf(stderr, "%s:%s\n", bundle.c_str(), path.c_str());
            // One mutator serves all rounds of a file and moves on between them. It is made from
            // the file's own name, so adding another file does not change its mutants.
            Mutator mutator(bundle + path);
            for (int round = 0; round < Mutator::Rounds(GetParam().rounds); ++round) {
                ++(RunMutant(files, path, mutator) ? loaded : refused);
            }
        }
    }
    std::fprintf(stderr, "%d mutants ran, %d were refused\n", loaded, refused);
    // Both counts matter: if nothing loaded, no damage got further than the loaders, and if
    // nothing was refused, the damage hardly touched what they check.
    EXPECT_GT(loaded, 0) << "no mutant got past its loader: " << m_log.Errors().back();
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace rivod::test
