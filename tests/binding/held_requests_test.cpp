// Scripts that start requests to hosts that never answer, one after another, as a hostile file server would write
// them: each such request holds a connection, and the resolution of a name its own descriptors too.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/files.h"
#include "engine/platform/request_quota.h"
#include "framework/facade/facade.h"
#include "resources/download/download_manager.h"
#include "support/binding_test.h"
#include "support/game_test.h"
#include "support/open_descriptors.h"

namespace rivod::binding {
namespace {

namespace fs = std::filesystem;

class HeldRequestsTest : public test::GameTest {
protected:
    HeldRequestsTest() {
        engine::CurrentSettings().dataFolder = m_dataFolder / "data";
        base::WriteFileAtomically(m_dataFolder / "data/note.txt", "note");
        engine::Port<ScriptBindings>::Wire(std::make_unique<test::AllBindings>());
        m_content->scripts["Main"] = "function Main() end";
        StartGame();
        AppFacade::Instance().AddManager<HostFramework::DownloadManager>(HostFramework::ManagerName::DownloadManager);
        // It takes connections on every loopback address and never answers.
        sockaddr_in address{.sin_family = AF_INET};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(m_listener, 1024);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        SetGlobal("port", ntohs(address.sin_port));
        SetGlobal("most", engine::ScriptRequests::kMost);
        SetGlobal("note", "file://" + (m_dataFolder / "data/note.txt").string());
        Lua(R"(
            WebRequest = HostEngine.WebRequest
            function address(i, path) return ("http://127.0.%d.%d:%d/%s"):format(math.floor(i / 250), i % 250 + 2, port, path or "") end
            -- Starts with `start` until it is refused, keeping all; gives what it kept and the refusal.
            function fill(start)
                local kept = {}
                for i = 1, 1000 do
                    local ok, value = pcall(start, i)
                    if not ok then return kept, value end
                    kept[i] = value or true
                end
                return kept, nil
            end)");
    }
    ~HeldRequestsTest() override { close(m_listener); }

    /// The most descriptors that the process held above `before` while frames ran for a while.
    int MostHeldAbove(int before) {
        int most = 0;
        for (int frame = 0; frame < 40; ++frame) {
            Frames(1);
            usleep(10000);
            most = std::max(most, test::OpenDescriptors() - before);
        }
        return most;
    }

    int m_listener = socket(AF_INET, SOCK_STREAM, 0);
};

TEST_F(HeldRequestsTest, EveryRoadThatConnectsStopsAtTheQuota) {
    const char* const roads[] = {
        "function(i) return WebRequest.Get(address(i)) end",
        "function(i) return WebRequest.Post(address(i), {a = 1}) end",
        "function(i) return WebRequest.Get(('http://n%d.invalid:%d/'):format(i, port)) end",
        ("function(i) return HostFramework.LuaHelper.GetDownloadManager():HttpDownload(address(i), 'f', "
         "function() end, 1) end"),
        "function(i) FTPTool.UploadStr(address(i):gsub('^http', 'ftp') .. 'f', 'text') end",
    };
    for (const char* road : roads) {
        SCOPED_TRACE(road);
        const int before = test::OpenDescriptors();
        Lua(std::string("road = ") + road + R"(
            held, reason = fill(road)
            assert(#held == most and reason and reason:find("too many requests", 1, true), #held .. ", " .. tostring(reason)))");
        // A connection each, or a resolution's pair of descriptors and then a connection.
        EXPECT_LE(MostHeldAbove(before), 3 * engine::ScriptRequests::kMost);
        // Downloads and uploads go on until they fail, over many seconds: the next road starts with a new quota.
        Lua("held = nil collectgarbage()");
        engine::Service<engine::ScriptRequests>() = {};
    }
}

TEST_F(HeldRequestsTest, EndedAndDroppedRequestsGiveTheirPlaceBack) {
    Lua(R"(
        held = fill(function(i) return WebRequest.Get(address(i)) end)
        assert(#held == most)
        held[1]:Abort()
        held[1] = WebRequest.Get(note)
        local ok, reason = pcall(WebRequest.Get, note)
        assert(not ok and reason:find("too many requests", 1, true), reason))");
    ASSERT_TRUE(RunUntil([] { return Eval("held[1].isDone").AsBoolean() == true; }));
    Lua(R"(
        assert(held[1].text == "note")
        held[1] = WebRequest.Get(note)
        held = nil
        collectgarbage()
        assert(#fill(function(i) return WebRequest.Post(address(i), {}) end) == most))");
}

/// An FTP fetch ends inside its call, so it never holds a place once the script runs again; it still needs one free.
TEST_F(HeldRequestsTest, AFetchThatEndsInsideItsCallStillNeedsAPlace) {
    Lua(R"(
        held = fill(function(i) return WebRequest.Get(address(i)) end)
        assert(#held == most)
        local ok, reason = pcall(FTPTool.Download, address(1):gsub('^http', 'ftp') .. 'f')
        assert(not ok and reason:find("too many requests", 1, true), tostring(reason)))");
}

}  // namespace
}  // namespace rivod::binding
