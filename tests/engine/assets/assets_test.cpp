/*
 * Packs small source trees into bundles, opens them again from memory, disk or a local HTTP
 * server, and checks what comes out. The tree kTown and the component Signpost are shared by
 * several tests: the bundle town holds a scene that uses a template of props, and that template
 * uses a text of words.en. Loading and cloning are judged by where the fields of a Signpost lead
 * and by what its event does to its height. Bad sources make packing throw base::Error, while a
 * bundle that cannot be opened gives an empty result.
 */
#include "engine/assets/manifest.h"
#include "engine/assets/scene_loading.h"
#include "engine/assets/text_asset.h"
#include "engine/assets/zip.h"
#include "engine/platform/web_request.h"
#include "support/call_overrun.h"
#include "support/captured_log.h"
#include "support/content.h"
#include "support/engine_test.h"
#include "support/http_server.h"
#include "support/temp_folder.h"

namespace rivod::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Holds several kinds of reference side by side: a shared asset, a part of its own object, an
// object outside it, and an event whose listener is named in the JSON.
class Signpost : public Component {
public:
    // The strings are the keys that a source may use for this component. Raise has to be listed as
    // a method, since the template names it as the listener of touched.
    static void Describe(Fields<Signpost>& fields) {
        fields.Add("words", &Signpost::words).Add("post", &Signpost::post).Add("spare", &Signpost::spare);
        fields.Add("height", &Signpost::height).Add("touched", &Signpost::touched).Method("Raise", &Signpost::Raise);
    }

    void Raise(float by) { height += by; }

    // Changes nothing by itself: after one second it fires touched, and the listener from the
    // template calls Raise(2). A height that grew by 2 therefore proves that the listener was
    // loaded and leads to the right object.
    Routine Grow() {
        co_await Seconds{1};
        touched.Invoke();
    }

    std::shared_ptr<TextAsset> words;
    // Leads into the sign's own tree, so a clone must point to its own child and not to that of
    // the original.
    Handle<Transform> post;
    // Leads to the root of a template in a bundle, not to an instance of it.
    Handle<SceneObject> spare;
    float height = 1;
    Event<> touched;
};
// Sources write the short type "Sign", while error messages give the full name "Test.Sign".
RIVOD_COMPONENT(Signpost, "Test.Sign");

// The reference "words:welcome" finds bundles/words.en/Welcome.txt, so it leaves out the variant
// "en" and ignores case. The scene changes its instance of the template in two ways that the tests
// look for: Post gets scale 3, and height becomes 5 instead of the default 1.
const FileMap kTown{
    {"builtin/project.json", R"({"layers": {"Props": 9}})"},
    {"bundles/words.en/Welcome.txt", "Welcome"},
    {"bundles/props/Sign.template", R"({
        "components": [{"type": "Sign", "words": "words:welcome", "post": "Post",
                        "touched": [{"target": ".", "method": "Raise", "argument": 2}]}],
        "children": [{"name": "Post", "position": [0, 1, 0]}]})"},
    {"bundles/town/Town.scene", R"({"objects": [{"name": "Square", "layer": "Props", "children": [
        {"name": "Tall", "template": "props:Sign", "overrides": {"Post": {"scale": 3}},
         "components": [{"type": "Sign", "height": 5, "spare": "props:Sign"}]}]}]})"},
};

using AssetsTest = test::EngineTest;

TEST_F(AssetsTest, APackedSceneArrivesOverHttpLoadsWithItsReferencesAndItsObjectsClone) {
    const test::TempFolder served;
    WriteFiles(served.Path(), PackedContent(kTown).Package("iOS"));
    const test::HttpServer server(served.Path());
    // The paths fetched below from the platform's folder are stored under the same relative path,
    // so the folder is made first.
    std::filesystem::create_directory(m_dataFolder / "iOS");
    const auto fetch = [&](const std::string& path) {
        const auto download = WebRequest::Download(server.Url() + path, m_dataFolder / path);
        EXPECT_TRUE(RunUntil([&] { return download->IsDone(); }));
        EXPECT_EQ(download->Error(), "");
        return m_dataFolder / path;
    };
    ASSERT_TRUE(Bundle::Open(fetch("builtin")));
    const auto manifest = base::Require(Bundle::Open(fetch("iOS/iOS"))).Load<Manifest>("AssetBundleManifest");
    EXPECT_THAT(manifest->DirectDependencies("town"), ElementsAre("props"));
    // town names only props itself; words.en is added because props depends on it.
    EXPECT_THAT(manifest->AllDependencies("town"), ElementsAre("props", "words.en"));
    EXPECT_THAT(manifest->AllBundlesWithVariant(), ElementsAre("words.en"));
    for (const std::string& name : manifest->AllBundles()) {
        // The request is dropped at the end of each round, yet the scene and its references are
        // found by name later: an opened bundle stays open without its handle.
        const auto request = Bundle::OpenAsync(fetch("iOS/" + name));
        ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
        EXPECT_EQ(request->Result()->HoldsScenes(), name == "town");
    }

    const auto old = SceneObject::Create("Old");
    const auto load = LoadSceneAsync("Town");
    // Holds the finished load back. Until activation is allowed, the old scene must stay whole and
    // nothing of the new one may be found, however many frames pass.
    load->AllowActivation(false);
    Frames(5);
    EXPECT_TRUE(old);
    EXPECT_FALSE(SceneObject::Find("Square"));
    load->AllowActivation(true);
    Frames();
    EXPECT_FALSE(old);
    EXPECT_EQ(Scenes::Active().Name(), "Town");

    const auto tall = SceneObject::Find("/Square/Tall")->GetComponent<Signpost>();
    const auto copy = Instantiate(tall);
    EXPECT_EQ(copy->words->Text(), "Welcome");
    EXPECT_TRUE(copy->post->Parent() == copy->GetTransform());
    EXPECT_EQ(copy->post->LocalScale(), Vector3(3, 3, 3));
    // The layer is set on Square alone, and 9 is the number project.json gives to Props. Post lies
    // two levels deeper and comes from a template, so the layer must have been handed down.
    EXPECT_EQ(copy->post->Object()->Layer(), 9);
    // The template keeps the default height 1; the 5 belongs to the instance in the scene.
    EXPECT_EQ(copy->spare->GetComponent<Signpost>()->height, 1);
    copy->StartRoutine(copy->Grow());
    RunFor(1.1);
    // 5 from the scene plus 2 from Raise. The original stays at 5, which shows that the target "."
    // of the cloned event is the clone.
    EXPECT_EQ(copy->height, 7);
    EXPECT_EQ(tall->height, 5);

    const auto fromTemplate = Instantiate(copy->spare)->GetComponent<Signpost>();
    fromTemplate->StartRoutine(fromTemplate->Grow());
    RunFor(1.1);
    // Here the start is the template's own 1, so 1 + 2 = 3.
    EXPECT_EQ(fromTemplate->height, 3);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(AssetsTest, PackingTwiceGivesTheSameBytesAndAChangeTouchesOneBundle) {
    const FileMap first = PackedContent(kTown).ServerFolder("Android");
    EXPECT_TRUE(PackedContent(kTown).ServerFolder("Android") == first);

    FileMap sources = kTown;
    sources["bundles/words.en/Welcome.txt"] = "Hello";
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : PackedContent(sources).ServerFolder("Android")) {
        if (first.at(name) != bytes) changed.push_back(name);
    }
    // props refers to the text and town to props, yet both keep their bytes: a bundle does not
    // change with the content of those it depends on. The names come in the order of the map,
    // where the capital of Android sorts first.
    EXPECT_THAT(changed, ElementsAre("Android", "files.md5", "files.txt", "words.en"));
}

TEST_F(AssetsTest, BadSourcesFailThePackingWithFileAndPlace) {
    // Each source is packed as the template A of bundle x, and the text beside it must occur in
    // the message. ":A" has no bundle name and means x itself, which makes the template its own
    // child. The last source nests 100,000 arrays and must end in an error like the others, not in
    // an exhausted stack.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         "x/A.template: A/B: there is no component Nope"},
        {R"({"components": [{"type": "Sign", "hight": 1}]})", "A: Test.Sign: hight: there is no such field"},
        {R"({"components": [{"type": "Sign", "post": "Gone"}]})", "post: \"Gone\" leads to nothing"},
        {R"({"components": [{"type": "Sign", "words": "y:z"}]})", "\"y:z\" leads to a bundle that is not there"},
        {R"({"children": [{"template": ":A"}]})", "A.template contains itself"},
        {R"({"layer": "Nope"})", "there is no layer"},
        {R"({"colour": 1})", "there is no key colour"},
        {"[1]", "x/A.template"},
        {std::string(100'000, '['), "x/A.template"},
    };
    const int before = Entity::LiveCount();
    for (const auto& [text, message] : cases) {
        const FileMap sources{{"bundles/x/A.template", text}};
        // The constructor does the packing. The braces matter: PackedContent(sources); would
        // declare a new variable called sources and pack nothing.
        EXPECT_THAT([&] { PackedContent{sources}; }, testing::ThrowsMessage<base::Error>(HasSubstr(message)));
    }
    // A packing that throws halfway must leave no entity behind.
    EXPECT_EQ(Entity::LiveCount(), before);
}

TEST_F(AssetsTest, JsonFilesMustParseAndConfigurationTablesMustHaveTheirShape) {
    // A table is an object of columns: it needs id, each column must be a list, and its length
    // must equal that of id. An empty file counts as malformed JSON too.
    const std::pair<FileMap, std::string> cases[] = {
        {{{"bundles/lua_config_ui/UIPanelConfig.json", "{\"id\": [1, 2],\n \"layer\": [\"a\" \"b\"]}"}},
         "lua_config_ui/UIPanelConfig.json: malformed JSON at line 2, column"},
        {{{"bundles/lua_config_client/client.json", ""}}, "lua_config_client/client.json: malformed JSON"},
        {{{"bundles/notes/Notes.json", "{\"a\": }"}}, "notes/Notes.json: malformed JSON at line 1"},
        {{{"bundles/lua_config_ui/Audio.json", R"({"content": [1]})"}},
         "lua_config_ui/Audio.json: a table needs an id"},
        {{{"bundles/lua_config_ui/Audio.json", R"({"id": [1, 2], "volume": 5})"}}, "the column volume is no list"},
        {{{"bundles/lua_config_ui/Audio.json", R"({"id": [1, 2], "volume": [5]})"}},
         "the column volume has 1 entries, but id has 2"},
    };
    for (const auto& [sources, message] : cases) {
        EXPECT_THAT([&] { PackedContent{sources}; }, testing::ThrowsMessage<base::Error>(HasSubstr(message)));
    }

    // A list of records is no table, and a JSON file outside the configuration bundles needs no id.
    const FileMap fine{{"bundles/lua_config_ui/Emoji.json", R"([{"Key": "[smile]", "X": 0}])"},
                       {"bundles/lua_config_ui/Audio.json", R"({"id": [], "volume": []})"},
                       {"bundles/notes/Notes.json", R"({"a": 1})"}};
    // The two tables share lua_config_ui, so three files make two bundles. A table without rows is
    // valid, as 0 entries match 0 ids.
    EXPECT_EQ(PackedContent(fine).Bundles().size(), 2);
}

TEST_F(AssetsTest, DamagedBundlesAndBombsGiveNone) {
    const std::string good = PackedContent(kTown).Bundles().at("words.en");
    // Tries every proper prefix, from the empty string to all but the last byte, and then the
    // whole archive with one byte changed. XOR with a value other than 0 changes the byte for
    // certain.
    for (std::size_t i = 0; i < good.size(); ++i) {
        EXPECT_FALSE(Bundle::FromMemory(good.substr(0, i)));
        std::string damaged = good;
        damaged[i] ^= 0x55;
        // Some bytes of an archive mean nothing; but what is read must be what was written.
        const auto bundle = Bundle::FromMemory(damaged);
        if (!bundle) continue;
        for (const auto& text : bundle->LoadAll()) EXPECT_EQ(static_cast<TextAsset&>(*text).Text(), "Welcome");
    }
    // 80 << 20 is 80 MiB of zeros, which pack into a small archive. The bundle must be refused for
    // the size of its content, not for that of the archive.
    EXPECT_FALSE(
        Bundle::FromMemory(WriteZip({{"bundle.json", R"({"name": "b"})"}, {"zeros", std::string(80 << 20, 0)}})));
    EXPECT_TRUE(m_log.Contains("unreasonable size"));
    EXPECT_FALSE(Bundle::Open("no such file"));
    EXPECT_FALSE(LoadScene("Nowhere").IsValid());
    EXPECT_TRUE(m_log.Contains("Nowhere"));
}

TEST_F(AssetsTest, LoadsOfManyFilesEndAtTheCallsDeadline) {
    FileMap files{{"bundle.json", R"({"name": "many"})"}};
    for (int i = 0; i < 100; ++i) files[base::Format("Text{0}.txt", i)] = "words";
    const std::string zip = WriteZip(files);
    const auto bundle = Bundle::FromMemory(zip);
    ASSERT_TRUE(bundle);
    {
        // For as long as this object lives, the current call counts as past its deadline. LoadAll
        // then throws, and opening a bundle gives none, but looking up an absent name and
        // unloading still work.
        const test::CallOverrun overrun;
        try {
            bundle->LoadAll();
            ADD_FAILURE() << "loaded";
        } catch (const base::Error& error) {
            EXPECT_STREQ(error.what(), test::CallOverrun::kMessage);
        }
        EXPECT_FALSE(bundle->LoadAsset("Absent"));
        bundle->Unload(true);
        EXPECT_FALSE(Bundle::FromMemory(zip));
    }
    // With the overrun over, the same bytes load in full: the 100 texts, without bundle.json.
    EXPECT_EQ(Bundle::FromMemory(zip)->LoadAll().size(), 100u);
}

TEST_F(AssetsTest, UnloadingDestroysOrSparesAssetsAndPendingRequestsSurvive) {
    for (const bool destroyAssets : {false, true}) {
        auto bundles = test::OpenContent(kTown);
        // Names are found without regard to case and with or without their extension, and both
        // spellings give the same asset. Asking for the wrong type gives none.
        const auto sign = bundles["props"]->Load<Template>("SIGN");
        EXPECT_EQ(bundles["props"]->Load<Template>("sign.template"), sign);
        EXPECT_FALSE(bundles["props"]->Load<TextAsset>("Sign"));
        // Still pending when the bundle is unloaded. It must finish with a living root even in the
        // round where Unload destroys the assets already loaded.
        const auto request = bundles["props"]->LoadAssetAsync("Sign");
        bundles["props"]->Unload(destroyAssets);
        EXPECT_EQ(!sign->Root(), destroyAssets);
        Frames();
        ASSERT_TRUE(request->IsDone());
        EXPECT_TRUE(RootOf(request->Result()));
    }
}

TEST_F(AssetsTest, OnlyAssetsThatNothingHoldsAreUnused) {
    auto bundles = test::OpenContent(kTown);
    const auto root = RootOf(bundles["props"]->LoadAsset("Sign"));
    // Neither the handle root nor this weak pointer keeps its asset alive, so both can tell when
    // it is gone.
    const std::weak_ptr<Asset> words = bundles["words.en"]->LoadAsset("Welcome");
    const auto instance = Instantiate(root);
    UnloadUnusedAssets();
    Frames(4);
    // The instance made from the template is what still counts as a use of it.
    EXPECT_TRUE(root);

    Destroy(instance);
    // Lets the destruction take effect before the next sweep looks for assets in use.
    Frames();
    UnloadUnusedAssets();
    Frames(4);
    EXPECT_FALSE(root);
    EXPECT_TRUE(words.expired());
}

TEST(BundleAcrossRuntimes, TheEndOfTheRuntimeStopsAWorkersUnpackingAtItsNextEntry) {
    const test::TempFolder folder;
    FileMap files{{"bundle.json", R"({"name": "many"})"}};
    for (int i = 0; i < 20000; ++i) files["entry" + std::to_string(i) + ".txt"] = std::string(1024, 'e');
    base::WriteFileAtomically(folder / "many.zip", WriteZip(files));
    // Declared outside the block so that it outlives the runtime and still catches what is logged
    // while that ends.
    const test::CapturedLog log;
    {
        const Runtime runtime;
        // Only the runtime's poller of bundles holds the request, until the runtime ends: the worker is then told that
        // the load was dropped, and its end waits for one entry rather than twenty thousand.
        Bundle::OpenAsync(folder / "many.zip");
    }
    EXPECT_TRUE(log.Contains("is no bundle: the load was dropped"));
}

}  // namespace
}  // namespace rivod::engine
