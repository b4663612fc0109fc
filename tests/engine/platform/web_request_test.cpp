/*
 * Runs web requests against a local server that can be told to misbehave, and checks the body,
 * status, error and files that each one leaves. The fixture serves a temporary folder with one
 * file; a test makes a request, runs frames until it is done and then reads the result. Limits are
 * tried from both sides: caps on size, time-outs, a memory ceiling, a disk quota and the number of
 * requests to one host. Downloads often go into the served folder itself, so counting its entries
 * shows whether a failure left anything behind.
 */
#include "engine/platform/web_request.h"

#include <chrono>

#include "base/md5.h"
#include "base/strings.h"
#include "engine/core/process_memory.h"
#include "engine/platform/settings.h"
#include "support/certificate.h"
#include "support/engine_test.h"
#include "support/http_server.h"
#include "support/temp_folder.h"

namespace rivod {
namespace {

using engine::ProcessMemory;
using engine::WebRequest;
using Fault = test::HttpServer::Fault;

class WebRequestTest : public test::EngineTest {
protected:
    WebRequestTest() { base::WriteFileAtomically(m_folder / "a b.txt", m_content); }

    // Runs frames until the request is done. If that takes too long it records a failure but still
    // returns the request, so the caller's checks run as well.
    std::shared_ptr<WebRequest> Await(std::shared_ptr<WebRequest> request) {
        EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }));
        return request;
    }

    // 300,004 bytes with a zero among the last four, so a body treated as a C string would come
    // out short.
    const std::string m_content = std::string(300'000, 'x') + std::string("\0end", 4);
    test::TempFolder m_folder;
    // Members are built in the order of their declaration: the server needs the folder, and the
    // URL below needs the server's address.
    test::HttpServer m_server{m_folder.Path()};
    const std::string m_url = m_server.Url() + "a%20b.txt";
};

TEST_F(WebRequestTest, GetsHeadsPostsAndFollowsTheDevicesRedirects) {
    engine::CurrentSettings().redirects = {{"127.0.0.1:1", m_server.Address()}};
    const auto get = WebRequest::Get("http://127.0.0.1:1/a%20b.txt");
    int completions = 0;
    // Set after the request has been made: completion comes with a later frame, so it can't be
    // missed.
    get->completed = [&] { ++completions; };
    EXPECT_EQ(engine::BusyToken::Count(), 1);
    EXPECT_EQ(Await(get)->Body(), m_content);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine::BusyToken::Count(), 0);

    const auto head = Await(WebRequest::Head(m_url));
    EXPECT_EQ(head->Status(), 200);
    EXPECT_EQ(head->Body(), "");
    // The server answers with the form it was sent. A space becomes %20 and not a plus, the
    // ampersand inside a value is escaped, and an empty value keeps its equals sign.
    EXPECT_EQ(Await(WebRequest::Post(m_url, {{"a b", "1&2"}, {"名", ""}}))->Body(), "a%20b=1%262&%E5%90%8D=");
}

// An answer with an error status is not a network error, while a body that breaks off or stalls is
// one even with status 200. Status 0 means that no head arrived at all.
TEST_F(WebRequestTest, ABadAnswerIsAnErrorAndLeavesNoFile) {
    engine::CurrentSettings().requestTimeout = 1;
    const std::tuple<Fault, int, bool> cases[] = {
        {Fault::NotFound, 404, false}, {Fault::InternalError, 500, false}, {Fault::CutShort, 200, true},
        {Fault::Stall, 0, true},       {Fault::StallAfterHead, 200, true}, {Fault::Trickle, 200, true}};
    for (const auto& [fault, status, network] : cases) {
        // The fault holds for one request, which is why the same download succeeds after the loop.
        m_server.Break("/a b.txt", fault, 1);
        const auto request = Await(WebRequest::Download(m_url, m_folder / "copy"));
        EXPECT_NE(request->Error(), "");
        EXPECT_EQ(request->Status(), status);
        EXPECT_EQ(request->IsNetworkError(), network);
        // The one entry is the served file, so neither the copy nor a partial download is left.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1);
    }
    EXPECT_EQ(Await(WebRequest::Download(m_url, m_folder / "copy"))->Error(), "");
    EXPECT_EQ(base::ReadFile(m_folder / "copy"), m_content);

    EXPECT_NE(Await(WebRequest::Download(m_url, m_folder / "no/folder"))->Error(), "");
    for (const char* url : {"", "http://", "gopher://127.0.0.1/", "file:///no/such/file"}) {
        EXPECT_NE(Await(WebRequest::Get(url))->Error(), "") << url;
    }
}

TEST_F(WebRequestTest, ABodyPastItsCapFailsWithoutBeingHeld) {
    constexpr std::int64_t kCap = 1 << 20;
    for (const Fault fault : {Fault::Endless, Fault::Bloated}) {
        // Two faulty answers: one for the request with a cap and one for the request without.
        m_server.Break("/a b.txt", fault, 2);
        const auto capped = Await(WebRequest::GetAtMost(m_url, kCap));
        EXPECT_THAT(capped->Error(), testing::HasSubstr("is larger than 1048576 bytes"));
        EXPECT_TRUE(capped->IsNetworkError());
        EXPECT_EQ(capped->Body(), "");
        EXPECT_LE(capped->ReceivedBytes(), kCap);
        // Without a cap of its own a request still has one.
        const auto uncapped = Await(WebRequest::Get(m_url));
        EXPECT_THAT(uncapped->Error(), testing::HasSubstr("is larger than"));
        EXPECT_LE(uncapped->ReceivedBytes(), WebRequest::kLargestBody);
    }
    const std::int64_t size = std::ssize(m_content);
    // The cap is inclusive: 300,003 refuses this body and 300,004 lets it through.
    EXPECT_NE(Await(WebRequest::GetAtMost(m_url, size - 1))->Error(), "");
    EXPECT_EQ(Await(WebRequest::GetAtMost(m_url, size))->Body(), m_content);
}

TEST_F(WebRequestTest, AScriptsBodyIsAdmittedOnlyWhileItFitsUnderTheMemoryCeiling) {
    // Room to start a request, and not for its body of 300 KB.
    ProcessMemory::GiveBack();
    ProcessMemory::SetCeiling(ProcessMemory::Estimate() + 150'000);
    std::shared_ptr<WebRequest> scripts;
    {
        // Marks what is requested during its lifetime as a script's. It ends with this block, so
        // the same request made below counts as the client's own and isn't held to the ceiling.
        const ProcessMemory::ScriptCall inAScriptsCall;
        scripts = WebRequest::Get(m_url);
    }
    const auto clients = WebRequest::Get(m_url);
    Await(scripts);
    Await(clients);
    ProcessMemory::SetCeiling(0);
    EXPECT_THAT(scripts->Error(), testing::HasSubstr("doesn't fit under the memory ceiling"));
    EXPECT_EQ(scripts->Body(), "");
    EXPECT_EQ(clients->Error(), "");
    EXPECT_EQ(clients->Body(), m_content);
}

/// A crawl just above the slowest pace passes the pace rule. A launch file or a list must still end within its
/// time-out, and comes whole from an honest server; a bundle keeps going.
TEST_F(WebRequestTest, ALaunchFileEndsWithinItsTimeOutHoweverSteadilyItMoves) {
    // The pace rule takes as long to fail a request.
    engine::CurrentSettings().requestTimeout = 10;
    engine::CurrentSettings().launchFileTimeout = 2;
    m_server.Break("/a b.txt", Fault::Crawl, 1);
    const auto began = std::chrono::steady_clock::now();
    const auto crawled = Await(WebRequest::GetLaunchFile(m_url, 8 << 20));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    EXPECT_THAT(crawled->Error(), testing::HasSubstr("timed out after 2"));
    EXPECT_TRUE(crawled->IsNetworkError());
    EXPECT_EQ(crawled->Body(), "");
    // Bytes were still coming in when the time ran out, so it was the limit on the whole request
    // that ended it, and what had come is dropped.
    EXPECT_GT(crawled->ReceivedBytes(), 1500);
    EXPECT_LT(took.count(), 3.5);
    EXPECT_EQ(Await(WebRequest::GetLaunchFile(m_url, 8 << 20))->Body(), m_content);

    m_server.Break("/a b.txt", Fault::Crawl, 1);
    const auto bundle = WebRequest::Download(m_url, m_folder / "copy");
    // After 4 seconds, twice the launch file's time-out, the bundle must still be running, for it
    // is bound only by its pace.
    EXPECT_FALSE(RunUntil([&] { return bundle->IsDone(); }, 4));
    EXPECT_GT(bundle->ReceivedBytes(), 3000);
}

// The three refusals are wrong bytes, a right digest on a body one byte over its cap, and an
// endless body with no digest to check. None may leave a file or report a digest.
TEST_F(WebRequestTest, ADownloadToAFileIsHashedOnTheWayAndKeptOnlyWhenItMatches) {
    const std::string digest = base::Md5Hex(m_content);
    const std::int64_t size = std::ssize(m_content);
    const std::filesystem::path copy = m_folder / "copy";
    const std::pair<std::optional<Fault>, WebRequest::FileChecks> refused[] = {
        {Fault::WrongBytes, {.largestBody = size, .md5 = digest}},
        {std::nullopt, {.largestBody = size - 1, .md5 = digest}},
        {Fault::Endless, {.largestBody = 1 << 20}}};
    for (const auto& [fault, checks] : refused) {
        if (fault) m_server.Break("/a b.txt", *fault, 1);
        const auto request = Await(WebRequest::Download(m_url, copy, checks));
        EXPECT_NE(request->Error(), "");
        EXPECT_EQ(request->BodyMd5(), "");
        EXPECT_LE(request->ReceivedBytes(), checks.largestBody);
        // Neither the file nor its partial download.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1);
    }
    // A digest in upper case matches too, and the request reports it in the form that Md5Hex
    // gives.
    const auto request = Await(WebRequest::Download(m_url, copy, {.largestBody = size, .md5 = base::ToUpper(digest)}));
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->BodyMd5(), digest);
    EXPECT_EQ(base::ReadFile(copy), m_content);
}

/// A download held to a quota, as scripts' are, against servers that send more than it leaves room for: a body
/// without end, an announced one that is too large, and several at once. Each
/// stops at the room that was left, fails as a full disk does, leaves the file that it would replace as it was, and
/// gives its room back; one that fits replaces its file and is counted at what the folder then holds.
TEST_F(WebRequestTest, ADownloadHeldToAQuotaStopsAtItsRoomAndGivesItBack) {
    namespace fs = std::filesystem;
    constexpr std::uint64_t kLimit = 4 << 20;
    base::WriteFileAtomically(m_folder / "large", std::string(3 << 20, 'l'));
    base::WriteFileAtomically(m_folder / "copy", "old");
    base::WriteFileAtomically(m_folder / "empty", "");
    const base::FileRule rule(m_folder.Path(), {});
    const auto quota = std::make_shared<base::DiskQuota>(rule, kLimit);
    // A new quota measures what the folder holds at this moment, to be compared with the running
    // count of the quota that the downloads share.
    const auto measured = [&] { return base::DiskQuota(rule, kLimit).Used(); };
    const std::uint64_t before = quota->Used();
    // Room for the small body, and not for the large one.
    ASSERT_GT(kLimit - before, m_content.size() + base::DiskQuota::kBlock);
    ASSERT_LT(kLimit - before, 3u << 20);
    // The large file takes 3 of the 4 MiB and the small one 300,004 bytes, so at most 748,572
    // bytes are left.
    const std::uint64_t room = kLimit - before;

    const std::pair<std::optional<Fault>, const char*> refused[] = {{Fault::Endless, "a%20b.txt"},
                                                                    {std::nullopt, "large"}};
    for (const auto& [fault, name] : refused) {
        if (fault) m_server.Break("/a b.txt", *fault, 1);
        const auto request = Await(WebRequest::Download(m_server.Url() + name, m_folder / "copy", {.quota = quota}));
        EXPECT_EQ(request->Error(), "can't write " + (m_folder / "copy").string() + ": No space left on device");
        EXPECT_LE(static_cast<std::uint64_t>(request->ReceivedBytes()), room);
        EXPECT_EQ(base::ReadFile(m_folder / "copy"), "old");
        EXPECT_FALSE(fs::exists(m_folder / "copy.part"));
        EXPECT_EQ(quota->Used(), before);
    }

    // Without a count the fault lasts until Mend, so it meets all four downloads.
    m_server.Break("/a b.txt", Fault::Endless);
    std::vector<std::shared_ptr<WebRequest>> together;
    for (int i = 0; i < 4; ++i) {
        together.push_back(WebRequest::Download(m_url, m_folder / std::to_string(i), {.quota = quota}));
    }
    // Together they never hold more than the room on the disk; one that fails gives its room to the others.
    std::uint64_t most = 0;
    EXPECT_TRUE(RunUntil([&] {
        // Measured again at every check while they run, since a passing excess would no longer
        // show at the end.
        most = std::max(most, measured());
        return std::ranges::all_of(together, [](const auto& request) { return request->IsDone(); });
    }));
    EXPECT_LE(most, kLimit);
    for (const auto& request : together) {
        EXPECT_THAT(request->Error(), testing::EndsWith("No space left on device"));
    }
    EXPECT_EQ(quota->Used(), before);
    m_server.Mend();

    // With no room even for a first block, an empty body is refused as well.
    const auto full = std::make_shared<base::DiskQuota>(rule, before);
    EXPECT_THAT(Await(WebRequest::Download(m_server.Url() + "empty", m_folder / "e", {.quota = full}))->Error(),
                testing::EndsWith("No space left on device"));
    EXPECT_FALSE(fs::exists(m_folder / "e"));
    EXPECT_EQ(full->Used(), measured());

    EXPECT_EQ(Await(WebRequest::Download(m_url, m_folder / "copy", {.quota = quota}))->Error(), "");
    EXPECT_EQ(base::ReadFile(m_folder / "copy"), m_content);
    // The old copy's room has been given back and the new one's counted, so the running count
    // agrees with the disk.
    EXPECT_EQ(quota->Used(), measured());
}

TEST_F(WebRequestTest, HttpsNeedsATrustedCertificateOfThatName) {
    const test::Certificate certificate;
    httplib::SSLServer server(certificate.File().c_str(), certificate.KeyFile().c_str());
    // One request to a connection, so each call below makes its own handshake and can't reuse one
    // from before the certificate was set.
    server.set_keep_alive_max_count(1);
    server.Get("/", [](const auto&, auto& response) { response.set_content("secret", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    const std::jthread listener([&] { server.listen_after_bind(); });
    const auto get = [&](const char* host) {
        const auto request = WebRequest::Get(base::Format("https://{0}:{1}/", host, port));
        request->Finish();
        // Error and body are joined, so a result of exactly "secret" also proves that there was no
        // error.
        return request->Error() + request->Body();
    };
    EXPECT_THAT(get("127.0.0.1"), testing::HasSubstr("certificate"));
    engine::CurrentSettings().certificates = certificate.File();
    // The certificate is trusted by now, but it doesn't name localhost, although both names reach
    // the same server.
    EXPECT_THAT(get("localhost"), testing::HasSubstr("certificate"));
    EXPECT_EQ(get("127.0.0.1"), "secret");
    // The listener's destructor joins its thread, which would wait for ever if the server still
    // ran.
    server.stop();
}

TEST_F(WebRequestTest, AFileCanBeFinishedOnTheSpot) {
    const auto request = WebRequest::Get(WebRequest::FileUrl(m_folder / "a b.txt"));
    EXPECT_FALSE(request->IsDone());
    request->Finish();
    EXPECT_EQ(request->TakeBody(), m_content);
}

TEST_F(WebRequestTest, TenGoToAHostAtOnceAndDroppingOneMakesRoom) {
    m_server.Break("/a b.txt", Fault::Stall);
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 12; ++i) requests.push_back(WebRequest::Get(m_url));
    ASSERT_TRUE(RunUntil([&] { return m_server.Requests().size() == 10; }));
    EXPECT_FALSE(RunUntil([&] { return m_server.Requests().size() > 10; }, 0.1));

    // Letting go of the last reference is enough to end a running request, and a waiting one takes
    // its place.
    requests.front().reset();
    EXPECT_TRUE(RunUntil([&] { return m_server.Requests().size() == 11; }));
    requests.back()->Abort();
    EXPECT_NE(requests.back()->Error(), "");
    requests.clear();
    Frames();
    EXPECT_EQ(engine::BusyToken::Count(), 0);
}

}  // namespace
}  // namespace rivod
