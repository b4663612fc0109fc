/*
 * Checks the local bundle store: the parsing of its file list, the digests that vouch for the list
 * and for single bundles, the places downloads are written to, and the reading of the client
 * configuration. The store tests write small files through LocalStore, let it read files.txt, and
 * then ask it for sizes, states or targets. That order matters, since the store answers from the
 * list it has read. Malformed input takes up much of the space, because a list or a configuration
 * may arrive damaged.
 */
#include "base/files.h"
#include "base/md5.h"
#include "base/strings.h"
#include "engine/assets/manifest.h"
#include "resources/client.h"
#include "resources/store/bundle_sources.h"
#include "resources/store/client_json.h"
#include "resources/store/local_store.h"
#include "resources/store/store_paths.h"
#include "support/engine_test.h"

namespace rivod {
namespace {

using StoreTest = test::EngineTest;
using enum DPathABFileState;

TEST(FileListTest, TakesWhatEachLineHas) {
    // A line is name, size and digest. A missing or unreadable size does not cost the line its
    // digest, a line with four fields is ignored as a whole, and of two lines for one name the
    // later one wins.
    const FileList list("a|1|aa\r\nb|2\r\n\nc|big|cc\nd\ne|5|ee|more\nf|6|old\nf|3000000000|new");
    EXPECT_EQ(list.Size("a"), 1);
    EXPECT_EQ(*list.MD5("a"), "aa");
    EXPECT_EQ(list.Size("b"), 2);
    EXPECT_EQ(list.MD5("b"), nullptr);
    EXPECT_EQ(list.Size("c"), std::nullopt);
    EXPECT_EQ(*list.MD5("c"), "cc");
    EXPECT_FALSE(list.Size("d") || list.Size("e"));
    // Over the signed 32-bit maximum of 2147483647, so sizes need a wider type.
    EXPECT_EQ(list.Size("f"), 3'000'000'000);
    EXPECT_EQ(*list.MD5("f"), "new");
    // A size that no file has makes the list corrupt; the first such line is named.
    EXPECT_EQ(list.ImpossibleLine(), "c|big|cc");
    // The largest size accepted is 68719476736, which is 2 to the power of 36; one more is
    // impossible. The list also covers negative, overflowing, empty and exponent forms. Lines b
    // and c are both wrong, and b is named, without its carriage return.
    for (const char* size : {"-1", "68719476737", "9223372036854775807", "9223372036854775808", "", "1e3"}) {
        EXPECT_EQ(FileList(base::Format("a|1|aa\nb|{0}|bb\r\nc|{0}", size)).ImpossibleLine(),
                  base::Format("b|{0}|bb", size));
    }
    // The limit itself passes, and lines with one or four fields are not judged at all.
    EXPECT_EQ(FileList("a|0|aa\nb|68719476736\nc|x|y|z\nd").ImpossibleLine(), "");
}

TEST_F(StoreTest, TheListMatchesOnlyItsLowerCaseDigest) {
    LocalStore::SaveBytesToFile("files.txt", "a|1");
    const std::string digest = base::Md5Hex("a|1");
    // What follows the digest, such as a blank or a further line, is ignored, but upper case or an
    // empty file is no match.
    const std::pair<std::string, bool> cases[] = {
        {digest + " \r\nmore", true}, {base::ToUpper(digest), false}, {"", false}};
    for (const auto& [text, matches] : cases) {
        LocalStore::SaveBytesToFile("files.md5", text);
        EXPECT_EQ(LocalStore::ReadFileTxtMD5AndCheck(), matches) << text;
    }
}

TEST_F(StoreTest, AVerifiedFileIsBelievedWithoutReadingIt) {
    LocalStore& files = LocalStore::Current();
    LocalStore::SaveBytesToFile("files.txt", "dir/a|4|" + base::Md5Hex("good"));
    files.ReadFileTxt();
    // For a listed name the list's size 4 replaces the caller's limit of 100; an unlisted one
    // keeps the limit and has no digest to compare.
    const auto listed = files.DownloadChecks("dir/a", 100);
    EXPECT_EQ(listed.largestBody, 4);
    EXPECT_EQ(listed.md5, base::Md5Hex("good"));
    const auto unlisted = files.DownloadChecks("unlisted", 100);
    EXPECT_EQ(unlisted.largestBody, 100);
    EXPECT_EQ(unlisted.md5, "");
    LocalStore::RecordDownloadedBundle("dir/a", 4, base::Md5Hex("good"));

    // The content changes after the record was made. With true the recorded digest is believed and
    // the file counts as the same; with false the bytes are read and the difference shows.
    LocalStore::SaveBytesToFile("dir/a", "rotten");
    files.ReadFileTxtVerify();
    EXPECT_EQ(files.CheckDPathABFileState("dir/a", true), ExistAndMD5Same);
    EXPECT_EQ(files.CheckDPathABFileState("dir/a", false), ExistAndMD5Diff);
}

TEST_F(StoreTest, ADownloadGoesToItsPlaceAndWhatAKillLeftOfOneIsRemoved) {
    LocalStore& files = LocalStore::Current();
    // The list names a bundle that really ends in .part, so the ending alone must not decide what
    // RemoveDrafts deletes.
    LocalStore::SaveBytesToFile("files.txt", "kept.part|1|x\nlua|1|y");
    files.ReadFileTxt();
    EXPECT_EQ(LocalStore::DownloadTarget("maps/town"), store::StoreFile("maps/town"));
    EXPECT_TRUE(std::filesystem::is_directory(store::StoreFile("maps")));
    // The platform's own file is downloaded under a name with New added, so it does not overwrite
    // the one in use.
    EXPECT_EQ(LocalStore::DownloadTarget(store::PlatformName()), store::StoreFile(store::PlatformName() + "New"));
    EXPECT_THROW(LocalStore::DownloadTarget("../escaped"), base::Error);

    for (const char* name : {"lua.part", "maps/town.part", "maps/.1-2.tmp", "kept.part", "lua"}) {
        LocalStore::SaveBytesToFile(name, "");
    }
    files.RemoveDrafts();
    for (const char* name : {"lua.part", "maps/town.part", "maps/.1-2.tmp"}) {
        EXPECT_FALSE(std::filesystem::exists(store::StoreFile(name))) << name;
    }
    EXPECT_TRUE(exists(store::StoreFile("kept.part")) && exists(store::StoreFile("lua")));
}

TEST_F(StoreTest, APatchSumsInSixtyFourBitsAndLeavesOutNamesThatEscape) {
    LocalStore::SaveBytesToFile("files.txt", "a|2000000000\nb/c|2000000000");
    LocalStore::Current().ReadFileTxt();
    BundleSources sources;
    sources.SetDataLoadMode(DataLoadModeEnum::SPathABMode);
    sources.SetClientVersionType(ClientVersionNewType::ServerNew_SPath);
    // Three names are refused: one starts at the root, one steps up inside its path, one does so
    // with a backslash. The bundle without a listed size stays in the patch, adds 0 bytes and is
    // logged, so the sum is 2000000000 + 2000000000.
    const Patch patch = sources.CheckPatchABFileDiff(
        engine::Manifest({{"a", "1"}, {"b/c", "2"}, {"sizeless", "3"}, {"/a", "4"}, {"b/../c", "5"}, {"..\\a", "6"}}),
        false);
    EXPECT_THAT(patch.bundles, testing::ElementsAre("a", "b/c", "sizeless"));
    EXPECT_EQ(patch.bytes, 4'000'000'000);
    EXPECT_EQ(m_log.Count("is refused"), 3);
    EXPECT_TRUE(m_log.Contains("m_ABNameAndSizeList Dic Error:[sizeless] can't find"));
}

TEST_F(StoreTest, TheVersionDataIsTheFourthRow) {
    // Row 3 is read from each column. The url there is a number and not a text, so it stays empty,
    // and columns that are absent keep their defaults.
    const auto config = store::ParseClientConfigFile(
        R"({"id": [0, 1, 2, 3, 4], "version": ["a", "b", "c", "1.2.3", "e"], "urls": [0, 0, 0, 5, 0], "sdkid": [0, 0, 0, "9", 0]})");
    EXPECT_EQ(config.value().ToString(), "ver[1.2.3],url[],tdappid[],sdkid[9],gameid[],LoadingGroupID[1],LogoID[0]");
    // In turn: no text, broken JSON, too few rows, a version column shorter than the ids, and an
    // sdkid that is no number.
    for (const char* bad : {"", "{", R"({"id": [0, 1, 2]})", R"({"id": [0, 1, 2, 3], "version": []})",
                            R"({"id": [0, 1, 2, 3], "sdkid": [0, 0, 0, "x"]})"}) {
        EXPECT_FALSE(store::ParseClientConfigFile(bad)) << bad;
    }
}

TEST_F(StoreTest, AnUnreadableClientJsonIsLoggedWithItsPlaceAndTheFileServerThatStays) {
    engine::CurrentSettings().raw = base::Json::Parse(R"({"file_server_url": "http://127.0.0.1:7999/"})");
    EXPECT_EQ(Client::FileServerUrl(), "http://127.0.0.1:7999/");
    const std::pair<std::string, std::string> cases[] = {
        {"{\"id\": [0, 1, 2, 3],\n \"urls\": [\"\" \"\"]}", "malformed JSON at line 2, column"},
        {R"({"id": [0, 1, 2]})", "it has no row 3"},
    };
    for (const auto& [text, reason] : cases) {
        EXPECT_FALSE(store::ParseClientConfigFile(text, "client.json of the bundle lua_config_client"));
        EXPECT_TRUE(m_log.Contains("client.json of the bundle lua_config_client could not be read: " + reason)) << text;
    }
    EXPECT_EQ(m_log.Count("The file server stays http://127.0.0.1:7999/"), 2);
}

}  // namespace
}  // namespace rivod
