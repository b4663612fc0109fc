/*
 * Checks what the login's services pass on to the channel, analytics, push and sharing, and what
 * they make of the answers. SetSettings decides how the vendor side behaves, with lists of
 * outcomes that are used up one call at a time. A test makes its calls and, where an answer is
 * due, runs frames to let it arrive. It then compares the recorded vendor calls, the script calls
 * and the log. Several tests also make sure that a token doesn't appear in the log.
 */
#include <httplib.h>

#include "base/files.h"
#include "launch/config/debug_config.h"
#include "login/mirrors/guild.h"
#include "login/mirrors/player.h"
#include "login/services/analytics_mgr.h"
#include "login/services/brenk_share_manager.h"
#include "login/services/sdk_manager.h"
#include "login/services/sdk_push.h"
#include "login_test.h"
#include "net/messages.pb.h"
#include "resources/client.h"

namespace rivod {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

class ServicesTest : public test::LoginTest {
protected:
    ServicesTest() {
        // Made on the spot for the sharing test, which has to finish this load before a picture
        // can be shared.
        Start({{"bundles/sharemanager/ShareManager.template", R"({"components": [{"type": "DesktopShare"}]})"}});
    }

    static SDKManager& Channel() { return SDKManager::Instance(); }

    static void SetValue(PlayerValueDef key, int value) {
        Packet::PlayerValuesSync sync;
        sync.add_values()->set_key(key);
        sync.mutable_values(0)->set_value(value);
        // Goes in the way a server's message would, so that what hangs on a change of value runs
        // too.
        Player::Self().GetValues().OnValuesSync(sync);
    }

    /// An order with one member replaced, or left out for null.
    static void Pay(std::string_view key = "id", const base::Json& value = "g1") {
        base::Json item = base::Json::Parse(
            R"({"id": "g1", "name": "Gems", "amount": "6.5", "count": 60, "cp_order": 12, "extra_params": "x"})");
        // The default arguments put the id's own value back, so a plain Pay() sends the order as
        // written. The callback further down is a script function whose calls ScriptCalls shows as
        // paid(code).
        item.Set(key, value);
        if (value.IsNull()) item.Remove(key);
        Channel().Pay(item.Dump(), Eval("Noting('paid')").AsFunction());
    }
};

TEST_F(ServicesTest, ALoginInitialisesFirstAndAFailureIsToldOnce) {
    // The first Login uses up the init failure and never gets to a login outcome. The second
    // initialises and logs in, and the third is cancelled.
    SetSettings(R"({"outcomes": {"init": ["failure", "success"], "login": ["success", "cancel"]}})");
    int successes = 0, failures = 0;
    Channel().SetLoginFailedListener([&] { ++failures; });
    Channel().Login([&] { ++successes; });
    // Still 0, because the answer doesn't come inside the call but in a later frame.
    EXPECT_EQ(failures, 0);
    Frames(3);
    EXPECT_EQ(failures, 1);

    Channel().Login();
    Frames(3);
    // The second Login passes no callback, so the one given to the first call is still in place
    // and is told.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Channel().loginSDKCBInfo, R"({"id":"77","token":"secret-token","data":"Ann","sdk_id":0})");

    Channel().Login();
    Frames(3);
    // The cancelled login tells neither listener: the sum stays at one success and one failure.
    EXPECT_EQ(successes + failures, 2);
    EXPECT_EQ(Channel().GetGroupChannel(), 10005);
    EXPECT_FALSE(m_log.Contains("secret-token"));
}

TEST_F(ServicesTest, ExitAsksUnlessTheChannelDoes) {
    Channel().ExitGame();
    EXPECT_EQ(BoxText(), "[13]");
    Click("Cancel");
    EXPECT_FALSE(m_runtime.QuitRequested());

    // Now the channel has an exit dialog of its own, so the game asks nothing and quits on the
    // channel's answer.
    SetSettings(R"({"channel": {"exit_dialog": true}})");
    Channel().ExitGame();
    Frames();
    EXPECT_TRUE(m_runtime.QuitRequested());
}

TEST_F(ServicesTest, PaymentsCarryTheOrderAndTellTheScript) {
    SetSettings(R"({"outcomes": {"pay": ["success", "cancel", "failure"]}})");
    for (int i = 0; i < 3; ++i) {
        Pay();
        Frames();
    }
    // The script's codes: 0 for success, 1 for cancel, 2 for failure.
    EXPECT_EQ(ScriptCalls(), "paid(0) paid(1) paid(2)");
    // The order is converted on the way: the amount "6.5" becomes a number and the cp_order 12
    // becomes text.
    EXPECT_THAT(VendorCalls("channel.Pay").back(), HasSubstr(R"(["g1","Gems",6.5,60,"12","","x",)"));
    EXPECT_THAT(VendorCalls("analytics.ChargeRequested").back(), HasSubstr(R"(["12","Gems",6.5,"CNY",60.0,"market"])"));

    // An order that can't be parsed, an amount that is no number and a count that isn't whole are
    // dropped without an exception. An order that lacks one of the four members in the loop
    // throws. Neither kind gets to the channel, whose count stays at 3.
    Channel().Pay("{", {});
    Pay("amount", "much");
    Pay("count", 1.5);
    EXPECT_TRUE(m_log.Contains("价格获取失败：") && m_log.Contains("数量获取失败："));
    for (const char* key : {"id", "name", "cp_order", "extra_params"}) EXPECT_THROW(Pay(key, {}), base::Error) << key;
    EXPECT_EQ(VendorCalls("channel.Pay").size(), 3u);

    const std::string debug = m_dataFolder.Path() / "debug.json";
    base::WriteFileAtomically(debug, R"({"pay_debug_flag": 1, "pay_debug_flag_value": "0.01"})");
    ASSERT_TRUE(DebugConfig::Instance().Load(debug));
    // The debug price stands in even for an order that has no amount at all.
    Pay("amount", {});
    EXPECT_THAT(VendorCalls("channel.Pay").back(), HasSubstr(R"("Gems",0.01,60)"));

    // The answer may outlive the scripts that asked.
    const auto errors = m_log.Errors();
    // The scripts close between the payment and the frame that brings its answer, so the answer
    // finds no function to call and must not log an error.
    HostFramework::LuaManager::Current()->Close();
    Frames();
    EXPECT_EQ(m_log.Errors(), errors);
}

TEST_F(ServicesTest, OnlyARiseOfTheLevelIsReported) {
    Client::SetZone(3);
    Client::SetZoneName("North");
    Player::Self().Id = 8;
    Player::Self().NickName = "Ann";
    // The first level is a starting point and not a rise, so 9 reports nothing, and neither does
    // the fall to 8. The step from 8 to 10 below is the first report, and it carries the diamonds,
    // VIP level and power set in between.
    SetValue(PLAYER_VALUE_LEVEL, 9);
    SetValue(PLAYER_VALUE_LEVEL, 8);
    SetValue(PLAYER_VALUE_DIAMOND, 100);
    SetValue(PLAYER_VALUE_DIAMOND, 101);
    SetValue(PLAYER_VALUE_FIGHTPOWER, 500);
    SetValue(PLAYER_VALUE_VIP_LEVEL, 2);
    EXPECT_THAT(VendorCalls("channel.Role"), IsEmpty());

    // Before the role's base data, and before analytics has an account.
    SetValue(PLAYER_VALUE_LEVEL, 10);
    EXPECT_THAT(VendorCalls("channel.Role"),
                ElementsAre(R"(channel.RoleUpdated["North","3","8","Ann","10","101","2","500","","Male","","0",)"
                            R"("none","0","0","none","none"])"));
    EXPECT_THAT(VendorCalls("analytics.Set"), IsEmpty());

    // The two ids must agree for the guild's name and id to appear in the report.
    Guild::Self().id = Player::Self().GuildId = 7;
    Guild::Self().name = "Owls";
    Channel().OnPlyerLogin(1234);
    Channel().OnRoleLogin();
    SetValue(PLAYER_VALUE_LEVEL, 11);
    EXPECT_THAT(VendorCalls("channel.GameEntered"), ElementsAre(HasSubstr(R"("1234","Male","Owls","7")")));
    // The order counts as well: the account comes before the details. Level 10 was reached before
    // there was an account and is made up for at the login, while 11 is sent as it happens.
    EXPECT_THAT(VendorCalls("analytics.Set"),
                ElementsAre(R"(analytics.SetAccount["8"])", R"(analytics.SetName["Ann"])",
                            R"(analytics.SetGameServer["North"])", "analytics.SetLevel[10]", "analytics.SetLevel[11]"));
}

TEST_F(ServicesTest, AnalyticsEventsGoByTheirAction) {
    const std::array<std::string, 3> cases[] = {
        {"10001", R"({"item_name": "egg", "item_number": "3"})", R"(ItemUsed["egg",3])"},
        {"10002", R"({"item_name": "egg", "item_number": "x", "price": 5})", R"(ItemBought["egg",1,5.0])"},
        {"10003", R"({"source": "mail"})", R"(CurrencyGiven[1.0,"mail"])"},
        {"10004", R"({"game_order_id": 12})", R"(ChargeSucceeded["12"])"},
        {"7", R"({"a": [1]})", R"(CustomEvent["7",{"a":[1]}])"}};
    // Numbers may come as text and the other way round: "3" becomes 3 and 12 becomes "12". A
    // number that can't be read, or isn't given, counts as 1. An action without a report of its
    // own goes out as a custom event with its data unchanged.
    for (const auto& [action, data, report] : cases) {
        AnalyticsMgr::SetEvent(action, data);
        EXPECT_EQ(VendorCalls("analytics").back(), "analytics." + report);
    }
    AnalyticsMgr::SetEvent("8", "[");
    EXPECT_TRUE(m_log.Contains("自定义打点事件8数据源异常"));
    // Data that isn't JSON is logged and skipped, but a known action without its members throws.
    // Neither leaves a report.
    EXPECT_THROW(AnalyticsMgr::SetEvent("10001", "{}"), base::Error);
    EXPECT_EQ(VendorCalls("analytics").size(), std::size(cases));

    // Four states go in and three reports come out, so one of the states passes without a report.
    for (int state = 0; state < 4; ++state) AnalyticsMgr::SetMission("m", state, "died");
    EXPECT_THAT(VendorCalls("analytics.Mission"), ElementsAre(EndsWith(R"(Begun["m"])"), EndsWith(R"(Completed["m"])"),
                                                              EndsWith(R"(Failed["m","died"])")));
}

TEST_F(ServicesTest, TheActivitysEventsSetTheSameState) {
    using Event = BrenkSDKMgr::BrenkEventType;
    BrenkSDKMgr& bridge = BrenkSDKMgr::Inst();
    bridge.Init();
    bridge.Login();
    bridge.SwitchAccount();
    Frames();
    EXPECT_TRUE(Channel().isInitSucc && Channel().hasReceiveRelogin);
    EXPECT_EQ(Channel().loginSDKCBInfo, R"({"id":"77","token":"secret-token","data":"market","version":"1.0"})");
    // The text lacks its closing brace and can't be parsed. The search for the token below covers
    // this path too, where a broken login text might be logged as it came.
    EXPECT_THROW(bridge.OnBrenkSDKEvent(Event::Login, R"({"session_id": "secret-token")"), base::Error);
    EXPECT_THROW(bridge.OnBrenkSDKEvent(Event::Init, "{}"), base::Error);
    // An event of unknown type is logged and otherwise ignored; it doesn't throw.
    bridge.OnBrenkSDKEvent(Event{9}, "?");
    EXPECT_TRUE(m_log.Contains(R"("session_id":"***")") && m_log.Contains("eventType:9eventStr:?"));
    EXPECT_FALSE(m_log.Contains("secret-token"));

    // The amount isn't a number, so the order is refused, but its callback is kept: the events
    // below reach it with 100 as success, 502 as failure and 501 as cancel.
    Pay("amount", "none");
    for (const int code : {100, 502, 501})
        bridge.OnBrenkSDKEvent(Event::Pay, base::Format(R"({{"result_code":{0}}})", code));
    EXPECT_EQ(ScriptCalls(), "paid(0) paid(2) paid(1)");

    // Without a price nothing is submitted. The one submission expected below comes from the
    // second call.
    bridge.LogEvents("10004", R"({"item_name": "egg"})");
    bridge.LogEvents("10004", R"({"price": 6, "item_name": "egg", "game_order_id": "12"})");
    EXPECT_THAT(VendorCalls("activity.SubmitGameData"),
                ElementsAre(HasSubstr(
                    R"(\"data_type\":\"5\",\"real_price\":\"6\",\"item_name\":\"egg\",\"bill_number\":\"12\"})")));

    EXPECT_EQ(Channel().platformConfig.DataToString(), R"({"data_ins_key":"0"})");
    Channel().platformConfig.StringToData("");
    Channel().platformConfig.SetData(AttrName::IS_VIP, true);
    EXPECT_EQ(Channel().platformConfig.DataToString(), R"({"isVip":"1"})");
}

TEST_F(ServicesTest, TheChannelsServerSaysWhoMayPayElsewhere) {
    httplib::Server server;
    server.Post("/pay", [](const httplib::Request& request, httplib::Response& response) {
        const bool allowed = request.get_param_value("userId") == "77" && request.get_param_value("appId") == "app";
        response.set_content(allowed ? R"({"code": 100000})" : "no", "text/plain");
    });
    // Each connection ends after one request, so that no idle one keeps a worker busy when the
    // server is stopped.
    server.set_keep_alive_max_count(1);
    // Bound before the thread starts, so that the port is known when the address is put together.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    Channel().platformConfig.SetData(AttrName::APP_ID, "app");
    Channel().platformConfig.SetData(AttrName::EXTRA_PARAMS, base::Format("http://127.0.0.1:{0}/pay", port));

    m_login->CheckIsSupportThirdPay("77");
    EXPECT_TRUE(RunUntil([] { return Channel().SupportThirdPay; }));
    // The server answers "no", which isn't JSON. The error is logged and takes back the permission
    // that the first user got.
    m_login->CheckIsSupportThirdPay("78");
    EXPECT_TRUE(RunUntil([] { return !Channel().SupportThirdPay; }));
    EXPECT_TRUE(m_log.Contains("thirdpay exception:"));
    // Has to come before the join, since the thread stays in its listening loop until the server
    // is stopped.
    server.stop();
    serving.join();
}

TEST_F(ServicesTest, PushHandsOverItsTokenAndLogsNotifications) {
    Make<SDKPush>();
    Frames(2);
    EXPECT_TRUE(m_log.Contains("push not register,no ajo"));

    const auto file = m_dataFolder.Path() / "push_log.txt";
    // Starting the push anew must clear the old record: the pattern below has to match the whole
    // file, which leaves no room for "old".
    base::WriteFileAtomically(file, "old");
    SetSettings(R"({"push": {"token": "to\"ken"}})");
    const auto push = Make<SDKPush>();
    Frames(2);
    // The quote in the token reaches the script as a plain character.
    EXPECT_EQ(ScriptCalls(), R"(MessagePush.RequestSubmitTokenAndPhone(self,to"ken,1))");
    EXPECT_FALSE(m_log.Contains("to\"ken"));

    push->ShowNotifyDelay(1, 60, 8, 22, "Hi", "Come back");
    push->CancelNotify(1);
    // From here on the record is closed. The second cancel still goes to the vendor but leaves no
    // entry in the file.
    push->DisableDebug(true);
    push->CancelNotify(2);
    push->ShowNotifyWhenRepeat(3, "daily", 10, 20);
    EXPECT_THAT(
        base::ReadFile(file).value(),
        testing::MatchesRegex("[-0-9]{10} [0-9:]{8} : ,\\+\\+Add one:uid:1,second:60,accept_from:8, accept_to22, "
                              "title:Hi, content:Come back\n[-0-9]{10} [0-9:]{8} : ,--Remove one:uid:1\n"));
    EXPECT_THAT(
        VendorCalls("push."),
        ElementsAre("push.BrenkPushRegister[]", R"(push.ShowNotifyDelay[1,60,8,22,"Hi","Come back"])",
                    "push.CancelNotify[1]", "push.CancelNotify[2]", R"(push.ShowNotifyWhenRepeat["daily",10,20])"));
}

/// Scripts write the record's entries, of any length and as many as they like: each entry keeps a line of the log, and
/// the record starts again when full, keeping the newest entries and one older file.
TEST_F(ServicesTest, ThePushRecordIsBoundedAsTheLogIs) {
    namespace fs = std::filesystem;
    const auto push = Make<SDKPush>();
    const fs::path file = m_dataFolder / "push_log.txt";
    const fs::path older = m_dataFolder / "push_log.1.txt";
    const std::string huge(std::size_t{1} << 20, 'h');
    push->ShowNotifyDelay(1, 60, 8, 22, huge, huge);
    const std::string entry = base::ReadFile(file).value();
    // The 100 bytes of leeway are for the time stamp in front and the note about the cut at the
    // end.
    EXPECT_LE(entry.size(), base::kLongestLogLine + 100);
    // The entry's full length before the cut, without its time stamp. The note gives this length
    // less the longest line that is kept.
    const std::size_t whole = std::string_view("++Add one:uid:1,second:60,accept_from:8, accept_to22, title:").size() +
                              huge.size() + std::string_view(", content:").size() + huge.size();
    EXPECT_THAT(entry, EndsWith(base::Format("h [{0} bytes cut]\n", whole - base::kLongestLogLine)));

    const std::string title(30'000, 't');
    for (int i = 2; i < 100; ++i) push->ShowNotifyDelay(i, 60, 8, 22, title, "last " + std::to_string(i));
    EXPECT_LE(fs::file_size(file), SDKPush::kLargestLog);
    EXPECT_LE(fs::file_size(older), SDKPush::kLargestLog);
    // The record starts again when the next entry would no longer fit, so the older file is full
    // to within about one entry, some 30'000 bytes.
    EXPECT_GT(fs::file_size(older), SDKPush::kLargestLog - title.size() - 100);
    EXPECT_THAT(base::ReadFile(file).value(), EndsWith(", content:last 99\n"));

    // A new push component starts with a clean record and removes the older file as well.
    Make<SDKPush>();
    Frames();
    EXPECT_FALSE(fs::exists(file) || fs::exists(older));
}

TEST_F(ServicesTest, SharingTakesItsPictureBetweenTheCallbacks) {
    const auto share = Make<BrenkShareManager>();
    const auto file = m_dataFolder.Path() / "ScreenShot.png";
    std::vector<bool> hadFile;
    const base::Action<> look = [&] { hadFile.push_back(std::filesystem::exists(file)); };

    share->OpenSomeChange(std::nullopt, "none", look, look);
    share->OpenSomeChange(std::vector<int>(), "early", look, look);
    test::FinishLoads();
    Frames();
    // Two calls were made, but one pair of callbacks is heard. The picture doesn't exist at the
    // first callback and does at the second. With no targets named, nothing is shared.
    EXPECT_THAT(hadFile, ElementsAre(false, true));
    EXPECT_THAT(VendorCalls("share"), IsEmpty());

    // Both callbacks may be empty. The targets 4 and 9 reach the vendor as text.
    share->OpenSomeChange(std::vector{4, 9}, "Look", nullptr, nullptr);
    Frames(2);
    EXPECT_THAT(VendorCalls("share"), ElementsAre(EndsWith(R"(/ScreenShot.png",2,["4","9"],100.0,100.0])")));
    EXPECT_TRUE(m_log.Contains("分享成功"));
}

}  // namespace
}  // namespace rivod
