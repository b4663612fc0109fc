/*
 * Runs Lua chunks against the bound host functions and checks which paths, URLs and folders they
 * accept from a script. The fixture points the engine's data and package folders at two subfolders
 * of a temporary folder, fills them and their surroundings with small files, starts the game and
 * leaves the folder paths as Lua globals. Both tests build their arguments from those globals. The
 * first expects an error from each listed call and then looks for side effects; the second makes
 * permitted calls and runs frames until the asynchronous ones finish.
 */
#include "base/files.h"
#include "engine/assets/bundle.h"
#include "engine/assets/packer.h"
#include "framework/facade/facade.h"
#include "framework/helpers/util.h"
#include "resources/download/download_manager.h"
#include "support/binding_test.h"
#include "support/game_test.h"

namespace rivod::binding {
namespace {

namespace fs = std::filesystem;

/// What a hostile script tries with the host's functions. The data folder holds a store and files of the scripts'
/// own, the package a bundle and a text; the decoys lie beside both, in the test's own folder.
class ReachTest : public test::GameTest {
protected:
    // Both folders sit one level below the temporary folder, so a single ".." from either leads to
    // the decoys.
    ReachTest() : m_data(m_dataFolder / "data"), m_package(m_dataFolder / "package") {
        engine::CurrentSettings().dataFolder = m_data;
        engine::CurrentSettings().packageFolder = m_package;
        // The folder after "bundles/" becomes the bundle's name: "bundles/own/Note.txt" is fetched
        // below as "own".
        const engine::PackedContent packed({{"bundles/decoy/Note.txt", "decoy"},
                                            {"bundles/own/Note.txt", "own"},
                                            {"bundles/later/Note.txt", "later"},
                                            {"bundles/packaged/Note.txt", "packaged"}});
        const auto bundle = [&](const char* name) { return packed.Bundles().at(name); };
        // The decoys are real, well-formed files. If they were absent, a load of them would fail
        // anyway, and the refusals would prove nothing about where a file lies.
        base::WriteFileAtomically(m_dataFolder / "decoy", bundle("decoy"));
        base::WriteFileAtomically(m_dataFolder / "decoy.txt", "decoy");
        base::WriteFileAtomically(m_dataFolder / "decoy.json", R"({"Login_scene_type": 1})");
        base::WriteFileAtomically(m_data / "cache/own", bundle("own"));
        base::WriteFileAtomically(m_data / "cache/later", bundle("later"));
        base::WriteFileAtomically(m_data / "cache/note.txt", "note");
        // This file lies in the data folder but outside "rivod", so the second test may have its
        // folder emptied.
        base::WriteFileAtomically(m_data / "mine/old.txt", "old");
        // The first test tries to rewrite and delete this file, and the second reads it back, so
        // its text shows whether it was touched.
        base::WriteFileAtomically(m_data / "rivod/assets/Android/client.json", "kept");
        base::WriteFileAtomically(m_package / "Android/packaged", bundle("packaged"));
        base::WriteFileAtomically(m_package / "Android/note.txt", "in the package");

        // The bindings and the Main script are supplied before StartGame.
        engine::Port<ScriptBindings>::Wire(std::make_unique<test::AllBindings>());
        m_content->scripts["Main"] = "function Main() end";
        StartGame();
        AppFacade::Instance().AddManager<HostFramework::DownloadManager>(HostFramework::ManagerName::DownloadManager);
        SetGlobal("data", m_data.string());
        SetGlobal("package", m_package.string());
        SetGlobal("outside", m_dataFolder.Path().string());
        // These names are globals on purpose: each later Lua call is a chunk of its own and would
        // not see locals of this one. The store path is joined to "assets/..." without a slash, so
        // it has to end in one.
        Lua(R"(
            Bundle, WebRequest, Util = HostEngine.Bundle, HostEngine.WebRequest, HostFramework.Util
            LuaHelper = HostFramework.LuaHelper
            store = Util.DataPath)");
    }

    const fs::path m_data, m_package;
};

// Each row holds a label, a function and its arguments from index 3 on. A trailing nil is
// invisible to table.maxn, which would give 2 and pass no argument at all, so those rows set n = 3
// to pass one explicit nil. Rows with a zero byte read as "cache/own" to code that stops at the
// zero, yet resolve to the decoy as a whole path. All rows run before the assert, so one failure
// names every call that was let through. The raw string needs its "lua" delimiter because the
// script itself contains a parenthesis followed by a quote.
TEST_F(ReachTest, NoHostFunctionTakesAScriptOutsideItsFiles) {
    Lua(R"lua(
        local function download(address, file)
            LuaHelper.GetDownloadManager():HttpDownload(address, file, function(text) leaked = text end, 1)
        end
        local refused = {
            {"bundle outside", Bundle.LoadFromFile, outside .. "/decoy"},
            {"bundle by ..", Bundle.LoadFromFile, data .. "/../decoy"},
            {"bundle by a relative ..", Bundle.LoadFromFile, "../decoy"},
            {"bundle behind a zero byte", Bundle.LoadFromFile, data .. "/cache/own\0/../../../decoy"},
            {"bundle by a number", Bundle.LoadFromFile, 424242},
            {"bundle by a table", Bundle.LoadFromFile, {}},
            {"bundle by nil", Bundle.LoadFromFile, nil, n = 3},
            {"bundle on a worker", Bundle.LoadFromFileAsync, outside .. "/decoy"},
            {"file URL outside", WebRequest.Get, "file://" .. outside .. "/decoy.txt"},
            {"file URL by %2e%2e", WebRequest.Get, "file://" .. data .. "/%2e%2e/decoy.txt"},
            {"file URL by %00", WebRequest.Get, "file://" .. data .. "/cache/note.txt%00/../../../decoy.txt"},
            {"FILE URL of localhost", WebRequest.Get, "FILE://localhost" .. outside .. "/decoy.txt"},
            {"ftp", WebRequest.Get, "ftp://127.0.0.1:1/decoy.txt"},
            {"gopher", WebRequest.Get, "gopher://127.0.0.1:1/"},
            {"dict", WebRequest.Get, "dict://127.0.0.1:1/d:decoy"},
            {"scp", WebRequest.Get, "scp://127.0.0.1:1/decoy.txt"},
            {"request by a number", WebRequest.Get, 424242},
            {"request by a table", WebRequest.Get, {}},
            {"request by nil", WebRequest.Get, nil, n = 3},
            {"form post to a file", WebRequest.Post, "file://" .. outside .. "/decoy.txt", {a = 1}},
            {"download of a file outside", download, "file://" .. outside .. "/", "decoy.txt"},
            {"download climbing out", download, "file://" .. data .. "/cache/", "../../decoy.txt"},
            {"text outside", Util.GetFileText, outside .. "/decoy.txt"},
            {"debug file outside", DebugConfig.Load, DebugConfig.Instance, outside .. "/decoy.json"},
            {"store rewritten", FileCacheManager.WriteContent, FileCacheManager.Instance,
             store .. "assets/Android/client.json", '{"FileServerUrl": "http://elsewhere/"}'},
            {"store emptied", Util.CheckAndDeleteAllFilesInDir, store .. "assets/Android"},
            {"data folder emptied", Util.CheckAndDeleteAllFilesInDir, data},
            {"store folder removed", FileCacheManager.DeleteFolder, FileCacheManager.Instance, "rivod"},
        }
        local allowed = {}
        for _, case in ipairs(refused) do
            local ok, result = pcall(case[2], unpack(case, 3, case.n or table.maxn(case)))
            if ok then allowed[#allowed + 1] = case[1] .. " (" .. tostring(result) .. ")" end
        end
        assert(#allowed == 0, "allowed: " .. table.concat(allowed, ", ")))lua");
    // A download could still deliver its text after the call returned, so frames pass before the
    // global set by its callback is checked.
    RunFor(1);
    Lua("assert(leaked == nil, leaked)");
    EXPECT_EQ(base::ReadFile(m_data / "rivod/assets/Android/client.json"), "kept");
    EXPECT_EQ(base::ReadFile(m_dataFolder / "decoy.txt"), "decoy");
    // An error alone does not show that nothing was opened, so the open bundles are searched too,
    // after the worker has had time to finish.
    for (const auto& bundle : engine::Bundle::AllOpen()) EXPECT_NE(bundle->Name(), "decoy");
}

// The counterpart of the refusals: host functions that turned down everything would pass the test
// above but fail here.
TEST_F(ReachTest, ScriptsStillReadTheirFilesTheStoreAndThePackage) {
    Lua(R"(
        assert(Bundle.LoadFromFile(data .. "/cache/own").name == "own")
        assert(Bundle.LoadFromFile(package .. "/Android/packaged").name == "packaged")
        later = Bundle.LoadFromFileAsync(data .. "/cache/later")
        Util.CheckAndDeleteAllFilesInDir(data .. "/mine")
        fromStore = WebRequest.Get(Util.GetRelativePath() .. "assets/Android/client.json")
        fromPackage = WebRequest.Get("file://" .. package .. "/Android/note.txt")
        LuaHelper.GetDownloadManager():HttpDownload("file://" .. data .. "/cache/", "note.txt",
                                                    function(text) fetched = text end, 1))");
    // The results are Lua globals, so this separate chunk can poll them. The assertion ends the
    // test on a timeout, since the checks below read results that would not be there yet.
    ASSERT_TRUE(RunUntil([] {
        return Eval("later.isDone and fromStore.isDone and fromPackage.isDone and fetched ~= nil").AsBoolean() == true;
    }));
    EXPECT_FALSE(fs::exists(m_data / "mine/old.txt"));
    Lua(R"(
        assert(later.bundle.name == "later")
        assert(fromStore.text == "kept" and fromStore.error == nil)
        assert(fromPackage.text == "in the package")
        assert(fetched == "note", fetched))");
}

}  // namespace
}  // namespace rivod::binding
