/*
 * Runs the engine's network client against a hand-driven server in the same process, over real
 * sockets. The fixture sets the key, registers a recorder for one message id and counts
 * disconnects; each test opens a connection, writes or reads frames on the server's side and then
 * runs engine frames until the client has reacted. Bytes travel in real time while the engine's
 * clock moves only as the test tells it, so waits for data go through Await and timeouts through
 * Frames. The later tests cut connections at random bytes and damage single frames, then compare
 * what arrived with what was sent.
 */
#include "engine/math/random.h"
#include "engine/platform/settings.h"
#include "net/framer.h"
#include "net/messages.pb.h"
#include "net/net.h"
#include "net/packet_handler.h"
#include "support/engine_test.h"
#include "support/hand_server.h"
#include "support/mutator.h"

namespace rivod {
namespace {

using namespace BrenkGame::Network;
using test::HandServer;
using testing::ElementsAre;

constexpr std::uint16_t kCall = Packet::SCRIPTCALL_NTF;

struct Recorder : PacketHandler {
    Recorder() : PacketHandler(kCall) {}
    // The view owns nothing, so each body is copied into a string that outlives the call.
    void OnMessage(std::string_view content) override { bodies.emplace_back(content); }

    std::vector<std::string> bodies;
};

class ChannelTest : public test::EngineTest {
protected:
    ChannelTest() {
        // The key has to be in place before a test opens a connection: without one, Open gives up
        // before its first attempt, as FiveAttemptsAreMadeAndNoneWithoutAKey shows.
        engine::CurrentSettings().networkKey = HandServer::kKey;
        PacketHandlerFactory::Register(m_recorder);
        // The count runs on for the whole test and is not reset by a new connection, which is why
        // the looping tests compare it with the round number.
        m_net->OnDisconnectHandler += [this] { ++m_losses; };
    }

    // Runs a connecting routine to its end and reports the state of the connection, since a
    // routine that has ended may equally have failed.
    bool Finish(engine::Routine connecting) {
        const engine::RoutineId id = m_net->StartRoutine(std::move(connecting));
        EXPECT_TRUE(RunUntil([&] { return !m_net->IsRoutineRunning(id); }, 60));
        return m_net->Connected();
    }

    void Open(const std::string& host = "127.0.0.1") {
        // The first address has no port and cannot be used, so every Open also checks that the
        // client moves on to the next one. A failed assertion leaves only this function, before
        // Accept, and the calling test goes on.
        ASSERT_TRUE(Finish(m_net->Open({"no port", base::Format("{0}:{1}", host, m_server.port)})));
        m_server.Accept();
    }

    /// The engine's clock stands still meanwhile, since nothing says that bytes are on their way.
    void Await(const std::function<bool()>& done) {
        // Gives up after 10,000 sleeps of a millisecond or more, so at least ten seconds of real
        // time. The condition is evaluated once more after the loop and must therefore bear being
        // asked repeatedly.
        for (int i = 0; i < 10'000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1, 0);
        }
        ASSERT_TRUE(done());
    }

    // With keep set, the message is held for sending again after a reconnection; the token in the
    // reconnection test is sent without it and is not repeated.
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
        // One byte per write, so the client has to gather the prefix, the head and the body from
        // many reads.
        for (const char byte : m_server.framer.PackPacket(PacketData{{kCall, 1, 0}, "split"}.ToArray())) {
            m_server.WriteBytes({&byte, 1});
        }
        // Three bytes are fewer than the six of a packet's head, so this sound frame holds no
        // packet. The next one has a head, but an id without a handler.
        m_server.WriteBytes(m_server.framer.PackPacket("abc"));
        m_server.Write({0, 2, 0});
        m_server.Write({kCall, 3, 0}, std::string(300, 'z'));
        Await([&] { return m_recorder->bodies.size() == 2; });
        EXPECT_THAT(m_recorder->bodies, ElementsAre("split", std::string(300, 'z')));

        Call("reply");
        const PacketHead head = m_server.Read().head;
        // Sequence numbers begin at 1 again on each of the three connections, and the reply
        // acknowledges 3, the last number the server wrote.
        EXPECT_EQ(std::pair(head.seq, head.ack), (std::pair<std::uint16_t, std::uint16_t>(1, 3)));
    }
    EXPECT_EQ(m_log.Count("[消息处理]消息未处理，消息ID = 0"), 3);
    EXPECT_EQ(m_losses, 0);
}

TEST_F(ChannelTest, APeerThatSpeaksNoiseCostsOnlyItsConnection) {
    Open();
    engine::Random random(3);
    std::string noise(1 << 20, '\0');
    // The fixed seed gives the same noise in every run, which the two log checks below rely on:
    // some of it must get as far as dispatch and some as far as inflation.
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
    // Seven bytes are the four of the prefix and three of the ten announced, so the client is left
    // waiting for a remainder that does not come.
    m_server.WriteBytes(m_server.framer.PackPacket("0123456789").substr(0, 7));
    m_net->Send(Packet::LOGOUT_REQ, Packet::LogoutReq(), false);
    m_net->Disconnect();
    EXPECT_EQ(m_server.Read().head.id, Packet::LOGOUT_REQ);
    // Disconnect does not report the loss at once; the handler runs in the frames that follow.
    EXPECT_EQ(m_losses, 0);
    Frames(3);
    EXPECT_EQ(m_losses, 1);
}

TEST_F(ChannelTest, FiveAttemptsAreMadeAndNoneWithoutAKey) {
    // The temporary server is gone at the end of this statement, and only its port number is left.
    const int deadPort = HandServer().port;
    EXPECT_FALSE(Finish(m_net->Open("127.0.0.1", deadPort)));
    EXPECT_EQ(m_log.Count("次尝试连接..."), 5);
    EXPECT_NEAR(engine::Time::Realtime(), 15.5, 0.6);

    engine::CurrentSettings().networkKey.clear();
    EXPECT_FALSE(Finish(m_net->Open("127.0.0.1", m_server.port)));
    // The log still holds the five attempts from before, so an unchanged count means that none was
    // made this time, although m_server is there to be reached.
    EXPECT_EQ(m_log.Count("次尝试连接..."), 5);
    EXPECT_TRUE(m_log.Contains("network_key"));
}

TEST_F(ChannelTest, SilenceBringsAPingAndAnUnansweredOneTheLoss) {
    Open();
    m_net->StartHeartBeat();
    Frames(1, 10.1);
    EXPECT_EQ(m_server.Read().head.id, Packet::CLIENT_PING);
    // An ordinary message that acknowledges sequence number 1 answers the ping as well as a reply
    // of its own kind would. The next silence then brings a second ping, with number 2, instead of
    // a loss.
    m_server.Write({kCall, 1, 1});
    Await([&] { return !m_recorder->bodies.empty(); });
    Frames(1, 10.1);
    EXPECT_EQ(m_server.Read().head.seq, 2);
    // The second ping stays unanswered. The two steps lie on either side of the time limit, the
    // first still without a loss.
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
        // The size is read before the push, so the texts count from "call 0". The random tail
        // varies the frame lengths and with them the places where a cut falls.
        sent.push_back(base::Format("call {0}", sent.size()) + std::string(random.Range(0, 100), '.'));
        Call(sent.back());
    };
    const auto serve = [&] {
        const PacketData packet = m_server.Read();
        // Expecting exactly the next number catches a lost packet and a repeated one alike.
        EXPECT_EQ(packet.head.seq, ++lastServed);
        // Skips the field's tag and its one-byte length. One byte is enough below 128: the 120
        // calls end with "call 119", which with 100 dots is 108 bytes long.
        served.push_back(packet.body.substr(2));
    };

    Open();
    for (int round = 1; round <= 20; ++round) {
        for (int i = 0; i < 4; ++i) send();
        for (int i = random.Range(0, 4); i > 0; --i) serve();
        m_server.ReadBytes(random.Range(0, 16));
        // The whole frame has 21 bytes, four of prefix and 17 of text, so a cut at 20 at most
        // leaves it incomplete and the recorder gets nothing from it.
        m_server.WriteBytes(m_server.framer.PackPacket("half of an answer").substr(0, random.Range(0, 20)));
        m_server.HangUp();
        Await([&] { return m_losses == round; });

        // One call is made while the connection is down and another while it is being restored;
        // both must reach the server later, in order.
        send();
        m_net->ResetSeqAndWaitRestore();
        const engine::RoutineId connecting = m_net->StartRoutine(m_net->Connect());
        send();
        Await([&] { return !m_net->IsRoutineRunning(connecting); });
        m_server.Accept();
        // The token takes its number from a separate count, so it arrives as 1 while the calls
        // keep theirs. The flag is cleared at once, or later calls would be numbered the same way.
        m_net->SetUseReverifyingSeq(true);
        Call("token", false);
        m_net->SetUseReverifyingSeq(false);
        EXPECT_EQ(m_server.Read().head.seq, 1);
        // This answer tells the client how far the server got. RetransCmd has to wait for it,
        // since sending again from an earlier point would repeat packets that were already served.
        m_server.Write({kCall, 1, lastServed});
        Await([&] { return std::ssize(m_recorder->bodies) == round; });
        m_net->RetransCmd();
    }
    while (served.size() < sent.size()) serve();
    EXPECT_EQ(served, sent);
}

std::string Enciphered(Crypt& cipher, std::string frame) {
    // The cipher moves on by the length of the frame, so frames must be enciphered in the order in
    // which they go onto the wire.
    cipher.Encrypt(frame);
    return frame;
}

/// A frame damaged at one layer: its prefix, its packet's head, its content as it travels (deflated when the packet is
/// long), or its enciphered bytes, which also puts the keystream out of step when their length changes.
std::string MutatedFrame(test::Mutator& mutator, Crypt& cipher, std::string packet) {
    enum Layer { kPrefix, kHead, kContent, kCipher };
    // The bound equals the number of layers and has to grow with the enum.
    const auto layer = static_cast<Layer>(mutator.Below(4));
    const auto damage = [&](std::string& bytes, std::size_t at, std::size_t size) {
        bytes.replace(at, size, mutator.Bytes(bytes.substr(at, size)));
    };
    // The head is damaged before framing, so the prefix still fits the packet. Damage to the
    // content comes after framing and can leave the prefix with a wrong length.
    if (layer == kHead) damage(packet, 0, PacketHead::kLength);
    std::string frame = Framer("", true).PackPacket(packet);
    if (layer == kPrefix) damage(frame, 0, Framer::PH_LEN);
    if (layer == kContent) damage(frame, Framer::PH_LEN, frame.size() - Framer::PH_LEN);
    frame = Enciphered(cipher, std::move(frame));
    return layer == kCipher ? mutator.Bytes(std::move(frame)) : frame;
}

TEST_F(ChannelTest, AMutatedFrameCostsAtMostTheRestOfItsConnection) {
    test::Mutator mutator("frames");
    const int rounds = test::Mutator::Rounds(300);
    int sound = 0;
    for (int round = 1; round <= rounds; ++round) {
        m_recorder->bodies.clear();
        Open();
        // What the client sends waits for an acknowledgement, which a damaged head may give.
        Call("kept");
        Crypt cipher;
        // Each connection starts its keystream afresh, hence a new cipher in every round. The
        // framers here have an empty key and leave the enciphering to it.
        cipher.SetKey(*ParseNetworkKey(HandServer::kKey));
        const auto frame = [&](std::uint16_t seq, const std::string& body) {
            return Framer("", true).PackPacket(PacketData{{kCall, seq, 0}, body}.ToArray());
        };
        // A short packet and a long one, which travels deflated, after a sound frame; either is damaged.
        const std::string first = base::Format("round {0}", round);
        // The long body grows by its own size until it passes the limit for deflating: "long 1:"
        // has 7 characters and becomes "long 1: 7 9 11" and so on.
        std::string bodies[] = {base::Format("short {0}", round), base::Format("long {0}:", round)};
        while (bodies[1].size() <= Framer::PACKET_ZIP_MIN) bodies[1] += base::Format(" {0}", bodies[1].size());
        const std::size_t damaged = mutator.Below(2);
        std::string wire = Enciphered(cipher, frame(1, first));
        for (std::size_t i = 0; i < 2; ++i) {
            const auto seq = static_cast<std::uint16_t>(2 + i);
            // Both branches advance the cipher once, in wire order. If the damaged frame comes
            // first, the second may be lost with it, but the frame before them must arrive.
            wire += i == damaged ? MutatedFrame(mutator, cipher, PacketData{{kCall, seq, 0}, bodies[i]}.ToArray())
                                 : Enciphered(cipher, frame(seq, bodies[i]));
        }
        m_server.WriteBytes(wire);
        m_server.HangUp();
        Await([&] { return m_losses == round; });
        ASSERT_FALSE(m_recorder->bodies.empty()) << "round " << round;
        EXPECT_EQ(m_recorder->bodies.front(), first);
        sound += m_recorder->bodies == std::vector<std::string>{first, bodies[0], bodies[1]};
    }
    // Some mutants are harmless, such as a head with another sequence number.
    std::fprintf(stderr, "%d of %d connections gave their packets as sent\n", sound, rounds);
    // Both bounds guard the test itself: with no sound connection or no spoiled one, the mutations
    // would prove little.
    EXPECT_GT(sound, 0);
    EXPECT_LT(sound, rounds);
    EXPECT_GT(m_log.Count("doesn't inflate"), 0);
}

}  // namespace
}  // namespace rivod
