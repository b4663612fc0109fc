/*
 * Holds the base library to its edge cases: JSON, the ordered map, delegates, file access and the
 * log. The tests feed awkward input and compare exact results, or expect an Error or an empty
 * optional where input has to be refused. Two of them change a container or a handler list while
 * it is being walked. Those that write files do so in a temporary folder of their own.
 */
#include <gmock/gmock.h>

#include "base/delegate.h"
#include "base/files.h"
#include "base/json.h"
#include "base/md5.h"
#include "base/ordered_map.h"
#include "support/captured_log.h"
#include "support/temp_folder.h"

namespace rivod::base {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Json, KeepsOrderAndKindsOfNumber) {
    // The number is 2 to the power of 53 plus 1, which a double cannot hold, so it comes back
    // intact only if whole numbers are kept as integers. In the same way 1.0 must not be written
    // as 1.
    const std::string text = R"({"z":9007199254740993,"a":[1.0,null,true,"中\n"],"e":{}})";
    const Json json = Json::Parse("\xEF\xBB\xBF" + text);
    EXPECT_EQ(json.At("z").AsInt64(), 9007199254740993);
    EXPECT_THROW(json.At("z").AsInt(), Error);
    EXPECT_EQ(json.Dump(), text);
    EXPECT_EQ(Json::Parse(json.Dump(2)), json);
    // One less than 2 to the power of 64 is too large for a signed 64-bit integer, so the number
    // becomes a double.
    EXPECT_TRUE(Json::Parse("18446744073709551615").IsDouble());
    // A repeated key keeps its first place and takes the last value.
    EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":3})").Dump(), R"({"a":3,"b":2})");
}

TEST(Json, MayBeAssignedItsOwnMember) {
    Json json = Json::Parse(R"({"inner":{"text":"long enough to lie on the heap"}})");
    // The source lies inside the value that is being replaced, so it has to be taken out before
    // the old content is released. The long text makes a read of released memory easier to notice.
    json = std::move(*json.Find("inner"));
    json = json.At("text");
    EXPECT_EQ(json.AsString(), "long enough to lie on the heap");
}

TEST(Json, NamesThePlaceOfAFault) {
    EXPECT_THAT([] { Json::Parse("{\n  \"a\": }"); }, ThrowsMessage<Error>(HasSubstr("line 2, column 8")));
    // Depth has a limit, so that deep nesting ends in an Error and not in an exhausted stack.
    EXPECT_THAT([] { Json::Parse(std::string(100'000, '[')); }, ThrowsMessage<Error>(HasSubstr("deeper")));
    for (const char* text : {"", "[1] x", "1e999", "\"\xFF\""}) EXPECT_THROW(Json::Parse(text), Error) << text;
}

TEST(OrderedMap, MayBeChangedWhileWalked) {
    OrderedMap<std::string, std::shared_ptr<int>> map;
    for (const char* key : {"c", "a", "b"}) map.Add(key, std::make_shared<int>(1));
    const std::weak_ptr<int> first = map.At("c");

    std::string seen;
    for (const auto& [key, value] : map) {
        if (key == "c") {
            // Removing "a" and setting it again moves it to the end, so the walk goes c, b, a and
            // meets the new value 2. The removed "c" must live until the walk is over, because key
            // and value still refer to it below.
            map.Remove("c");
            map.Remove("a");
            map.Set("a", std::make_shared<int>(2));
            EXPECT_FALSE(first.expired());
        }
        seen += key + std::to_string(*value);
    }
    EXPECT_EQ(seen, "c1b1a2");
    EXPECT_TRUE(first.expired());
    EXPECT_THAT(decltype(map)(map).Keys(), ElementsAre("b", "a"));
    EXPECT_THROW(map.At("c"), Error);
}

TEST(Delegate, ChangesDuringACallCountFromTheNext) {
    std::string calls;
    Action<> list;
    const Action<> second = [&] { calls += '2'; };
    list += [&] {
        calls += '1';
        // The first call still runs the removed handler and adds "12". The second call adds just
        // "1", and removing a handler that is already gone does nothing.
        list -= second;
    };
    list += second;
    list();
    list();
    EXPECT_EQ(calls, "121");
}

TEST(Files, WritesWholeOrNotAtAll) {
    const test::TempFolder folder;
    WriteFileAtomically(folder / "a/b/file", "old");
    WriteFileAtomically(folder / "a/b/file", "abc");
    EXPECT_EQ(ReadFile(folder / "a/b/file"), "abc");
    EXPECT_EQ(Md5HexOfFile(folder / "a/b/file"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_FALSE(ReadFile(folder / "a"));
    EXPECT_FALSE(Md5HexOfFile(folder / "absent"));

    EXPECT_THROW(WriteFileAtomically(folder / "a/b", "over a folder"), Error);
    // The only entry is the folder b, so the refused write left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "a"), {}), 1);
}

TEST(Files, KeepsNamesInsideTheirRoot) {
    using namespace std::string_view_literals;
    for (const char* root : {"/data/store", "/data/store/"}) {
        EXPECT_EQ(PathInside(root, "a//b/../..c"), "/data/store/a/..c");
        // The first three names lead to the root itself, which is not inside it. "../store2/a"
        // leads to a neighbour whose path begins with the same letters as the root, so comparing
        // prefixes is not enough. The views carry their length, which keeps the zero byte in the
        // last name.
        for (const auto name : {""sv, "."sv, "a/.."sv, "../store2/a"sv, "a/../../b"sv, "/etc"sv, "..\0/a"sv}) {
            EXPECT_THROW(PathInside(root, name), Error) << name;
        }
    }
}

TEST(Files, RuleKeepsTheHostsFilesReadOnly) {
    using Use = FileRule::Use;
    // The folder entry covers itself and what lies below it, but not "store2". The file entry
    // covers just its exact name, so "app.log.old" may be written. Names are resolved before they
    // are compared, however they are spelled.
    const FileRule rule("/data/", {"/data/store/", "/data/app.log"});
    struct Case {
        const char* name;
        bool read, write;
    };
    for (const Case& use : {
             Case{"notes/a.txt", true, true},
             Case{"/data/notes/../a.txt", true, true},
             Case{"store/files.txt", true, false},
             Case{"store", true, false},
             Case{"store/", true, false},
             Case{"store//", true, false},
             Case{"/data/store/.", true, false},
             Case{"notes/../store/./x/../client.json", true, false},
             Case{"app.log", true, false},
             Case{"app.log.old", true, true},
             Case{"store2/a", true, true},
             Case{"../data/store/a", true, false},
             Case{"..", false, false},
             Case{"/etc/hostname", false, false},
             Case{"", false, false},
         }) {
        EXPECT_EQ(rule.Resolve(use.name, Use::Read).has_value(), use.read) << use.name;
        EXPECT_EQ(rule.Resolve(use.name, Use::Write).has_value(), use.write) << use.name;
    }
    EXPECT_EQ(rule.Require("a/../b", Use::Write), "/data/b");
    EXPECT_EQ(rule.Require("a/b/", Use::Write), "/data/a/b");
    EXPECT_THROW(rule.Require("store/files.txt", Use::Write), Error);
    EXPECT_FALSE(FileRule().Resolve("a", Use::Read));
}

TEST(Log, ReachesFileAndListenersFromAnyThread) {
    const test::TempFolder folder;
    const test::CapturedLog log;
    // A listener that logs must neither wait for itself nor call itself without end.
    const LogListener echo([](LogLevel, std::string_view) { Log("echo"); });
    OpenLogFile(folder / "logs/client.log");
    // The thread is joined before the file is read. The braces show that a message without
    // arguments is not taken for a pattern.
    std::jthread([] { LogWarning("{lone} text"); }).join();
    EXPECT_FALSE(Guarded([] { throw Error("failed {0}", 7); }));

    EXPECT_THAT(log.Errors(), ElementsAre("failed 7"));
    EXPECT_THAT(ReadFile(folder / "logs/client.log").value(), HasSubstr("warning {lone} text"));
}

}  // namespace
}  // namespace rivod::base
