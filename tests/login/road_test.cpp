/*
 * Plays the login server and the game server by hand and checks how the client's login, relogin,
 * queue, role and logout code answers. A login takes two connections: PassLoginServer handles the
 * first, AnswerToken the second, and LogIn does both and waits for the log line that ends them.
 * Await runs frames until a condition holds, while Frames and RunFor let game time pass for the
 * checks on timeouts. Expect and Send share m_received, so a packet from the server carries the
 * number of the last one that Expect read. Receive goes round the socket and hands a message
 * straight to the packet handlers.
 */
#include <google/protobuf/text_format.h>

#include "base/files.h"
#include "engine/math/random.h"
#include "engine/platform/crash_reports.h"
#include "engine/platform/preferences.h"
#include "framework/game/server_time.h"
#include "framework/ports.h"
#include "framework/text/string_const.h"
#include "launch/config/server_list_config.h"
#include "login/mirrors/guild.h"
#include "login/mirrors/player.h"
#include "login/road/login_record.h"
#include "login/road/role_controller.h"
#include "login/screens/login_panel.h"
#include "login/screens/queue_panel.h"
#include "login_test.h"
#include "net/messages.pb.h"
#include "net/net.h"
#include "net/packet_handler.h"
#include "resources/client.h"
#include "support/hand_server.h"

namespace rivod {
namespace {

using namespace BrenkGame::Network;
using testing::ElementsAre;
using testing::IsEmpty;

/// The bytes of a message written as text.
template <class Message>
std::string Body(const std::string& text) {
    Message message;
    // A mistake in the text fails the test and prints the text, but EXPECT doesn't stop the
    // function, so it still returns bytes.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return message.SerializeAsString();
}

template <class Message>
void Receive(Packet::ID id, const std::string& text) {
    // The handler has run when this returns, so the tests look at its effect without an Await.
    // Neither m_sent nor m_received moves.
    PacketHandlerFactory::Process(id, Body<Message>(text));
}

/// One hand-worked server plays the login server and every game server.
class RoadTest : public test::LoginTest {
protected:
    RoadTest() {
        // Both ends of the connection take the same key from HandServer.
        engine::CurrentSettings().networkKey = test::HandServer::kKey;
        Start();
        // These values come back in later checks: zone 3 in the login request and in the saved
        // login record, and the password where the log is searched for it.
        Client::SetZone(3);
        Client::SetLoginUrls({m_address});
        Client::SetGameUrls({m_address});
        m_login->Account = "ann";
        m_login->Password = "hunter2";
    }

    /// The engine's clock stands still meanwhile, so that nothing times out.
    void Await(const std::function<bool()>& done) {
        // The condition is tested before the first frame, so one that already holds runs none.
        // Each turn sleeps half a millisecond of real time for the socket's sake; 20'000 turns are
        // at least ten seconds, and then the throw ends a test that would otherwise hang.
        for (int i = 0; !done(); ++i) {
            if (i == 20'000) throw base::Error("the wait never ended");
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            Frames(1, 0);
        }
    }

    template <class Message>
    Message Expect(Packet::ID id) {
        Await([&] { return m_server.HasBytes(); });
        const PacketData packet = m_server.Read();
        // A wrong id fails the test but doesn't end it: the body is still parsed as the type the
        // caller named, so further failures may follow from the first.
        EXPECT_EQ(packet.head.id, id);
        m_received = packet.head.seq;
        Message message;
        EXPECT_TRUE(message.ParseFromString(packet.body));
        return message;
    }

    void Accept() {
        Await([&] { return m_server.HasCaller(); });
        m_server.Accept();
    }

    void Send(Packet::ID id, std::string body = "") {
        // m_sent is raised before use, so a test's first packet carries 1. It runs on over new
        // connections and is not set back by Accept.
        m_server.Write({static_cast<std::uint16_t>(id), ++m_sent, m_received}, std::move(body));
    }

    void PassLoginServer() {
        m_login->Login();
        Accept();
        Expect<Packet::LoginReq>(Packet::LOGIN_REQ);
        // Returns before the client has read the reply. The reply makes the client open its second
        // connection, which the next Accept waits for.
        Send(Packet::LOGIN_REP, Body<Packet::LoginRep>("token {signature: 'seal' accid: 42}"));
    }

    Packet::TokenLoginReq AnswerToken(const std::string& reply = "") {
        Accept();
        const auto request = Expect<Packet::TokenLoginReq>(Packet::TOKEN_LOGIN_REQ);
        // With no text the reply names no error and counts as success; a test that wants a refusal
        // passes an errcode. The request is handed back so that its fields can be checked.
        Send(Packet::TOKEN_LOGIN_REP, Body<Packet::TokenLoginRep>(reply));
        return request;
    }

    void LogIn() {
        // Counted beforehand because a test may log in more than once: the line left by an earlier
        // login would otherwise end the wait at once.
        const int before = m_log.Count("登录结束");
        PassLoginServer();
        AnswerToken();
        Await([&] { return m_log.Count("登录结束") > before; });
    }

    std::string AwaitBox() {
        Await([] { return !BoxText().empty(); });
        return BoxText();
    }

    bool ReachesLauncher() {
        return RunUntil([] { return engine::Scenes::Active().Name() == "Scenes_Launcher"; }, 2);
    }

    test::HandServer m_server;
    // Must stay below m_server: members are initialised in the order they are declared, and the
    // address needs the port.
    std::string m_address = base::Format("127.0.0.1:{0}", m_server.port);
    std::uint16_t m_sent = 0;
    std::uint16_t m_received = 0;
};

TEST_F(RoadTest, LeadsOverBothServersIntoTheFirstRole) {
    engine::Service<engine::CrashReports>().Start({});
    int successes = 0;
    // The handler counts and then throws. The login must still go on to the role, and the count of
    // 1 further down shows that the failed handler isn't called again.
    m_login->LoginSuccessHandler = [&] { throw base::Error("fault {0} of a script", ++successes); };
    PassLoginServer();
    EXPECT_TRUE(IsWaiting());
    EXPECT_EQ(AnswerToken().ShortDebugString(), R"(token { signature: "seal" accid: 42 } isfirst: true)");
    // The token request is number 1 although the login request went out before it, so the
    // numbering starts anew with the connection to the game server.
    EXPECT_EQ(m_received, 1);
    Send(Packet::GAMEREADY_NTF);
    Expect<Packet::ListRoleReq>(Packet::LISTROLE_REQ);
    // Role 8 is listed twice on purpose. The client enters with the first entry, and the second
    // one shows at the end how much a removal takes away.
    Send(Packet::LISTROLE_REP, Body<Packet::ListRoleRep>("rolelist {id: 8} rolelist {id: 9} rolelist {id: 8}"));
    EXPECT_EQ(Expect<Packet::EnterRoleReq>(Packet::ENTERROLE_REQ).roleid(), 8u);
    // Sent ahead of the reply to the role's entry, so that the id and the name are known when the
    // entry completes and can go into the crash reports' user.
    Send(Packet::PLAYER_BASEINFO_SYNC, Body<Packet::PlayerBaseInfoSync>("id: 8 nickname: 'Ann'"));
    Send(Packet::ENTERROLE_REP);
    Await([&] { return m_log.Contains("进入游戏成功"); });

    EXPECT_EQ(ScriptCalls(), "EnterGame.Enter(true) Player.OnLogin(self)");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(m_login->Accid(), 42u);
    EXPECT_EQ(engine::Service<engine::CrashReports>().Started()->user, "id:8 name:Ann");
    EXPECT_EQ(engine::Preferences::GetString("LoginRecord"), R"([{"zone":3,"level":1}])");
    // Both handlers must be empty by now. The next line in the same way demands that neither the
    // password nor the token's signature is in the log.
    EXPECT_FALSE(m_login->LoginVerifiedHandler || m_login->GameVerifiedHandler);
    EXPECT_FALSE(m_log.Contains("hunter2") || m_log.Contains("seal"));

    // One hide by the scripts is all that it takes.
    EXPECT_TRUE(IsWaiting());
    UI_Waiting_Panel_Manager::GetInstance()->HideUI(FloatType::NETCONNECTING);
    EXPECT_FALSE(IsWaiting());

    // The refused removal leaves the list as it is. The granted one takes out the first entry with
    // its id and no more: 8, 9, 8 becomes 9, 8.
    Receive<Packet::RemoveRoleRep>(Packet::REMOVEROLE_REP, "errcode: PARAM_ERROR roleid: 9");
    Receive<Packet::RemoveRoleRep>(Packet::REMOVEROLE_REP, "roleid: 8");
    const auto& roles = RoleController::Instance()->Roles();
    EXPECT_THAT(roles, ElementsAre(testing::Field(&RoleController::RoleInfo::id, 9),
                                   testing::Field(&RoleController::RoleInfo::id, 8)));
}

TEST_F(RoadTest, ARefusedLoginEndsInItsBox) {
    const std::string list = m_dataFolder.Path() / "servers.json";
    base::WriteFileAtomically(list, R"({"id": 1, "name": "", "version_min": "1.0.0", "version_max": "1.0.0",
        "servers": [{"id": 3, "name": "Full", "state": 2, "urls_login": [], "urls_game": []}]})");
    ASSERT_TRUE(ServerListConfig::Instance().Load(list));

    // A success without a token is an unknown error, and an unknown error shows the refusal before it.
    const std::pair<std::string, std::string> cases[] = {{"", "[38]"},
                                                         {"errcode: PASSWORD_ERROR", "[1]"},
                                                         {"errcode: NUMLIMIT_ERROR", "[40]"},
                                                         {"errcode: UNKNOWN_ERROR", "[40]"},
                                                         {"errcode: PARAM_ERROR", "[1]"}};
    int lastServer = 0;
    // The order of the rows counts. The first has no refusal before it and shows [38];
    // UNKNOWN_ERROR shows [40] because NUMLIMIT_ERROR stands just above it, and would need another
    // hint elsewhere.
    for (const auto& [reply, hint] : cases) {
        engine::Preferences::SetInt("LastServer", ++lastServer);
        m_login->Login();
        Accept();
        // LastServer runs from 1 to 5 over the rows and equals zone 3 in the third row alone. That
        // is the one request expected without the register mode.
        EXPECT_EQ(Expect<Packet::LoginReq>(Packet::LOGIN_REQ).ShortDebugString(),
                  std::string(R"(zone: 3 platform: 5 account: "ann" password: "hunter2")") +
                      (lastServer == 3 ? "" : " mode: MODE_LOGIN_REGISTER"));
        Send(Packet::LOGIN_REP, Body<Packet::LoginRep>(reply));
        EXPECT_EQ(AwaitBox(), hint) << reply;
        Click("Ok");
        EXPECT_EQ(m_login->Accid(), 0u);
        EXPECT_FALSE(IsWaiting());
        // A refusal leaves the connection standing, yet the next Login opens a new one, which is
        // why each round accepts a caller again.
        EXPECT_TRUE(Net::Instance()->Connected());
    }
}

TEST_F(RoadTest, OnlyAFullOrSilentGameServerIsPassedOver) {
    // The same address twice stands for two game servers, so passing over the first shows as one
    // more caller. When both have answered LOAD_ERROR, the list is used up and the box comes.
    Client::SetGameUrls({m_address, m_address});
    PassLoginServer();
    AnswerToken("errcode: LOAD_ERROR");
    AnswerToken("errcode: LOAD_ERROR");
    EXPECT_EQ(AwaitBox(), "[40]");
    Click("Ok");

    PassLoginServer();
    Accept();
    Expect<Packet::TokenLoginReq>(Packet::TOKEN_LOGIN_REQ);
    // The client can't parse this body, so it logs the error and drops the packet. The step then
    // waits on as if the server had said nothing.
    Send(Packet::TOKEN_LOGIN_REP, "\x08\x07");
    Await([&] { return m_log.Contains("Protobuf deserialize error"); });
    // Tests both sides of the limit: a step of exactly 10 is not yet a timeout, and 0.01 more is.
    // Await adds no game time, so the count starts from zero here.
    Frames(1, 10);
    EXPECT_FALSE(m_log.Contains("游戏服务器验证超时"));
    Frames(1, 0.01);
    EXPECT_TRUE(m_log.Contains("游戏服务器验证超时"));
    AnswerToken("errcode: LOAD_ERROR");
    AwaitBox();
    Click("Ok");

    PassLoginServer();
    AnswerToken("errcode: VERIFY_ERROR");
    EXPECT_EQ(AwaitBox(), "[9]");
    // VERIFY_ERROR is final: the second address is still unused, but nobody calls there.
    EXPECT_FALSE(m_server.HasCaller());
    Click("Ok");
    EXPECT_TRUE(ReachesLauncher());
    EXPECT_THAT(LoginRecord::GetAll(), IsEmpty());
}

TEST_F(RoadTest, NoUsableGameServerIsANetworkError) {
    // First a list with no address at all, then one whose two entries hold no usable port. Both
    // must end in the network error's box instead of a wait for a caller.
    for (const std::vector<std::string>& urls : {std::vector<std::string>(), {"no port", "host:x"}}) {
        Client::SetGameUrls(urls);
        PassLoginServer();
        EXPECT_EQ(AwaitBox(), "[10]");
        Click("Cancel");
    }

    // So is a success that comes with the connection's end. OK starts all over.
    Client::SetGameUrls({m_address});
    PassLoginServer();
    AnswerToken();
    // No Await stands between the reply and the hang-up, so the client may find both at once in
    // its next frame.
    m_server.HangUpHeard();
    EXPECT_EQ(AwaitBox(), "[10]");
    Click("Ok");
    Accept();
    Expect<Packet::LoginReq>(Packet::LOGIN_REQ);
}

TEST_F(RoadTest, TheQueueIsPolledAndCanBeLeft) {
    LogIn();
    EXPECT_TRUE(IsWaiting());
    Send(Packet::QUEUEINFO_SYNC, Body<Packet::QueueInfoSync>("waitnum: 7"));
    Await([] { return TextAt("Place") == "[39]7"; });
    EXPECT_FALSE(IsWaiting());

    // The new number comes at once but the panel keeps to its own pace: 7 still stands after one
    // second and gives way to 4 after two. Just past the two seconds the client asks for the queue
    // again.
    Receive<Packet::QueueInfoSync>(Packet::QUEUEINFO_SYNC, "waitnum: 4");
    Frames(1, 1);
    EXPECT_EQ(TextAt("Place"), "[39]7");
    Frames(1, 1);
    EXPECT_EQ(TextAt("Place"), "[39]4");
    Frames(1, 0.01);
    Expect<Packet::QueueInfoReq>(Packet::QUEUEINFO_REQ);

    Click("Leave");
    // The request must reach the server before the connection goes. Afterwards the client neither
    // calls again nor leaves the login scene.
    Expect<Packet::LogoutReq>(Packet::LOGOUT_REQ);
    RunFor(1);
    EXPECT_EQ(TextAt("Place"), "");
    EXPECT_FALSE(m_server.HasCaller() || Net::Instance()->Connected());
    EXPECT_EQ(engine::Scenes::Active().Name(), "Scenes_Login");
}

TEST_F(RoadTest, AQueuePanelThatComesTooLateIsClosed) {
    LoginQueueUI::Instance().ShowLoginQueueUI("wait", nullptr);
    // Asserted because the case needs a panel that is still loading when it is closed. If it were
    // already there, the rest would prove nothing.
    ASSERT_EQ(TextAt("Place"), "");
    LoginQueueUI::Instance().CloseNoticeUI();
    test::FinishLoads();
    Frames();
    EXPECT_FALSE(engine::SceneObject::Find("UI_LoginQueue_Panel"));
}

TEST_F(RoadTest, RolesAreCreatedAndRefused) {
    const auto roles = RoleController::Instance();
    roles->ListRole();
    // The refusal is logged and the waiting indicator stays up. The empty list that follows ends
    // the waiting, as the first turn of the loop below checks, and enters with false, where a list
    // with roles gave true.
    Receive<Packet::ListRoleRep>(Packet::LISTROLE_REP, "errcode: UNKNOWN_ERROR");
    EXPECT_TRUE(IsWaiting() && m_log.Contains("列举角色失败，未知错误"));
    Receive<Packet::ListRoleRep>(Packet::LISTROLE_REP, "");
    EXPECT_EQ(ScriptCalls(), "EnterGame.Enter(false)");

    // The first element has to spell out std::pair: a nested brace list takes no part in deducing
    // the type of the list and is merely converted to it.
    for (const auto& [code, hint] : {std::pair{"PARAM_ERROR", "[42]"}, {"UNKNOWN_ERROR", "[43]"}}) {
        EXPECT_FALSE(IsWaiting());
        roles->CreateRole("Ann", 2);
        EXPECT_TRUE(IsWaiting());
        Receive<Packet::CreateRoleRep>(Packet::CREATEROLE_REP, base::Format("errcode: {0}", code));
        EXPECT_EQ(BoxText(), hint);
        Click("Ok");
    }
    roles->CreateRole("Ann", 2);
    // The reply alone sets the player's id; no base data is sent here. Its creation time goes on
    // to the channel as text, at the end of the role's report.
    Receive<Packet::CreateRoleRep>(Packet::CREATEROLE_REP, "roleid: 6 nickname: 'Ann' create_time: 99");
    EXPECT_EQ(Player::Self().Id, 6u);
    EXPECT_THAT(VendorCalls("channel.RoleCreated"),
                ElementsAre(testing::HasSubstr(R"("6","Ann","1","0","0","0","99")")));

    // The OK of this box logs out of the channel as well, which the boxes for a refused creation
    // did not.
    Receive<Packet::EnterRoleRep>(Packet::ENTERROLE_REP, "errcode: PARAM_ERROR");
    EXPECT_FALSE(IsWaiting());
    EXPECT_EQ(BoxText(), "[38]");
    Click("Ok");
    EXPECT_EQ(VendorCalls("channel.Logout").size(), 1u);
}

/// The server takes every message that reaches it, as one without a test for repeats would, and reads until a random
/// byte. Calls are made in every frame, also while the client is logging in again.
TEST_F(RoadTest, EveryCallArrivesOnceThroughCutsAtRandomBytes) {
    constexpr int kCuts = 40;
    LogIn();
    // The seed is fixed, so the random choices come in the same order in each run, although the
    // sockets' timing may differ.
    engine::Random random(7);
    int made = 0, arrived = 0;
    const auto awaitCalling = [&](const std::function<bool()>& done) {
        Await([&] {
            // The call is made before the condition is tested, so each wait makes at least one.
            // Its text is its own number, which lets the other side notice a gap, a repeat or a
            // wrong order.
            Player::Self().GetLua()->CallServerScript(std::to_string(++made));
            return done();
        });
    };
    const auto take = [&] {
        // An ASSERT inside a lambda leaves just the lambda, so the loops also ask HasFailure to
        // stop the test.
        ASSERT_EQ(Expect<Packet::ScriptCallNtf>(Packet::SCRIPTCALL_NTF).buff(), std::to_string(++arrived));
    };

    for (int cut = 0; cut < kCuts && !HasFailure(); ++cut) {
        for (int whole = random.Range(0, 30); whole > 0; --whole) {
            awaitCalling([&] { return m_server.HasBytes(); });
            take();
            // A ping's header carries m_received, so in some rounds the client hears midway how
            // far the server has read, and in others not before the next login.
            if (random.Range(0, 4) == 0) Send(Packet::CLIENT_PING);
        }
        awaitCalling([&] { return m_server.HasBytes(); });
        // The bytes read here are lost with the connection and don't raise m_received. The client
        // has to send that call again in full.
        m_server.ReadBytes(random.Range(0, 12));
        m_server.HangUp();

        awaitCalling([&] { return m_server.HasCaller(); });
        m_server.Accept();
        awaitCalling([&] { return m_server.HasBytes(); });
        // Read directly and not through Expect, which would set m_received to the token request's
        // own number, 1. The reply has to carry the number of the last whole call, from which the
        // client knows where to go on.
        const PacketData token = m_server.Read();
        ASSERT_EQ(token.head.id, Packet::TOKEN_LOGIN_REQ);
        ASSERT_EQ(token.head.seq, 1);
        Send(Packet::TOKEN_LOGIN_REP);
    }
    while (arrived < made && !HasFailure()) take();
    // The shorter log line is also found inside the longer one, so its count holds both kinds; the
    // difference must be one for each cut. By now no new calls are made, since take waits through
    // the plain Await.
    Await([&] { return m_log.Count("重登结束") - m_log.Count("自动重登结束") == kCuts; });
    EXPECT_FALSE(m_server.HasBytes());
    EXPECT_EQ(BoxText(), "");
}

TEST_F(RoadTest, AFailedReloginAlwaysOffersAWayOn) {
    LogIn();
    m_server.HangUp();
    Accept();
    EXPECT_FALSE(Expect<Packet::TokenLoginReq>(Packet::TOKEN_LOGIN_REQ).isfirst());
    // One step just over 5 is enough to end the wait for the relogin's answer.
    Frames(1, 5.01);
    EXPECT_EQ(BoxText(), "[10]");
    Click("Ok");
    AnswerToken("errcode: LOAD_ERROR");
    EXPECT_EQ(AwaitBox(), "[40]");
    Click("Ok");
    // Closing the refusal's box leads back to the question whether to try again, so the player
    // isn't left without a choice. Cancel then goes to the launcher.
    EXPECT_EQ(BoxText(), "[10]");
    Click("Cancel");
    EXPECT_TRUE(ReachesLauncher());
}

TEST_F(RoadTest, ALossRightAfterAReloginStartsTheNext) {
    LogIn();
    m_server.HangUp();
    AnswerToken();
    Await([&] { return m_log.Contains("游戏服务器重新验证成功"); });
    // Await returns as soon as the line is in the log and runs no further frame, so the loss falls
    // right behind the verification. The client cutting the connection itself must also start a
    // relogin.
    Net::Instance()->Disconnect();
    AnswerToken();
    Await([&] { return m_log.Count("游戏服务器重新验证成功") == 2; });
}

TEST_F(RoadTest, ALoginPanelThatCantBeLoadedBringsABoxWhoseOkGoesBackToTheLaunch) {
    // This game has no bundle "ui_login_panel".
    m_login->ShowLoginPanel();
    test::FinishLoads();
    RunFor(1);
    EXPECT_THAT(BoxText(), testing::HasSubstr("ui_login_panel"));
    EXPECT_FALSE(engine::SceneObject::FindOfType<UI_Login_Panel_Update>());
    Click("Ok");
    EXPECT_TRUE(ReachesLauncher());
}

TEST_F(RoadTest, ScriptsThatFailToStartBringABoxWhoseOkGoesBackToTheLaunch) {
    engine::Port<GameSession>::Find()->OfferScriptsAgain();
    Frames();
    EXPECT_EQ(BoxText(), StringConst::GetText(108));
    Click("Ok");
    EXPECT_TRUE(ReachesLauncher());
}

TEST_F(RoadTest, TheServersLogoutTellsItsReason) {
    const std::pair<std::string, std::string> cases[] = {
        {"LOGOUT_KICKOUT", "[15]"}, {"LOGOUT_REPLACE", "[11]"}, {"LOGOUT_CLOSE", "[32]"}};
    LogIn();
    // The boxes aren't clicked away in between, so each new reason has to show its hint in spite
    // of the box before it.
    for (const auto& [reason, hint] : cases) {
        Receive<Packet::LogoutNtf>(Packet::LOGOUT_NTF, "reason: " + reason);
        RunFor(0.5);
        EXPECT_EQ(BoxText(), hint);
    }
    EXPECT_FALSE(m_server.HasCaller());

    // An unknown reason needs no box, and a second jump changes nothing.
    Receive<Packet::LogoutNtf>(Packet::LOGOUT_NTF, "reason: LOGOUT_UNKNOWN");
    m_login->JumpToCheckUpdate();
    // One call of each kind, though the unknown reason and the direct jump both ask for the way
    // back.
    EXPECT_EQ(ScriptCalls(), "Player.OnLogout(self) Player.OnRelease(self)");
    EXPECT_TRUE(ReachesLauncher());
    EXPECT_EQ(BoxText(), "");
    EXPECT_FALSE(HostFramework::LuaManager::Current()->State());
}

TEST_F(RoadTest, ALogoutDuringTheLoginLeavesNoBoxAndNoIndicator) {
    PassLoginServer();
    Accept();
    Expect<Packet::TokenLoginReq>(Packet::TOKEN_LOGIN_REQ);
    m_login->Logout();
    // Asked for while the client is on its way out. The last line demands that this instance isn't
    // the one given out after the launcher is reached.
    const auto askedForTooLate = UI_Waiting_Panel_Manager::GetInstance();
    Expect<Packet::LogoutReq>(Packet::LOGOUT_REQ);
    EXPECT_TRUE(ReachesLauncher());
    // Thirty seconds are well past the 10 that the token step waits, so a timer left running would
    // show itself in the log or in a box.
    Frames(30, 1);
    EXPECT_EQ(BoxText(), "");
    EXPECT_FALSE(IsWaiting());
    EXPECT_FALSE(m_log.Contains("验证超时"));
    EXPECT_NE(UI_Waiting_Panel_Manager::GetInstance(), askedForTooLate);
}

TEST_F(RoadTest, TheMirrorsFollowTheServer) {
    const LuaPlayer& me = *Player::Self().GetLua();
    Receive<Packet::PlayerValuesSync>(Packet::PLAYER_VALUES_SYNC,
                                      "values {key: 2 value: -9223372036854775808} source: -1");
    Receive<Packet::PlayerValuesSync>(Packet::PLAYER_VALUES_SYNC, R"(source: 4
        values {key: 1 value: 0} values {key: 1 value: 7} values {key: 1 value: 5} values {key: 1 value: 5}
        values {key: 2 value: 9223372036854775807})");
    Receive<Packet::ScriptCallNtf>(Packet::SCRIPTCALL_NTF, "");
    Receive<Packet::ScriptCallNtf>(Packet::SCRIPTCALL_NTF, "buff: 'a\\000b'");
    using namespace std::string_literals;
    // Worked through: key 1 goes from 0 to 0 (no call), to 7 (+7), to 5 (-2), to 5 (no call). Key
    // 2 goes from the smallest 64-bit number to the largest, and the difference wraps round to -1.
    // The first sync, with source -1, calls nothing. The s suffix keeps the text whole beyond its
    // zero byte.
    EXPECT_EQ(ScriptCalls(),
              "Player.OnValueChange(self,1,7,4) Player.OnValueChange(self,1,-2,4) Player.OnValueChange(self,2,-1,4) "
              "Rpc.OnCallScript() Rpc.OnCallScript(a\0b)"s);
    // The upper 32 bits of a key are the first index and the lower 32 the second: 0x100000002 is
    // read as (1, 2).
    Receive<Packet::PlayerVarsSync>(Packet::PLAYER_VARS_SYNC, "vars {key: 0x100000002 value: 3}");
    EXPECT_EQ(me.GetVar(1, 2), 3);
    EXPECT_EQ(me.GetVar(2, 1), 0);

    Receive<Packet::GuildBaseInfoSync>(Packet::GUILD_BASEINFO_SYNC, "id: 7 name: 'Owls' joinlimit: 4 flag: 3");
    Receive<Packet::GuildValuesSync>(Packet::GUILD_VALUES_SYNC, "values {key: 1 value: 50}");
    Receive<Packet::GuildVarsSync>(Packet::GUILD_VARS_SYNC, "vars {key: 1 value: 6}");
    EXPECT_EQ(ScriptCalls(), "Guild.OnValueChange(self,1,50,0)");
    EXPECT_EQ(Guild::Self().flag, 0);
    EXPECT_FALSE(me.GetMyGuild());
    // The guild's data came earlier but is out of the scripts' reach until the player's guild id
    // matches it. Then 50 + 6 + 4 gives 60.
    Player::Self().GetLua()->SetGuildId(7);
    const std::shared_ptr<LuaGuild> guild = me.GetMyGuild();
    EXPECT_EQ(guild->GetValue(1) + guild->GetVar(0, 1) + guild->GetJionLvlLimit(), 60);
    // Leaving the guild empties its values and variables but not its name, and the pointer taken
    // before can still be used.
    Player::Self().GetLua()->SetGuildId(0);
    EXPECT_EQ(guild->GetValue(1) + guild->GetVar(0, 1), 0);
    EXPECT_EQ(guild->Name(), "Owls");

    Receive<Packet::ServerTimeSync>(Packet::SERVERTIME_SYNC, "time: 5000 local_time: 9000");
    EXPECT_NEAR(ServerTime::GetCurTime(), 5000, 1);
    EXPECT_NEAR(ServerTime::GetCurLocalTime(), 9000, 1);

    // A new login empties the player's mirrors at its start, before a server has answered; me
    // still refers to the same player.
    m_login->Login();
    EXPECT_EQ(me.GetValue(1) + me.GetVar(1, 2), 0);
}

/// Fields of small numbers and short texts, which most messages accept.
std::string RandomBody(engine::Random& random) {
    std::string body;
    for (int fields = random.Range(0, 6); fields > 0; --fields) {
        const bool text = random.Range(0, 3) == 0;
        // A protobuf tag: the field's number shifted left by three, with the wire type in the low
        // bits, 2 for text and 0 for a number. Field 3 as a number gives 24.
        body += static_cast<char>(random.Range(1, 9) << 3 | (text ? 2 : 0));
        if (text) {
            body += static_cast<char>(random.Range(0, 5));
            for (int i = 0; i < static_cast<std::uint8_t>(body.back()); ++i)
                body += static_cast<char>(random.Range(0, 2) ? 'a' : 8);
        } else {
            // Bytes with the high bit set say that the number goes on, and the last byte, without
            // it, ends the number. 0x85 0x02 is 5 + 2 * 128 = 261.
            for (int more = random.Range(0, 3); more > 0; --more)
                body += static_cast<char>(0x80 | random.Range(0, 128));
            body += static_cast<char>(random.Range(0, 8));
        }
    }
    return body;
}

TEST_F(RoadTest, AnyBodyUnderAnyIdIsHandledOrDropped) {
    LogIn();
    engine::Random random(11);
    for (int round = 0; round < 20000; ++round) {
        // The login's messages, the game's first ones, and ids that nobody handles.
        const auto id = static_cast<std::uint16_t>(random.Range(0, 23) + (random.Range(0, 2) ? 0 : 100));
        // Nothing but base::Error is caught, so another kind of exception fails the test.
        try {
            PacketHandlerFactory::Process(id, RandomBody(random));
        } catch (const base::Error&) {
            // What the frame loop catches and logs.
        }
        // Every twentieth round lets half a second pass, so that timeouts and loads that the
        // bodies set off can come about, and answers a box if one is open.
        if (round % 20 == 0) {
            Frames(1, 0.5);
            const char* button = random.Range(0, 2) ? "Ok" : "Cancel";
            if (engine::SceneObject::Find(button)) Click(button);
        }
    }

    // The road is still whole, once a way back to the launcher that the bodies began has ended: it waits for loads
    // that run on threads of their own, so a count of frames would only sometimes be enough.
    ASSERT_TRUE(RunUntil([&] { return !m_login->IsLeavingForLauncher(); }));
    Frames(10, 1);
    while (engine::SceneObject::Find("Ok")) Click("Ok");
    // Counted only now, because the random bodies may have brought this line into the log
    // themselves.
    const int entered = m_log.Count("游戏服务器验证成功");
    LogIn();
    EXPECT_EQ(m_log.Count("游戏服务器验证成功"), entered + 1);
    EXPECT_EQ(BoxText(), "");
}

TEST_F(RoadTest, AStepHearsItsReplyWhateverBecomesOfTheHandlers) {
    // A script may set a handler anew at any moment, and the way back to the launcher empties both as it ends.
    const std::vector<std::function<void()>> meddlers = {
        [&] {
            m_login->LoginVerifiedHandler = [](bool) {};
            m_login->GameVerifiedHandler = [](bool) {};
        },
        [&] { m_login->LoginVerifiedHandler = m_login->GameVerifiedHandler = nullptr; },
    };
    for (const auto& meddle : meddlers) {
        const int entered = m_log.Count("游戏服务器验证成功");
        const int ended = m_log.Count("登录结束");
        // The steps of LogIn are written out because the meddling has to fall between a request
        // and its reply, while the step is waiting.
        m_login->Login();
        Accept();
        Expect<Packet::LoginReq>(Packet::LOGIN_REQ);
        meddle();
        Send(Packet::LOGIN_REP, Body<Packet::LoginRep>("token {signature: 'seal' accid: 42}"));
        Accept();
        Expect<Packet::TokenLoginReq>(Packet::TOKEN_LOGIN_REQ);
        meddle();
        Send(Packet::TOKEN_LOGIN_REP);
        Await([&] { return m_log.Count("登录结束") > ended; });
        EXPECT_EQ(m_log.Count("游戏服务器验证成功"), entered + 1);
        EXPECT_EQ(BoxText(), "");
    }
}

TEST_F(RoadTest, RecordsKeepTheirOrderAndSurviveDamage) {
    engine::Preferences::SetString("LoginRecord", R"([{"level": 2, "zone": 5}, {"zone": 3, "level": 1}, 7, {}])");
    // Zone 9 is new and goes to the end. Zone 5 is known and keeps its place, and its level
    // changes from 2 to 1. The entries 7 and {} are dropped, and the zone is written first
    // whatever the order was.
    LoginRecord::Add({9, 1});
    LoginRecord::Add({5, 1});
    EXPECT_EQ(engine::Preferences::GetString("LoginRecord"),
              R"([{"zone":5,"level":1},{"zone":3,"level":1},{"zone":9,"level":1}])");
}

}  // namespace
}  // namespace rivod
