/*
 * Checks what scripts may do with files and addresses. Four functions take a name or URL from a
 * script and either return it in resolved form or throw: for access, folder removal, content and
 * requests. The first test calls most of them directly, the next goes through the host functions
 * that scripts call and then looks at the disk, and the last two cover requests, including
 * redirects from a local server. The fixture lays out the folders and changes the working folder,
 * which belongs to the whole process, so it also puts it back.
 */
#include <httplib.h>
#include <unistd.h>

#include "base/files.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/platform/web_request.h"
#include "framework/helpers/util.h"
#include "framework/storage/file_cache_manager.h"
#include "framework/storage/script_files.h"
#include "support/engine_test.h"

namespace rivod {
namespace {

namespace fs = std::filesystem;
using base::Error;
using Use = base::FileRule::Use;
using HostFramework::Util;

/// A data folder with a store and the client's own files, a package beside it, and decoys outside both. The working
/// folder is one of the test's own, so that a name that wrongly starts there finds only decoys.
class ScriptFilesTest : public test::EngineTest {
protected:
    ScriptFilesTest() : m_data(m_dataFolder / "data"), m_package(m_dataFolder / "package") {
        engine::CurrentSettings().dataFolder = m_data;
        engine::CurrentSettings().packageFolder = m_package;
        for (const char* name : {"rivod/assets/Android/client.json", "rivod/assets/Android/files.txt",
                                 "rivod/lua/Main.lua", "rivod.log", "preferences.json", "push_log.txt"}) {
            // One content for every file lets a single comparison tell later whether any of them
            // changed.
            base::WriteFileAtomically(m_data / name, "kept");
        }
        base::WriteFileAtomically(m_data / "cache/own.txt", "own");
        base::WriteFileAtomically(m_package / "Android/shaders", "packed");
        base::WriteFileAtomically(m_dataFolder / "decoy.txt", "decoy");
        fs::create_directories(m_dataFolder / "work");
        // The old folder has to be remembered before the change, and the new one must exist by
        // then, since changing to a missing folder throws.
        m_workingFolder = fs::current_path();
        fs::current_path(m_dataFolder / "work");
    }

    // Without this, later tests in the same process would start in this test's folder.
    ~ScriptFilesTest() override { fs::current_path(m_workingFolder); }

    /// Whether every kept file still holds what it held.
    bool KeptFilesStand() const {
        // The same names as in the constructor; a file added to only one of the two lists is
        // either not checked or reported as changed.
        for (const char* name : {"rivod/assets/Android/client.json", "rivod/assets/Android/files.txt",
                                 "rivod/lua/Main.lua", "rivod.log", "preferences.json", "push_log.txt"}) {
            // A missing file reads as an empty result, which also differs from the text, so
            // deletion is caught as well as change.
            if (base::ReadFile(m_data / name) != "kept") return false;
        }
        return base::ReadFile(m_dataFolder / "decoy.txt") == "decoy";
    }

    const fs::path m_data, m_package;
    fs::path m_workingFolder;
};

TEST_F(ScriptFilesTest, TheStoreAndTheClientsOwnFilesAreOnlyRead) {
    struct Case {
        std::string name;
        Use use;
        std::optional<std::string> resolved;  // below the data folder; none when refused
    };
    const std::string data = m_data.string() + "/";
    // Names are resolved before they are judged, so "cache/../rivod/lua/Main.lua" counts as part
    // of the store. Folders are compared by whole segments: "rivodx/a" is allowed although it
    // begins with the same letters as "rivod". A file need not exist to be accepted for writing,
    // as "cache//new.txt" shows. In the name with a zero byte, the length 33 is 13 characters, the
    // zero and 19 more; without it the string would end at the zero and test nothing.
    const Case cases[] = {
        {data + "rivod/assets/Android/client.json", Use::Read, "rivod/assets/Android/client.json"},
        {data + "rivod/assets/Android/client.json", Use::Write, std::nullopt},
        {data + "rivod/assets/Android/new.bundle", Use::Write, std::nullopt},
        {data + "rivod", Use::Write, std::nullopt},
        {data + "rivod/", Use::Write, std::nullopt},
        {data + "rivod/assets/", Use::Write, std::nullopt},
        {data + "cache/../rivod/lua/Main.lua", Use::Write, std::nullopt},
        {data + "/rivod/./lua/Main.lua", Use::Write, std::nullopt},
        {data + "rivod.log", Use::Write, std::nullopt},
        {data + "preferences.json", Use::Write, std::nullopt},
        {data + "push_log.txt", Use::Write, std::nullopt},
        {data + "push_log.1.txt", Use::Write, std::nullopt},
        {data + "qv.tmp", Use::Write, std::nullopt},
        {data + "rivod.log", Use::Read, "rivod.log"},
        {data + "cache/own.txt", Use::Write, "cache/own.txt"},
        {data + "cache//new.txt", Use::Write, "cache/new.txt"},
        {data + "rivodx/a", Use::Write, "rivodx/a"},
        {data, Use::Read, std::nullopt},
        {data + "../decoy.txt", Use::Read, std::nullopt},
        {data + "cache/../../decoy.txt", Use::Read, std::nullopt},
        {m_dataFolder / "decoy.txt", Use::Read, std::nullopt},
        {data + std::string("cache/own.txt\0/../../../decoy.txt", 33), Use::Read, std::nullopt},
        // Relative names, which is also what a script's number turns into, name no file at all.
        {"424242", Use::Write, std::nullopt},
        {"cache/own.txt", Use::Read, std::nullopt},
        {"../decoy.txt", Use::Read, std::nullopt},
        {"", Use::Read, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name + (test.use == Use::Read ? " read" : " write"));
        if (test.resolved) {
            EXPECT_EQ(RequireScriptAccess(test.name, test.use), m_data / *test.resolved);
        } else {
            EXPECT_THROW(RequireScriptAccess(test.name, test.use), Error);
        }
    }

    // Three ways to hit the store: a folder in it or the store itself, the data folder that holds
    // it under two spellings, and the folder above that.
    for (const char* folder : {"rivod", "rivod/assets/", ".", "cache/..", "cache/../.."}) {
        EXPECT_THROW(RequireScriptFolderRemoval(m_data / folder), Error) << folder;
    }
    // The result comes back without its trailing slash.
    EXPECT_EQ(RequireScriptFolderRemoval(m_data / "cache/"), m_data / "cache");
    // Bundles and file URLs may also be read from the package, never written there.
    EXPECT_EQ(RequireScriptContent(m_package / "Android/shaders"), m_package / "Android/shaders");
    EXPECT_THROW(RequireScriptAccess(m_package / "Android/shaders", Use::Write), Error);
    EXPECT_THROW(RequireScriptContent(m_package / "../decoy.txt"), Error);
    // A relative name is refused even though the package holds a file at just that place.
    EXPECT_THROW(RequireScriptContent("Android/shaders"), Error);
}

TEST_F(ScriptFilesTest, TheHostFunctionsThatScriptsCallLeaveTheStoreAlone) {
    const FileCacheManager& cache = FileCacheManager::Instance();
    // Ends in a slash, so names can be appended to it directly.
    const std::string store = Util::DataPath();
    std::int64_t size = 0;
    // Folder, name and extension are joined before the check: "client" with ".json.new" stands for
    // client.json.new. The two path getters are refused inside the store as writing is, and the
    // checks below make sure that they left no file behind.
    const std::function<void()> refused[] = {
        [&] { cache.WriteContent(store + "assets/Android/client.json", R"({"FileServerUrl": "http://elsewhere/"})"); },
        [&] { cache.GetFilePath("rivod/lua", "Injected"); },
        [&] { cache.GetFilePathWithExt("rivod/assets/Android", "client", ".json.new"); },
        [&] { cache.DeleteFile("rivod/assets/Android", "files"); },
        [&] { cache.DeleteFolder("rivod"); },
        [&] { cache.DeleteFolder("rivod/assets/Android"); },
        [&] { cache.WriteContent(m_data / "rivod.log", "forged"); },
        [&] { Util::GetFileText("../decoy.txt"); },
        [&] { Util::GetFileText("rivod/lua/Main.lua"); },
        [&] { cache.WriteContent("424242", "forged"); },
    };
    for (std::size_t i = 0; i < std::size(refused); ++i) EXPECT_THROW(refused[i](), Error) << i;
    // A throw alone does not prove that nothing was written first, so the disk is compared as
    // well.
    EXPECT_TRUE(KeptFilesStand());
    EXPECT_FALSE(fs::exists(m_data / "rivod/lua/Injected.txt"));
    EXPECT_FALSE(fs::exists(m_data / "rivod/assets/Android/client.json.new"));

    // A relative name would have landed in the working folder.
    EXPECT_FALSE(fs::exists(m_dataFolder / "work/424242"));

    // Reading stays open.
    EXPECT_EQ(cache.GetContent(store + "assets/Android/client.json"), "kept");
    EXPECT_EQ(Util::GetFileText(store + "lua/Main.lua"), "kept");
    EXPECT_EQ(Util::md5file(store + "lua/Main.lua", size), Util::md5("kept"));
}

TEST_F(ScriptFilesTest, ScriptsRequestHttpAndTheirOwnLocalFilesOnly) {
    const std::string data = m_data.string(), package = m_package.string();
    // The single form that all the accepted spellings of this file below must come out as.
    const std::string own = engine::WebRequest::FileUrl(m_data / "cache/own.txt");
    // A web address passes through unchanged, even the case of its scheme. A file address is taken
    // apart and built again from the resolved path, so "localhost", the query and the fragment
    // disappear and %6f becomes o. Escapes are decoded before the folders are resolved: "%2e%2e"
    // climbs like ".." and is refused when it leaves the data folder. Any other host or scheme is
    // refused, and so is a leading space.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"http://127.0.0.1:1/a?b=c", "http://127.0.0.1:1/a?b=c"},
        {"HTTPS://example.com/a", "HTTPS://example.com/a"},
        {Util::GetRelativePath() + "lua/Main.lua", engine::WebRequest::FileUrl(m_data / "rivod/lua/Main.lua")},
        {"file://" + data + "/cache/own.txt", own},
        {"FILE://" + data + "/cache/own.txt", own},
        {"file://localhost" + data + "/cache/own.txt", own},
        {"file://" + data + "/cache/%6fwn.txt?v=1#top", own},
        {"file://" + package + "/Android/shaders", engine::WebRequest::FileUrl(m_package / "Android/shaders")},
        {"file://" + data + "/../decoy.txt", std::nullopt},
        {"file://" + data + "/%2e%2e/decoy.txt", std::nullopt},
        // An escaped slash makes no folder: ".." takes away the whole segment.
        {"file://" + data + "/cache/%2e%2e%2f%2e%2e/../x", engine::WebRequest::FileUrl(m_data / "cache/x")},
        {"file://" + data + "/cache/own.txt%00/../../../decoy.txt", std::nullopt},
        {"file://" + m_dataFolder.Path().string() + "/decoy.txt", std::nullopt},
        {"file://elsewhere" + data + "/cache/own.txt", std::nullopt},
        {"file:cache/own.txt", std::nullopt},
        {"jar:file://" + package + "!/assets/Android/shaders", std::nullopt},
        {"ftp://127.0.0.1:1/a", std::nullopt},
        {"gopher://127.0.0.1:1/", std::nullopt},
        {"dict://127.0.0.1:1/d:word", std::nullopt},
        {"scp://127.0.0.1:1/a", std::nullopt},
        {" file://" + data + "/cache/own.txt", std::nullopt},
        {data + "/cache/own.txt", std::nullopt},
        {"424242", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, checked] : cases) {
        SCOPED_TRACE(url);
        if (checked) {
            EXPECT_EQ(RequireScriptUrl(url), *checked);
        } else {
            EXPECT_THROW(RequireScriptUrl(url), Error);
        }
    }
    // The checked address must also be one that the request can load, not just one that compares
    // equal.
    const auto request = engine::WebRequest::Get(RequireScriptUrl(Util::GetRelativePath() + "lua/Main.lua"));
    request->Finish();
    EXPECT_EQ(request->Body(), "kept");
}

TEST_F(ScriptFilesTest, ARedirectKeepsARequestOnHttp) {
    httplib::Server server;
    const std::string decoy = engine::WebRequest::FileUrl(m_dataFolder / "decoy.txt");
    // The body differs from the text in the decoy file, so the result tells which of the two was
    // read.
    server.Get("/decoy", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("served", "text/plain");
    });
    server.Get("/to/(.*)", [&](const httplib::Request& request, httplib::Response& response) {
        const std::string target = request.matches[1];
        response.set_redirect(target == "http" ? "/decoy" : target == "file" ? decoy : target + "://127.0.0.1:1/");
    });
    // One request for each connection, so that no idle connection holds up the stop at the end.
    server.set_keep_alive_max_count(1);
    // The system picks a free port, and binding before the thread starts makes the number known to
    // the cases below.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    const std::pair<const char*, bool> cases[] = {{"http", true},    {"file", false}, {"ftp", false},
                                                  {"gopher", false}, {"dict", false}, {"scp", false}};
    for (const auto& [target, followed] : cases) {
        SCOPED_TRACE(target);
        const auto request =
            engine::WebRequest::Get(RequireScriptUrl(base::Format("http://127.0.0.1:{0}/to/{1}", port, target)));
        ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
        EXPECT_EQ(request->Error().empty(), followed) << request->Error();
        EXPECT_EQ(request->Body() == "served", followed);
        EXPECT_THAT(request->Body(), testing::Not(testing::HasSubstr("decoy")));
    }
    // The serving thread stays in its listening call until the stop, so joining first would wait
    // forever.
    server.stop();
    serving.join();
}

}  // namespace
}  // namespace rivod
