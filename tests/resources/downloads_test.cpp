/*
 * Runs the download and FTP code against local servers that serve temporary folders. The HTTP
 * tests wire a recording ResourceInterface into the engine's port and step frames until a routine
 * or a wait has ended. The FTP tests put the login into the current settings before a transfer
 * starts, and set the server's certificate before the transfers that are meant to arrive. Outcomes
 * are read from the requests a server saw, the files in its folder and the log, whose counts
 * include the earlier steps of the same test.
 */
#include "engine/core/port.h"
#include "resources/download/download_manager.h"
#include "resources/download/ftp_tool.h"
#include "resources/download/http_downloader.h"
#include "resources/ports.h"
#include "serve/report_server.h"
#include "support/certificate.h"
#include "support/engine_test.h"
#include "support/http_server.h"

namespace rivod {
namespace {

using Fault = test::HttpServer::Fault;
using HostFramework::DownloadManager;
using testing::ElementsAre;
using testing::SizeIs;

struct Interface final : ResourceInterface {
    void LoadUIConfig() override {}
    std::optional<UIABConfigClass> GetUIConfig(UIConfigTypeEnum, int) override { return {}; }
    // A balance, not a flag: three downloads that wait make 3, and 0 means that as many waits were
    // ended as begun.
    void SetWaiting(bool on) override { waits += on ? 1 : -1; }
    void AskToRetry(const std::string&, base::Action<bool> onAnswer) override {
        // As the real box does, this drops a question that is open already.
        if (!answer) answer = onAnswer;
    }

    int waits = 0;
    // Empty while no question is open. A test must take the action out before it calls it, or the
    // next question is dropped.
    base::Action<bool> answer;
};

// The order of the members matters: the server is built from the folder's path, so the folder must
// be made first and outlive it.
class Downloads : public test::EngineTest {
protected:
    Downloads() {
        base::WriteFileAtomically(m_files / "good/a.txt", "text");
        // The port takes ownership here; m_interface stays behind as a plain pointer through which
        // the tests read the counters.
        engine::Port<ResourceInterface>::Wire(std::unique_ptr<Interface>(m_interface));
    }

    test::TempFolder m_files;
    test::HttpServer m_server{m_files.Path()};
    Interface* m_interface = new Interface;
    engine::Handle<DownloadManager> m_manager = Make<DownloadManager>();
};

TEST_F(Downloads, EachUrlGetsFiveTriesAndTheOneThatWorksStaysInFront) {
    BrenkGame::Network::HttpDownloader downloader({m_server.Url() + "bad/", m_server.Url() + "good/"});
    // The time that a download waits between tries: what the engine's clock moves in whole frames. While a request
    // is on its way, frames step a millisecond each at the pace of the machine, which load slows.
    const auto seconds = [&](const char* file) {
        const auto routine = m_manager->StartRoutine(downloader.Download(file));
        double waited = 0;
        double last = engine::Time::Realtime();
        EXPECT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::Realtime();
                // The last reading is renewed even when a step is not counted, so that many short
                // steps cannot add up to one that looks like a whole frame.
                if (now - last > kFrame / 2) waited += now - last;
                last = now;
                return !m_manager->IsRoutineRunning(routine);
            },
            60));
        return waited;
    };
    // Five failures below bad/ cost 0 + 1 + 2 + 4 + 8 = 15 seconds; the sixth request, to good/,
    // succeeds and adds no wait.
    EXPECT_NEAR(seconds("a.txt"), 0 + 1 + 2 + 4 + 8, 0.1);
    EXPECT_EQ(downloader.Bytes(), "text");
    const auto tries = m_server.Requests("/bad/");
    EXPECT_THAT(tries, testing::AllOf(SizeIs(5), testing::Each(tries[0])));
    EXPECT_THAT(tries[0], testing::MatchesRegex("/bad/a.txt\\?v=[0-9]{14}"));

    // The second download begins at good/, so it needs one request: 6 + 1 = 7.
    EXPECT_LT(seconds("a.txt"), 1);
    EXPECT_THAT(m_server.Requests(), SizeIs(7));

    // A file that neither url has uses up both rounds: 2 * 15 seconds and 2 * 5 requests, 7 + 10 =
    // 17. The downloader then stands at good/ again, where this download began.
    EXPECT_NEAR(seconds("absent"), 2 * 15, 0.1);
    EXPECT_THAT(m_server.Requests(), SizeIs(17));
    EXPECT_THAT(downloader.Error(), testing::HasSubstr("404"));
    EXPECT_EQ(downloader.CurrentUrl(), m_server.Url() + "good/");
}

TEST_F(Downloads, FailedScriptDownloadsShareThePlayersAnswer) {
    std::vector<std::string> texts;
    const auto download = [&] {
        return m_manager->HttpDownload(
            m_server.Url(), "good/a.txt", [&](std::string text) { texts.push_back(text); }, 1);
    };
    // The failures are counted from the start of the test, hence 3 and later 4. The server is
    // mended before the answer is given, so that a retry succeeds and a refused retry can be told
    // from a failed one.
    const auto answerAfter = [&](int failures, bool retry) {
        ASSERT_TRUE(RunUntil([&] { return m_log.Count("[DownloadManager]") == failures; }));
        m_server.Mend();
        std::exchange(m_interface->answer, nullptr)(retry);
        EXPECT_TRUE(RunUntil([&] { return m_interface->waits == 0; }));
    };
    m_server.Break("/good/a.txt", Fault::InternalError);
    EXPECT_EQ(download(), 1);
    EXPECT_EQ(download(), 2);
    // Closing the callback does not stop the download: it still counts as waiting and still logs
    // its failure, but its text is not delivered, so two texts arrive for three downloads.
    m_manager->CloseCallBack(download());
    EXPECT_EQ(m_interface->waits, 3);
    answerAfter(3, true);
    EXPECT_THAT(texts, ElementsAre("text", "text"));

    m_server.Break("/good/a.txt", Fault::InternalError);
    download();
    answerAfter(4, false);
    EXPECT_THAT(texts, SizeIs(2));
}

/// The sample's report server, in a folder of its own. Anonymous users log in with "secret".
class FtpServer {
public:
    // Port 0 lets the system pick a free port, which is why urls are built from the port the
    // server reports.
    explicit FtpServer(bool requireTls) : m_server(m_folder.Path(), "secret", 0, requireTls) {}

    int Port() const { return m_server.Port(); }
    std::filesystem::path Files() const { return m_server.Files(); }
    std::filesystem::path Certificate() const { return m_server.Certificate(); }
    std::string Url(const std::string& file, const char* host = "127.0.0.1") const {
        return base::Format("ftp://{0}:{1}/{2}", host, m_server.Port(), file);
    }

private:
    test::TempFolder m_folder;
    serve::ReportServer m_server;
};

class Ftp : public test::EngineTest {
protected:
    Ftp() {
        engine::CurrentSettings().raw = base::Json::Parse(R"({"ftp": {"user": "anonymous", "password": "secret"}})");
    }

    // UploadStr may return before the transfer has ended. The wait is for all busy work, so it
    // also covers an upload that was started just before without waiting.
    void Upload(const std::string& url, const std::string& text) {
        FTPTool::UploadStr(url, text);
        ASSERT_TRUE(RunUntil([] { return engine::BusyToken::Count() == 0; }));
    }
};

TEST_F(Ftp, UploadsOverTlsOnlyToATrustedServerOfThatName) {
    const FtpServer server(true);
    Upload(server.Url("untrusted"), "x");
    engine::CurrentSettings().certificates = server.Certificate();
    Upload(server.Url("misnamed", "localhost"), "x");
    EXPECT_EQ(m_log.Count("certificate"), 2);
    // A file url is an error as well. Its target lies in the server's folder, so the check for an
    // empty folder would reveal a write.
    Upload("file://" + (server.Files() / "local").string(), "x");
    EXPECT_THAT(m_log.Errors(), SizeIs(3));
    EXPECT_TRUE(std::filesystem::is_empty(server.Files()));

    Upload(server.Url("empty"), "");
    // Not waited for: the password changes while this upload may be under way, and it must still
    // arrive with the login that held when it was called.
    FTPTool::UploadStr(server.Url("report"), "战报");
    FTPTool::SetUsrPwd("anonymous", "wrong");
    Upload(server.Url("refused"), "x");
    EXPECT_EQ(base::ReadFile(server.Files() / "empty"), "");
    EXPECT_EQ(base::ReadFile(server.Files() / "report"), "战报");
    EXPECT_FALSE(exists(server.Files() / "refused"));
    EXPECT_THAT(m_log.Errors(), SizeIs(4));
}

// No frames are run between a call and its check, so these two functions must finish the transfer
// before they return.
TEST_F(Ftp, TransfersInsideTheCallEndThereAndAlsoGoOverTls) {
    const FtpServer server(true);
    FTPTool::Download(server.Url("untrusted"));
    EXPECT_EQ(m_log.Count("certificate"), 1);
    engine::CurrentSettings().certificates = server.Certificate();
    FTPTool::Upload(server.Url("note"), "hello from afar");
    EXPECT_TRUE(m_log.Contains("226 Transfer complete"));
    FTPTool::Download(server.Url("note"));
    EXPECT_TRUE(m_log.Contains("hello from afar"));
    FTPTool::Download(server.Url("absent"));
    EXPECT_THAT(m_log.Errors(), SizeIs(2));
}

// The second server gets a folder of its own, so that the port is all it shares with the first.
TEST(ReportServer, SaysThatItsPortIsTaken) {
    const FtpServer first(false);
    const test::TempFolder folder;
    EXPECT_THAT([&] { serve::ReportServer(folder.Path(), "secret", first.Port()); },
                testing::ThrowsMessage<base::Error>(testing::HasSubstr("is it taken?")));
}

}  // namespace
}  // namespace rivod
