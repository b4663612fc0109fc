/*
 * Builds a small glTF figure with FigureModel, whose JSON and binary data can be altered before
 * they are turned into bytes, and checks what the model loader makes of it. Intact figures are
 * spawned from packed content and inspected, while altered ones must be refused with a base::Error
 * that names the fault. Single files go straight to LoadModel; a model with its buffer and picture
 * in separate files goes through the packer, which finds them by their paths in the bundle.
 */
#include "engine/animation/model/model.h"

#include "engine/animation/animation.h"
#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "support/content.h"
#include "support/engine_test.h"
#include "support/figure_model.h"
#include "support/near.h"
#include "support/temp_folder.h"

#include "base/files.h"

namespace rivod::engine {
namespace {

using base::Json;
using test::FigureModel;
using test::Near;

class ModelTest : public test::EngineTest {
protected:
    // There are no references to resolve here, so the bytes must contain the whole model. Errors
    // pass through to the caller, which the refusal tests rely on.
    static std::vector<std::shared_ptr<Asset>> Load(std::string_view bytes) {
        return LoadModel({"Figure", bytes, Json(), NoReferences()});
    }
};

TEST_F(ModelTest, BecomesALeftHandedTemplateWhoseClipsBendTheSkin) {
    const auto bundles = test::OpenContent({{"bundles/art/Figure.glb", FigureModel().Bytes()}});
    const auto figure = test::Spawn(R"({"template": "art:Figure", "position": [10, 0, 0]})");
    // The figure stands at x = 10 and the hand at 9. Loading mirrors the file's x axis, since glTF
    // is right-handed and the engine left-handed.
    EXPECT_THAT(figure->GetTransform()->Find("Hand")->Position(), Near({9, 1, 0.5f}));

    const auto body = figure->GetComponentInChildren<SkinnedMeshRenderer>();
    EXPECT_EQ(body->SharedMaterial()->MainColor(), Color(1, 0.1f, 0.1f));
    const Mesh& mesh = *body->GetMesh();
    const auto corner = [&](int i) { return mesh.Vertices()[mesh.Indices()[i]].position; };
    // Mirroring an axis turns triangles inside out unless their corner order is reversed too. The
    // product is positive when the first triangle's normal points to the same side of x = 0 as its
    // first corner.
    EXPECT_GT(Vector3::Cross(corner(1) - corner(0), corner(2) - corner(0)).x * corner(0).x, 0) << "it faces outwards";

    const auto animation = figure->GetComponent<Animation>();
    EXPECT_TRUE(animation->IsPlaying("Walk"));
    EXPECT_EQ(animation->State("Walk")->wrapMode, WrapMode::Loop);
    animation->Sample();
    EXPECT_GT(body->Bones()[1]->Position().x, 10.05f) << "a sway to the file's -x";
    // Sampling poses the bones directly, and the bounds are read with no frame in between, so they
    // must follow the current pose.
    animation->GetClip("Attack")->Sample(figure, 0.5f);
    EXPECT_THAT(body->WorldBounds().Max(), Near({10.3f, 1.2f, 0.9f}));
    // A clip inside a model is addressed as the model's name, a hash sign and the clip's name.
    EXPECT_TRUE(bundles.at("art")->LoadAsset("Figure#Attack"));
}

TEST_F(ModelTest, CorruptFilesAreRefusedAndLeaveNothingBehind) {
    // Captures by copy, because the returned function runs long after this one has ended.
    const auto set = [](const char* list, int index, const char* key, const char* value) {
        return [=](FigureModel& model) { model.Entry(list, index).Set(key, Json::Parse(value)); };
    };
    // Replaces as many bytes as it writes, so lengths and offsets in the JSON stay valid and the
    // value itself is the one thing wrong.
    const auto overwrite = [](FigureModel::Accessor accessor, const std::string& bytes) {
        return [=](FigureModel& model) { model.data.replace(model.OffsetOf(accessor), bytes.size(), bytes); };
    };
    // Pairs a part of the expected message with the damage that causes it. The bytes ff 7f are
    // 32767 in little-endian order, past the last vertex, and four bytes of ff make a float that
    // is not a number. 4000000000 does not fit a signed 32-bit integer, so range checks need a
    // wider type. 1e300 is finite as a double but not as a float.
    const std::pair<const char*, std::function<void(FigureModel&)>> cases[] = {
        {"vertex index", overwrite(FigureModel::kIndices, "\xff\x7f")},
        {"joint 2", overwrite(FigureModel::kJoints, "\x02")},
        {"finite", overwrite(FigureModel::kPositions, "\xff\xff\xff\xff")},
        {"outside its buffer view", set("accessors", 0, "count", "2000000000")},
        {"outside its buffer view", set("accessors", 0, "byteOffset", "4000000000")},
        {"outside its buffer", set("bufferViews", 0, "byteLength", "4000000000")},
        {"wrong type", set("accessors", 0, "type", R"("MAT4")")},
        {"lacks joints", set("accessors", 3, "count", "5")},
        {"differ in number", set("accessors", 6, "count", "5")},
        {"twice", set("nodes", 3, "children", "[2]")},
        {"nodes[0].mesh is 4, which is out of range: there are 1 entries", set("nodes", 0, "mesh", "4")},
        {"skins[0].joints is 99, which is out of range", set("skins", 0, "joints", "[2, 99]")},
        {"materials[0].pbrMetallicRoughness.baseColorTexture.index is 3",
         set("materials", 0, "pbrMetallicRoughness", R"({"baseColorTexture": {"index": 3}})")},
        {"requires the extension KHR_draco_mesh_compression, which is not supported",
         [](FigureModel& model) {
             // The message names just the second extension, so the unlit one counts as supported.
             model.json.Set("extensionsRequired",
                            Json::Parse(R"(["KHR_materials_unlit", "KHR_draco_mesh_compression"])"));
         }},
        {"requires the extensions KHR_mesh_quantization and EXT_meshopt_compression, which are not supported",
         [](FigureModel& model) {
             // The unsupported names are listed in file order, the repeated one once and the
             // supported one not at all.
             model.json.Set("extensionsRequired",
                            Json::Parse(R"(["KHR_mesh_quantization", "KHR_materials_unlit", "EXT_meshopt_compression",
                                            "KHR_mesh_quantization"])"));
         }},
        {"finite", set("nodes", 1, "scale", "[1e300, 1, 1]")},
        {"outside its buffer", [](FigureModel& model) {
             model.json.Find("bufferViews")
                 ->AsArray()
                 .push_back(Json::Parse(R"({"buffer": 0, "byteOffset": 900000000, "byteLength": 64})"));
             // View 13 is the one appended above, which holds as long as the figure has thirteen
             // views of its own. Adding a view to FigureModel means changing this number.
             model.json.Set("images", Json::Parse(R"([{"bufferView": 13, "mimeType": "image/png"}])"));
             model.json.Set("textures", Json::Parse(R"([{"source": 0}])"));
         }}};
    // Counted before the loop and compared after it: a load that fails halfway must destroy the
    // entities it had already created.
    const int entities = Entity::LiveCount();
    for (const auto& [message, corrupt] : cases) {
        // A fresh figure for each case keeps the damage from adding up.
        FigureModel model;
        corrupt(model);
        EXPECT_THAT([&] { Load(model.Bytes()); }, testing::ThrowsMessage<base::Error>(testing::HasSubstr(message)));
    }
    EXPECT_EQ(Entity::LiveCount(), entities);
}

TEST_F(ModelTest, AFileOfAnotherVersionOfTheFormatIsRefusedByItsVersion) {
    // The first version kept its lists as objects keyed by name, and need not have said which version it was.
    const std::string firstVersion = R"({"scene": "main", "scenes": {"main": {"nodes": ["box"]}},
        "nodes": {"box": {"meshes": ["boxMesh"]}}, "meshes": {"boxMesh": {"primitives": []}},
        "techniques": {}, "programs": {}, "shaders": {}})";
    // The same old layout, this time stating its version. The refusal must come before the lists
    // are parsed, or a complaint about objects in place of arrays would hide the real reason.
    Json labelled = Json::Parse(firstVersion);
    labelled.Set("asset", Json::Parse(R"({"version": "1.0"})"));
    std::string firstBinary = FigureModel().Bytes();
    // A binary file starts with four bytes of magic, then the version as a little-endian integer,
    // so byte 4 is its lowest byte. The header alone has to decide the refusal.
    firstBinary[4] = 1;
    std::string thirdBinary = FigureModel().Bytes();
    thirdBinary[4] = 3;
    FigureModel later;
    later.json.Set("asset", Json::Parse(R"({"version": "3.0"})"));
    // A version from the binary header is a whole number, so 3 is reported as "3", while the
    // string "3.0" from the asset object is quoted as it stands. Version 1 reads "1.0" in each
    // form.
    const std::pair<std::string, std::string> cases[] = {
        {firstVersion, "it is a glTF 1.0 file, and only glTF 2.0 is read"},
        {labelled.Dump(), "it is a glTF 1.0 file"},
        {firstBinary, "it is a glTF 1.0 file"},
        {thirdBinary, "it is a glTF 3 file"},
        {later.Bytes(), "it is a glTF 3.0 file"},
    };
    for (const auto& refused : cases) {
        EXPECT_THAT([&] { Load(refused.first); },
                    testing::ThrowsMessage<base::Error>(testing::HasSubstr(refused.second)));
    }
    // One that names its version 2 and has lost its asset object is still told so by the parser.
    FigureModel unlabelled;
    // The object is a sequence of name and value pairs, so the member is found by its first half.
    unlabelled.json.AsObject().erase(
        std::ranges::find(unlabelled.json.AsObject(), "asset", [](const auto& member) { return member.first; }));
    EXPECT_THAT([&] { Load(unlabelled.Bytes()); }, testing::ThrowsMessage<base::Error>(testing::HasSubstr("asset")));
}

TEST_F(ModelTest, AGltfFileWithItsBufferAndPictureBesideItPacksWithThemInside) {
    FigureModel model;
    Texture2D picture(2, 2);
    for (int i = 0; i < 4; ++i) picture.SetPixel(i % 2, i / 2, Color32{0, 200, 0, 255});
    // The address is percent-encoded: %20 stands for the space in "Figure Data.bin", the name
    // under which the file is stored below.
    model.json.Set("buffers",
                   Json::Array{Json::Object{{"byteLength", model.data.size()}, {"uri", "Figure%20Data.bin"}}});
    model.json.Set("images", Json::Parse(R"([{"uri": "skins/Green.png"}])"));
    model.json.Set("textures", Json::Parse(R"([{"source": 0}])"));
    model.Entry("materials", 0).Set("pbrMetallicRoughness", Json::Parse(R"({"baseColorTexture": {"index": 0}})"));
    // Holds copies of the JSON and the data, so later changes to `model` do not reach it.
    const FileMap sources{{"bundles/art/Figure/Figure.gltf", model.json.Dump()},
                          {"bundles/art/Figure/Figure Data.bin", model.data},
                          {"bundles/art/Figure/skins/Green.png", picture.EncodePng()}};

    const auto bundles = test::OpenContent(sources);
    const auto figure = test::Spawn(R"({"template": "art:Figure"})");
    const auto body = figure->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(body);
    // The self-contained figure serves as the yardstick: equal vertex counts show that the
    // separate buffer was read in full.
    const auto glb = Load(FigureModel().Bytes());
    const auto mesh =
        std::ranges::find_if(glb, [](const auto& asset) { return bool(std::dynamic_pointer_cast<Mesh>(asset)); });
    ASSERT_NE(mesh, glb.end());
    EXPECT_EQ(body->GetMesh()->Vertices().size(), std::static_pointer_cast<Mesh>(*mesh)->Vertices().size());
    const auto texture = std::dynamic_pointer_cast<Texture2D>(body->SharedMaterial()->MainTexture());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Pixel(0, 0), (Color32{0, 200, 0, 255}));

    // The message quotes the address as the model writes it, still encoded, whereas the file is
    // looked up by its decoded name.
    const std::pair<std::string, std::string> missing[] = {
        {"bundles/art/Figure/Figure Data.bin", R"(its buffer "Figure%20Data.bin" is missing)"},
        {"bundles/art/Figure/skins/Green.png", R"(its image "skins/Green.png" is missing)"},
    };
    for (const auto& [gone, message] : missing) {
        // Starts from the full set again, so exactly one file is absent in each round.
        FileMap lacking = sources;
        lacking.erase(gone);
        EXPECT_THAT([&] { PackedContent{lacking}; },
                    testing::ThrowsMessage<base::Error>(testing::HasSubstr("art/Figure/Figure.gltf: " + message)));
    }
    // A file outside the bundle's folder is not taken, even where the packer has it.
    FileMap outside = sources;
    // From bundles/art/Figure this leads to bundles/x/Data.bin. That file is supplied below, so
    // the refusal is due to where it lies and not to its absence.
    model.json.Set("buffers",
                   Json::Array{Json::Object{{"byteLength", model.data.size()}, {"uri", "../../x/Data.bin"}}});
    outside["bundles/art/Figure/Figure.gltf"] = model.json.Dump();
    outside["bundles/x/Data.bin"] = model.data;
    EXPECT_THROW(PackedContent{outside}, base::Error);
}

TEST_F(ModelTest, NeverReadsAnotherFile) {
    const test::TempFolder folder;
    FigureModel model;
    // The file exists and has the right length, so a loader that opened it would succeed. Both an
    // absolute and a relative path must be turned down.
    base::WriteFileAtomically(folder / "data.bin", model.data);
    for (const auto& path : {folder / "data.bin", std::filesystem::relative(folder / "data.bin")}) {
        model.json.Set("buffers", Json::Array{Json::Object{{"byteLength", model.data.size()}, {"uri", path.native()}}});
        EXPECT_THROW(Load(model.json.Dump()), base::Error);
    }
}

TEST_F(ModelTest, RandomDamageIsRefusedOrHarmless) {
    const std::string sound = FigureModel().Bytes();
    // A fixed seed makes the same damage come up in every run, so a failure can be repeated.
    Random random(1);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::string bytes = sound;
        for (int i = 0; i < 40; ++i) {
            // Digits stay digits, so that most files get past the parser.
            char& byte = bytes[random.Range(0, static_cast<int>(bytes.size()))];
            if (std::isdigit(static_cast<unsigned char>(byte)) && i % 2)
                byte = static_cast<char>(random.Range('0', '9' + 1));
        }
        // Every tenth round also cuts the file short, at times to nothing, since the range starts
        // at 0 and excludes its upper end.
        if (round % 10 == 0) bytes.resize(random.Range(0, static_cast<int>(bytes.size())));
        try {
            const auto assets = Load(bytes);
            // A damaged file that is accepted must still survive being instantiated, a frame and
            // destruction. An exception other than base::Error fails the test.
            const auto figure = Instantiate(RootOf(assets.front()));
            Frames();
            DestroyImmediate(figure);
        } catch (const base::Error&) {
            ++refused;
        }
    }
    // Thirty of the 300 rounds cut the file, so more than 30 refusals means other damage is caught
    // as well. Fewer than 300 means some files did reach the instantiation.
    EXPECT_THAT(refused, testing::AllOf(testing::Gt(30), testing::Lt(300)));
}

}  // namespace
}  // namespace rivod::engine
