#include "engine/math/random.h"
#include "engine/platform/settings.h"
#include "net/framer.h"
#include "net/messages.pb.h"
#include "net/net.h"
#include "net/packet_handler.h"
#include "support/engine_test.h"
#include "support/hand_server.h"

namespace rivod {
namespace {

using namespace BrenkGame::Network;
using test::HandServer;
using testing::ElementsAre;

constexpr std::uint16_t kCall = Packet::SCRIPTCALL_NTF;

struct Recorder : PacketHandler {
    Recorder() : PacketHandler(kCall) {}
    void OnMessage(std::string_view content) override { bodies.emplace_back(content); }

    std::vector<std::string> bodies;
};

class ChannelTest : public test::EngineTest {
protected:
    ChannelTest() {
        engine::CurrentSettings().networkKey = HandServer::kKey;
        PacketHandlerFactory::Register(m_recorder);
        m_net->OnDisconnectHandler += [this] { ++m_losses; };
    }

    bool Finish(engine::Routine connecting) {
        const engine::RoutineId id = m_net->StartRoutine(std::move(connecting));
        EXPECT_TRUE(RunUntil([&] { return !m_net->IsRoutineRunning(id); }, 60));
        return m_net->Connected();
    }

    void Open(const std::string& host = "127.0.0.1") {
        ASSERT_TRUE(Finish(m_net->Open({"no port", base::Format("{0}:{1}", host, m_server.port)})));
        m_server.Accept();
    }

    /// The engine's clock stands still meanwhile, since nothing says that bytes are on their way.
    void Await(const std::function<bool()>& done) {
        for (int i = 0; i < 10'000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1, 0);
        }
        ASSERT_TRUE(done());
    }

    void Call(const std::string& text, bool keep = true) {
        Packet::ScriptCallNtf call;
        call.set_buff(text);
        m_net->Send(kCall, call, keep);
    }

    HandServer m_server;
    std::shared_ptr<Recorder> m_recorder = std::make_shared<Recorder>();
    engine::Handle<Net> m_net = Net::Instance();
    int m_losses = 0;
};

TEST_F(ChannelTest, SplitFramesAreJoinedAndJunkIsDropped) {
    for (const char* host : {"127.0.0.1", "::1", "localhost"}) {
        m_recorder->bodies.clear();
        Open(host);
        for (const char byte : m_server.framer.PackPacket(PacketData{{kCall, 1, 0}, "split"}.ToArray())) {
            m_server.WriteBytes({&byte, 1});
        }
        m_server.WriteBytes(m_server.framer.PackPacket("abc"));
        m_server.Write({0, 2, 0});
        m_server.Write({kCall, 3, 0}, std::string(300, 'z'));
        Await([&] { return m_recorder->bodies.size() == 2; });
        EXPECT_THAT(m_recorder->bodies, ElementsAre("split", std::string(300, 'z')));

        Call("reply");
        const PacketHead head = m_server.Read().head;
        EXPECT_EQ(std::pair(head.seq, head.ack), (std::pair<std::uint16_t, std::uint16_t>(1, 3)));
    }
    EXPECT_EQ(m_log.Count("[消息处理]消息未处理，消息ID = 0"), 3);
    EXPECT_EQ(m_losses, 0);
}

TEST_F(ChannelTest, APeerThatSpeaksNoiseCostsOnlyItsConnection) {
    Open();
    engine::Random random(3);
    std::string noise(1 << 20, '\0');
    for (char& byte : noise) byte = static_cast<char>(random.Range(0, 256));
    m_server.WriteBytes(noise);
    Frames(20);
    m_server.HangUp();
    Await([&] { return m_losses == 1; });
    EXPECT_GT(m_log.Count("消息未处理"), 0);
    EXPECT_GT(m_log.Count("doesn't inflate"), 0);
}

TEST_F(ChannelTest, ALastRequestLeavesAndAStalledFrameDoesNotHoldTheClose) {
    Open();
    m_server.WriteBytes(m_server.framer.PackPacket("0123456789").substr(0, 7));
    m_net->Send(Packet::LOGOUT_REQ, Packet::LogoutReq(), false);
    m_net->Disconnect();
    EXPECT_EQ(m_server.Read().head.id, Packet::LOGOUT_REQ);
    EXPECT_EQ(m_losses, 0);
    Frames(3);
    EXPECT_EQ(m_losses, 1);
}

TEST_F(ChannelTest, FiveAttemptsAreMadeAndNoneWithoutAKey) {
    const int deadPort = HandServer().port;
    EXPECT_FALSE(Finish(m_net->Open("127.0.0.1", deadPort)));
    EXPECT_EQ(m_log.Count("次尝试连接..."), 5);
    EXPECT_NEAR(engine::Time::Realtime(), 15.5, 0.6);

    engine::CurrentSettings().networkKey.clear();
    EXPECT_FALSE(Finish(m_net->Open("127.0.0.1", m_server.port)));
    EXPECT_EQ(m_log.Count("次尝试连接..."), 5);
    EXPECT_TRUE(m_log.Contains("network_key"));
}

TEST_F(ChannelTest, SilenceBringsAPingAndAnUnansweredOneTheLoss) {
    Open();
    m_net->StartHeartBeat();
    Frames(1, 10.1);
    EXPECT_EQ(m_server.Read().head.id, Packet::CLIENT_PING);
    m_server.Write({kCall, 1, 1});
    Await([&] { return !m_recorder->bodies.empty(); });
    Frames(1, 10.1);
    EXPECT_EQ(m_server.Read().head.seq, 2);
    Frames(2, 2.4);
    EXPECT_EQ(m_losses, 0);
    Frames(2, 0.3);
    EXPECT_EQ(m_losses, 1);
    EXPECT_TRUE(m_log.Contains("心跳检测结束"));
}

TEST_F(ChannelTest, CutsAtRandomBytesLoseNothingAndRepeatNothing) {
    engine::Random random(7);
    std::vector<std::string> sent, served;
    std::uint16_t lastServed = 0;
    const auto send = [&] {
        sent.push_back(base::Format("call {0}", sent.size()) + std::string(random.Range(0, 100), '.'));
        Call(sent.back());
    };
    const auto serve = [&] {
        const PacketData packet = m_server.Read();
        EXPECT_EQ(packet.head.seq, ++lastServed);
        served.push_back(packet.body.substr(2));
    };

    Open();
    for (int round = 1; round <= 20; ++round) {
        for (int i = 0; i < 4; ++i) send();
        for (int i = random.Range(0, 4); i > 0; --i) serve();
        m_server.ReadBytes(random.Range(0, 16));
        m_server.WriteBytes(m_server.framer.PackPacket("half of an answer").substr(0, random.Range(0, 20)));
        m_server.HangUp();
        Await([&] { return m_losses == round; });

        send();
        m_net->ResetSeqAndWaitRestore();
        const engine::RoutineId connecting = m_net->StartRoutine(m_net->Connect());
        send();
        Await([&] { return !m_net->IsRoutineRunning(connecting); });
        m_server.Accept();
        m_net->SetUseReverifyingSeq(true);
        Call("token", false);
        m_net->SetUseReverifyingSeq(false);
        EXPECT_EQ(m_server.Read().head.seq, 1);
        m_server.Write({kCall, 1, lastServed});
        Await([&] { return std::ssize(m_recorder->bodies) == round; });
        m_net->RetransCmd();
    }
    while (served.size() < sent.size()) serve();
    EXPECT_EQ(served, sent);
}

}  // namespace
}  // namespace rivod
