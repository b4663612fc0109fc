/*
 * Loads each of the JSON files that steer the launch and checks how it is searched, converted or
 * refused. The fixture writes a text to disk and hands back its path, which goes straight to the
 * loader under test. Some of the configurations are shared instances that keep their data from one
 * load to the next, so several tests load twice and look at what remains of the first.
 */
#include "base/files.h"
#include "launch/config/debug_config.h"
#include "launch/config/group_config.h"
#include "launch/config/notice_config.h"
#include "launch/config/package_config.h"
#include "launch/config/server_list_config.h"
#include "resources/client.h"
#include "support/engine_test.h"

namespace rivod {
namespace {

class LaunchFiles : public test::EngineTest {
protected:
    std::string File(std::string_view text) const {
        // Each call overwrites the same file, so a text has to be loaded before the next one is
        // written.
        base::WriteFileAtomically(m_dataFolder / "file.json", text);
        return m_dataFolder / "file.json";
    }
};

TEST_F(LaunchFiles, AClientLandsInTheFirstGroupThatServesItsVersionAndChannel) {
    GroupConfig groups;
    ASSERT_TRUE(groups.Load(File(R"([
        {"id": 1, "version": "1.1", "group": "old", "channels": [{"id": 10001, "urls": ["a"]}, {"id": 10001, "urls": ["b"]}]},
        {"id": 2, "version": "1.3.0", "group": "new/1", "channels": [{"id": 10001, "urls": []}, {"id": 10002, "urls": []}]}])")));
    // Only the first two numbers of a version count, and a group also serves clients older than
    // itself. So 1.1.5 fits group 1.1, and channel 10002, which that group lacks, falls through to
    // 1.3.0; 1.3.9 still fits there, while 1.4.0 is too new for both. Channel 3 is in neither.
    const std::tuple<const char*, int, std::string> cases[] = {{"1.1.5", 10001, "old"},
                                                               {"1.1.5", 10002, "new/1"},
                                                               {"1.3.9", 10001, "new/1"},
                                                               {"1.4.0", 10001, ""},
                                                               {"1.0.0", 3, ""}};
    for (const auto& [version, channel, expected] : cases) {
        const auto* group = groups.FindGroup(version, channel);
        EXPECT_EQ(group ? group->group : "", expected) << version;
    }
    // Channel 10001 is listed twice in this group, and the later entry wins.
    EXPECT_EQ(groups.FindGroup("1.0.0", 10001)->channels.at(10001).urls.front(), "b");

    // One bad entry refuses the whole file: the wrong outer type, a missing channel list, a group
    // that is an absolute path, or a URL that is no string. A slash inside the group, as in
    // "new/1" above, is fine.
    for (const char* bad : {"", "{}", "[1]", R"([{"id": 1, "version": "1", "group": "g"}])",
                            R"([{"id": 1, "version": "1", "group": "/etc", "channels": []}])",
                            R"([{"id": 1, "version": "1", "group": "g", "channels": [{"id": 1, "urls": [2]}]}])"}) {
        EXPECT_FALSE(groups.Load(File(bad))) << bad;
    }

    PackageConfig packages;
    ASSERT_TRUE(packages.Load(
        File(R"([{"id": 1, "name": "a", "packages": ["x"]}, {"id": 2, "name": "b", "packages": ["x", "y"]}])")));
    EXPECT_EQ(packages.FindPackage("y")->id, 2);
    EXPECT_EQ(packages.FindPackage("z"), nullptr);
}

TEST_F(LaunchFiles, TheServerListBoundsTheVersionsAndNamesTheServers) {
    ServerListConfig& list = ServerListConfig::Instance();
    ASSERT_TRUE(
        list.Load(File(R"({"id": "12", "name": null, "version_min": "1.0.0", "version_max": "1.2.0", "servers": [
        {"id": 4, "name": "Four", "state": 3, "urls_login": ["h:1"], "urls_game": []}]})")));
    const std::tuple<const char*, bool, bool, bool> cases[] = {{"0.9.9", false, false, false},
                                                               {"1.0.0", true, false, false},
                                                               {"1.2.0.7", true, true, false},
                                                               {"1.10.0", false, true, true}};
    for (const auto& [version, inRange, latest, newer] : cases) {
        EXPECT_EQ(std::tuple(list.InVersion(version), list.IsLatestVersion(version),
                             list.ClientVersionNewThenServer(version)),
                  std::tuple(inRange, latest, newer))
            << version;
    }
    EXPECT_EQ(list.GetServerState(4), ServerListConfig::HOT);
    EXPECT_EQ(list.GetServerState(5), 0);
    EXPECT_EQ(list.GetServerNameByID(5), "Error");

    EXPECT_FALSE(
        list.Load(File(R"({"id": 1, "name": "", "version_min": "1", "version_max": "1", "servers": [{"id": 1}]})")));
    // A failed load does not leave the servers of the earlier list in place.
    EXPECT_TRUE(list.GetServerList().empty());
}

TEST_F(LaunchFiles, OnlyShownNoticesOfAKnownTypeAreLive) {
    using enum NoticeInfoType;
    NoticeConfig& notices = NoticeConfig::Instance();
    ASSERT_TRUE(notices.Load(
        File(R"([{"type": 1, "show": 0}, {"type": 3}, {"type": 3, "show": true}, {"type": 7, "show": 1}])")));
    EXPECT_FALSE(notices.CheckNoticeExist(CloseServerNotice));
    EXPECT_TRUE(notices.CheckNoticeExist(LoginNotice));
    EXPECT_FALSE(notices.CheckNoticeExist(NoticeInfoType{7}));
    EXPECT_TRUE(m_log.Contains("ShowNoticeUI Error: Notice Type [LoginNotice] is exist!"));

    EXPECT_FALSE(notices.Load(File(R"([{"type": "login"}])")));
    EXPECT_FALSE(notices.Load(File("[3]")));
    // Text that is no JSON at all counts as an empty list, unlike JSON of the wrong shape, which
    // is refused.
    EXPECT_TRUE(notices.Load(File("not JSON")));
    EXPECT_FALSE(notices.CheckNoticeExist(LoginNotice));
    EXPECT_FALSE(notices.ShowNoticeUI(LoginNotice, nullptr, "", "", true));
}

TEST_F(LaunchFiles, TheDebugSwitchesConvertByTheirOwnRules) {
    DebugConfig debug;
    EXPECT_TRUE(debug.Load(File("[]")));
    // These are the values that hold when the file gives none.
    EXPECT_EQ(debug.LoginSceneType(), 1);
    EXPECT_TRUE(debug.HasLanguageType());
    EXPECT_EQ(debug.GetPayDebugValue(), "1");

    ASSERT_TRUE(
        debug.Load(File(R"({"internalpay": "1", "zembrapay": true, "zemb_web_activity": 2, "pay_debug_flag": "1",
        "pay_debug_flag_value": 0.01, "gm_view_flag": "yes", "config_type": 5})")));
    EXPECT_TRUE(debug.IsOpenInternalPay() && debug.PayDebugFlag());
    EXPECT_FALSE(debug.IsThirdPayOpen() || debug.IsWebActivityOpen());
    EXPECT_EQ(debug.GetPayDebugValue(), "0.01");
    // A bad value here passes the load and throws only when it is read, while the last one below
    // already fails the load.
    EXPECT_THROW(debug.GMViewFlag(), base::Error);
    EXPECT_THROW(debug.GetConfigType(), base::Error);
    EXPECT_FALSE(debug.Load(File(R"({"Res_loading_show_img_type": "on"})")));
}

TEST_F(LaunchFiles, TheFirstPaymentUrlFoundStays) {
    engine::CurrentSettings().channel.type = 3;
    Client::SetClientVersionAndFileServerUrl({.Sdkid = 7});
    DebugConfig debug;
    // Type 3 is looked up as channel 10003, so the plain 3 does not match. The entry without a
    // channel is passed over.
    debug.Load(
        File(R"({"channels": [{"sdk_id": 7, "channel_id": 3, "pay_callback_url": "plain id"}, {"sdk_id": 7}]})"));
    EXPECT_EQ(debug.GetPayCallbackUrl(), "");
    debug.Load(File(R"({"channels": [{"sdk_id": 7, "channel_id": 10003, "pay_callback_url": "first"},
                                     {"sdk_id": "7", "channel_id": "10003", "pay_callback_url": "second"}]})"));
    // Both entries match, the second by strings, and within one file the last match wins. Once
    // found, the URL outlives a later file that has none; the empty result above was not kept in
    // that way.
    EXPECT_EQ(debug.GetPayCallbackUrl(), "second");
    debug.Load(File("{}"));
    EXPECT_EQ(debug.GetPayCallbackUrl(), "second");
}

}  // namespace
}  // namespace rivod
