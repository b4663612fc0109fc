#include "engine/core/core.h"
#include "launch/phone.h"
#include "launch/update/launch_manager.h"
#include "resources/client.h"

namespace rivod::test {
namespace {

using engine::SceneObject;

class OnlineProbe : public testing::Test {
protected:
    /// Launches to the login screen from the second of the client's two file servers, the first being down.
    OnlineProbe() : m_run(m_phone.Launch()) {
        engine::CurrentSettings().redirects = {{"127.0.0.1:2", m_phone.Server().Address()}};
        EXPECT_TRUE(m_run->ReachesLogin());
        m_runner = SceneObject::Create()->AddComponent<engine::Transform>();
        engine::KeepAcrossLoads(m_runner->Object());
    }

    void Probe() {
        m_runner->StartRoutine(LaunchManager::CheckAppState([this] { ++m_finished; }));
    }

    /// Moves the engine's clock on by that much.
    void Pass(double seconds) {
        static_cast<void>(m_run->RunUntil([] { return false; }, seconds));
    }

    int Tries() const { return m_run->Log().Count("[CheckAppState responseCode:]"); }

    Phone m_phone;
    std::unique_ptr<test::Run> m_run;
    engine::Handle<engine::Transform> m_runner;
    int m_finished = 0;
};

TEST_F(OnlineProbe, AsksTheFileServerThatServedTheLaunch) {
    m_phone.Server().ForgetRequests();
    Client::SetOnlineState(0);
    Probe();
    ASSERT_TRUE(m_run->RunUntil([&] { return m_finished == 1; }));
    EXPECT_EQ(Tries(), 1);
    EXPECT_THAT(m_phone.Server().Requests(), testing::ElementsAre("/group.json"));
    EXPECT_EQ(Client::OnlineState(), 1);
}

TEST_F(OnlineProbe, WaitsEverLongerBetweenTriesThatNothingAnswersAndAsksOnUntilSomethingDoes) {
    // Nothing listens at port 3.
    engine::CurrentSettings().raw.Set("online_check_url", std::string("http://127.0.0.1:3/absent"));
    Probe();
    // The pauses double from a second up to half a minute: tries at 0, 1, 3, 7, 15, 31, 61, 91 and 121 s.
    std::vector<int> tries;
    double now = 0;
    for (const double next : {0.5, 1.5, 3.5, 7.5, 15.5, 31.5, 61.5, 91.5, 121.5}) {
        Pass(next - std::exchange(now, next));
        tries.push_back(Tries());
    }
    EXPECT_THAT(tries, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(m_finished, 0);

    engine::CurrentSettings().redirects.emplace_back("127.0.0.1:3", m_phone.Server().Address());
    ASSERT_TRUE(m_run->RunUntil([&] { return m_finished == 1; }, 30.5));
    EXPECT_EQ(Client::OnlineState(), 2);
}

}  // namespace
}  // namespace rivod::test
