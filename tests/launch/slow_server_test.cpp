#include <chrono>

#include "launch/phone.h"

namespace rivod::test {
namespace {

using Fault = HttpServer::Fault;

class SlowServer : public testing::Test {
protected:
    SlowServer() { m_phone.Publish(1); }

    /// Seconds that a request may stay below its slowest pace, and that a launch file or a list may take in all.
    static constexpr int kPatience = 1;

    Phone m_phone;
};

/// A server that answers a launch file or list too slowly to be of use, or at a steady pace that would take hours, is a
/// server that does not answer: its box comes in a bounded real time after the same tries, and the next launch against
/// the honest server reaches login.
TEST_F(SlowServer, BringsTheBoxOfAServerThatDoesNotAnswerAndTheNextLaunchGetsThrough) {
    base::SetLogToConsole(false);
    const long honest = PeakOfLaunch(m_phone, [](test::Run& run) { return run.ReachesLogin(); });
    ASSERT_GT(honest, 0);
    RecordProperty("honest_peak_kB", std::to_string(honest));

    struct Case {
        std::string name, path;
        Fault fault;
        std::string box;
    };
    const Case cases[] = {
        {"trickled_group", "/group.json", Fault::Trickle, "Failed to load the server list"},
        {"stalled_group", "/group.json", Fault::StallAfterHead, "Failed to load the server list"},
        {"crawled_group", "/group.json", Fault::Crawl, "Failed to load the server list"},
        {"trickled_list_digest", m_phone.Asset("files.md5"), Fault::Trickle, "Failed to load /Android/files.md5"},
        {"stalled_list_digest", m_phone.Asset("files.md5"), Fault::StallAfterHead, "Failed to load /Android/files.md5"},
        {"crawled_list_digest", m_phone.Asset("files.md5"), Fault::Crawl, "Failed to load /Android/files.md5"}};
    for (const auto& [name, path, fault, box] : cases) {
        SCOPED_TRACE(name);
        ++m_phone.versionCode;
        m_phone.Server().ForgetRequests();
        m_phone.Server().Break(path, fault);
        const auto start = std::chrono::steady_clock::now();
        const long slow = PeakOfLaunch(m_phone, [&box](test::Run& run) {
            engine::CurrentSettings().requestTimeout = kPatience;
            engine::CurrentSettings().launchFileTimeout = kPatience;
            return run.Shows(box);
        });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_GT(slow, 0);
        RecordProperty(name + "_peak_kB", std::to_string(slow));
        RecordProperty(name + "_seconds", std::to_string(took.count()));
        // Five tries at the server, each given up within a few seconds; the other server refuses at once.
        EXPECT_LT(took.count(), 5 * (kPatience + 3));
        EXPECT_THAT(m_phone.Server().Requests(path), testing::SizeIs(5));

        m_phone.Server().Mend();
        const auto run = m_phone.Launch();
        ASSERT_TRUE(run->ReachesLogin());
        m_phone.ExpectRunning(1);
    }
    base::SetLogToConsole(true);
}

}  // namespace
}  // namespace rivod::test
