/*
 * Drives the login panel through server choice, channel sign-in, account login and the back key,
 * against a template built in code. The fixture starts the game in its constructor but leaves the
 * panel closed, so a test can set preferences and settings first and then call Open, which loads a
 * server list and shows a new panel. Tests call the panel's handlers directly and check scene
 * objects, preferences, the log and the vendor's calls. Preferences and the ServerChoice service
 * carry state from one Open to the next within a test.
 */
#include "base/files.h"
#include "base/strings.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input_queue.h"
#include "engine/platform/preferences.h"
#include "login/road/login_record.h"
#include "login/screens/login_panel.h"
#include "login/screens/server_choice.h"
#include "login/services/sdk_manager.h"
#include "login_test.h"
#include "resources/client.h"
#include "support/own_bus.h"

namespace rivod {
namespace {

using engine::Preferences;
using engine::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;
using enum ServerListConfig::ServerState;

/// A panel whose controls are all children of the root, named after their fields.
std::string PanelTemplate() {
    // Keyed by component type, with the names separated by spaces; the empty key stands for
    // children without a component.
    const std::map<std::string, std::string> controls{
        {"",
         "Node_SwitchServer Node_SelectServer Node_Login Node_Sdk_Login_UI Node_OpenNotice Node_ResetCache "
         "Obj_LogoImg Obj_LogoRoot Button_Sdk_Login Button_FixServerItem Image_ServerItemHighlight "
         "Grid_ServerContainer Grid_RoleServerContainer Content_OptionScrollView"},
        {"Text",
         "Text_VersionNumber Text_SelectServerName Text_FixServerItemName Text_TitleRecommedServerName "
         "Text_TitleRoleServerName"},
        {"Image", "Image_LoginBG Image_OpenNotice Image_SelectServerState Image_FixServerItemState"},
        {"InputField", "InputField_Account InputField_Password"},
        {"Toggle", "Toggle_RemPassword"},
        {"ScrollRect", "ScrollView_Option"}};
    base::Json panel = base::Json::Parse(R"({"type": "UI_Login_Panel_Update", "Button_ServerItem": "Entry",
        "ToggleGroup_ServerOptionParent": "Tabs", "Toggle_MyServerOption": "Tabs/Own", "Toggle_ServerOption": "Tabs/Page"})");
    // These children need structure of their own, so their fields are set by path above. Entry and
    // Page start inactive, which keeps them out of what ShownChildren returns.
    std::string children = R"(
        {"name": "Entry", "active": false, "children": [
            {"name": "Text_ServerItemName", "rect": {}, "components": [{"type": "Text"}]},
            {"name": "Image_ServerItemState", "rect": {}, "components": [{"type": "Image"}]}]},
        {"name": "Tabs", "children": [{"name": "Own", "components": [{"type": "Toggle"}]},
            {"name": "Page", "active": false, "components": [{"type": "UILoginServerOption"},
                {"type": "Toggle", "onValueChanged": [{"target": ".", "method": "OnServerOptionToggleClick"}]}],
             "children": [{"name": "Text_ServerOptionName", "rect": {}, "components": [{"type": "Text"}]}]}]})";
    // Each name becomes both a field of the panel and a child of that name, so
    // "Toggle_RemPassword" points to a child with one Toggle. The leading comma relies on the
    // handwritten children before it.
    for (const auto& [type, names] : controls) {
        for (const std::string& name : base::Split(names, ' ')) {
            panel.Set(name, name);
            children += base::Format(R"(, {{"name": "{0}", "rect": {{}}, "components": [{1}]}})", name,
                                     type.empty() ? "" : R"({"type": ")" + type + R"("})");
        }
    }
    return base::Format(R"({{"rect": {{}}, "components": [{0}], "children": [{1}]}})", panel.Dump(), children);
}

class PanelTest : public test::LoginTest {
protected:
    PanelTest() {
        Start({{"bundles/ui_login_panel/ui_login_panel.template", PanelTemplate()},
               {"bundles/ui_p_logo_01/UI_P_Logo_01.template", "{}"}});
    }

    /// With servers of these ids and states.
    void Open(const std::vector<std::pair<int, int>>& servers = {{1, NEW}}) {
        // The id also goes into the login address, so server 8 gets "l8" and a test can tell from
        // the address which server was chosen.
        std::vector<std::string> entries;
        for (const auto& [id, state] : servers) {
            entries.push_back(base::Format(
                R"({{"id": {0}, "name": "s", "state": {1}, "urls_login": ["l{0}"], "urls_game": []}})", id, state));
        }
        const std::string file = m_dataFolder.Path() / "servers.json";
        base::WriteFileAtomically(
            file, R"({"id": 1, "name": "", "version_min": "1.0.0", "version_max": "1.0.0", "servers": [)" +
                      base::Join(entries, ",") + "]}");
        ASSERT_TRUE(ServerListConfig::Instance().Load(file));

        // Closing first lets a test call Open repeatedly and get a new panel each time. The handle
        // is looked up last, once the loads are through; one kept from before would belong to the
        // closed panel.
        m_login->CloseLogin();
        Frames();
        m_login->ShowLoginPanel();
        test::FinishLoads();
        RunFor(1);
        // The panel asks for its logo as it opens, and a loader thread may take longer than those frames.
        test::FinishLoads();
        m_panel = SceneObject::FindOfType<UI_Login_Panel_Update>();
    }

    // Gives direct children in their order in the scene. A parent that is missing or inactive
    // gives an empty list too, just like one with nothing to show.
    static std::vector<std::string> ShownChildren(std::string_view path) {
        std::vector<std::string> names;
        if (const auto parent = SceneObject::Find(path)) {
            for (const SceneObject* child : parent->ChildView()) {
                if (child->ActiveSelf()) names.push_back(child->Name());
            }
        }
        return names;
    }

    template <class T>
    static engine::Handle<T> Get(std::string_view path) {
        return SceneObject::Find(path)->GetComponent<T>();
    }

    // No frame runs between the two calls; the time afterwards is for what resuming sets off.
    void PauseAndResume() {
        m_runtime.SetPaused(true);
        m_runtime.SetPaused(false);
        RunFor(1);
    }

    engine::Handle<UI_Login_Panel_Update> m_panel;
};

TEST_F(PanelTest, AFirstVisitOpensTheRecommendedServersPage) {
    Preferences::SetInt("LastServer", 12);
    // Pages hold eight ids each: 1 and 8 fall on page 1, 9 to 16 on page 2, 17 on page 3. The
    // remembered server 12 is hidden, so it is forgotten and the NEW server 9 is offered, with its
    // page's tab first. On that page 12 is left out, while 16 is listed despite its maintenance.
    Open({{1, HOT}, {8, BURST}, {17, HOT}, {9, NEW}, {12, HIDE}, {16, MAINTAIN}});
    EXPECT_EQ(Preferences::GetInt("LastServer"), 0);
    EXPECT_EQ(TextAt("Text_SelectServerName"), "[1003]9 s");
    EXPECT_THAT(ShownChildren("Tabs"), ElementsAre("2", "3", "1"));
    EXPECT_EQ(TextAt("Tabs/2/Text_ServerOptionName"), "[1008]9 16");
    EXPECT_THAT(ShownChildren("Grid_ServerContainer"), ElementsAre("9", "16"));
    EXPECT_TRUE(SceneObject::Find("Obj_LogoRoot/Logo"));

    Get<engine::Toggle>("Tabs/1")->SetIsOn(true);
    m_panel->DisplayServerList();
    EXPECT_THAT(ShownChildren("Grid_ServerContainer"), ElementsAre("1", "8"));

    // The item's handler takes the server from ServerChoice, so setting the id there stands in for
    // picking an entry. LastServer is expected to change only with the login that follows.
    engine::Service<ServerChoice>().serverItemId = 8;
    m_panel->OnServerItemButtonClick();
    m_panel->OnServerLoginButtonClick();
    EXPECT_EQ(Preferences::GetInt("LastServer"), 8);
    EXPECT_THAT(Client::LoginUrls(), ElementsAre("l8"));
    EXPECT_EQ(m_login->Account, "undefined");
    EXPECT_THAT(m_login->Password, testing::HasSubstr("secret-token"));

    // The tab outlives the panel, and the next list may lack its page.
    Open({{9, HOT}, {8 * 5, HOT}});
    // Servers 9 and 40 lie on pages 2 and 5, so the chosen page 1 has nothing to list.
    Preferences::SetInt("LastServer", 9);
    engine::Service<ServerChoice>().serverOptionId = 1;
    m_panel->DisplayServerList();
    EXPECT_THAT(ShownChildren("Grid_ServerContainer"), IsEmpty());
}

TEST_F(PanelTest, ALaterVisitListsTheServersPlayedOn) {
    Preferences::SetInt("LastServer", 9);
    // Zone 99 is not in the server list and must not show up; the other two are expected by
    // ascending id, not in the order recorded.
    for (const int zone : {17, 1, 99}) LoginRecord::Add({zone, 1});
    std::vector<std::pair<int, int>> servers{{1, NEW}, {9, HOT}, {17, HOT}, {25, HOT}, {33, HOT}};
    // The first pass has five pages, one for each server. Server 41 then adds a sixth, which
    // raises the content from 480 to 510 and turns scrolling on.
    for (const float height : {480, 510}) {
        Open(servers);
        m_panel->DisplayServerList();
        EXPECT_EQ(TextAt("Text_FixServerItemName"), "[1003]9 s");
        EXPECT_EQ(TextAt("Text_TitleRoleServerName"), "[1012]");
        EXPECT_THAT(ShownChildren("Grid_RoleServerContainer"), ElementsAre("1", "17"));
        EXPECT_EQ(Get<engine::RectTransform>("Content_OptionScrollView")->SizeDelta().y, height);
        EXPECT_EQ(Get<engine::ScrollRect>("ScrollView_Option")->IsEnabled(), height > 480);
        servers.push_back({41, HOT});
    }
}

TEST_F(PanelTest, WithoutServersNothingStarts) {
    Open({{1, HIDE}});
    m_panel->OnServerItemButtonClick();
    m_panel->OnServerLoginButtonClick();
    EXPECT_THAT(ShownChildren("Grid_ServerContainer"), IsEmpty());
    EXPECT_FALSE(m_log.Contains("登录开始"));
}

TEST_F(PanelTest, AfterAFailureOnlyThePlayerSignsInAgain) {
    // Has to come before Open, because the panel signs in as it opens and uses up the first
    // outcome.
    SetSettings(R"({"outcomes": {"login": ["failure", "success"]}})");
    Open();
    EXPECT_TRUE(SceneObject::Find("Node_Sdk_Login_UI") && SceneObject::Find("Button_Sdk_Login"));
    EXPECT_FALSE(SceneObject::Find("Node_SwitchServer") || SceneObject::Find("Node_OpenNotice"));
    PauseAndResume();
    EXPECT_EQ(VendorCalls("channel.Login").size(), 1u);

    // The channel's dialog goes away without an answer while the player is elsewhere.
    engine::ChannelService::Current().SetListener(nullptr);
    // The count covers the whole test: one sign-in on opening, one from this retry, and one from
    // resuming while the retry is unanswered. Resuming after the plain failure above added none.
    m_panel->OnClickLoginRetry();
    PauseAndResume();
    EXPECT_EQ(VendorCalls("channel.Login").size(), 3u);
}

TEST_F(PanelTest, StartSignsInFirstWhenTheChannelsLoginIsGone) {
    Open();
    SDKManager::Instance().OnSDKLoginGame();
    m_panel->OnServerLoginButtonClick();
    RunFor(1);
    EXPECT_FALSE(m_log.Contains("SDK login game start"));

    SDKManager::Instance().Initialize();
    m_panel->OnServerLoginButtonClick();
    Frames(2);
    EXPECT_EQ(VendorCalls("channel.Login").size(), 2u);
    EXPECT_EQ(m_log.Count("登录开始"), 1);

    // The short waits end with the panel.
    EXPECT_TRUE(IsWaiting());
    m_login->CloseLogin();
    EXPECT_FALSE(IsWaiting());
}

TEST_F(PanelTest, AnAccountLoginKeepsNoPasswordInThePreferences) {
    Preferences::SetString("Password", "left-over");
    Open({{1, MAINTAIN}});
    EXPECT_EQ(Get<engine::InputField>("InputField_Password")->GetText(), "left-over");
    // The first click finds no account and gives [1021]. The account is filled in only afterwards,
    // so the second click gets further and gives [32] for the server under maintenance.
    for (const char* hint : {"[1021]", "[32]"}) {
        m_panel->OnLoginButtonClick();
        EXPECT_EQ(BoxText(), hint);
        Click("Ok");
        Get<engine::InputField>("InputField_Account")->SetText("ann");
    }

    Open();
    Get<engine::InputField>("InputField_Account")->SetText("ann");
    Get<engine::InputField>("InputField_Password")->SetText("hunter2");
    m_panel->OnLoginButtonClick();
    // The login starts some time after the click, between 0.4 and 0.6 here, so both sides of the
    // wait are checked.
    RunFor(0.4);
    EXPECT_FALSE(m_log.Contains("登录开始"));
    RunFor(0.2);
    EXPECT_TRUE(m_log.Contains("登录开始"));
    EXPECT_EQ(m_login->Password, "hunter2");
    EXPECT_EQ(Preferences::GetString("Account"), "ann");
    EXPECT_EQ(Preferences::GetInt("IsRemberPassword"), 1);
    // Reads the file itself, since the login manager still holds the password in memory. The older
    // stored password must be gone as well.
    const std::string stored = base::ReadFile(m_dataFolder.Path() / "preferences.json").value();
    EXPECT_FALSE(base::Contains(stored, "hunter2") || base::Contains(stored, "left-over"));
}

TEST_F(PanelTest, TheKeyringRemembersThePasswordWhileTheToggleIsOn) {
    // Outside the run with a keyring the test ends here and counts as passed.
    if (!test::IsRunAgainIn(test::kWithKeyring)) return;
    engine::CurrentSettings().keyring = true;
    Open();
    // The order matters: the second pass starts with a password already remembered, so the empty
    // field shows that logging in with the toggle off also removes the old one. The toggle's own
    // state is not kept, as a new panel has it on both times.
    for (const bool remember : {true, false}) {
        Get<engine::InputField>("InputField_Account")->SetText("ann");
        Get<engine::InputField>("InputField_Password")->SetText("hunter2");
        Get<engine::Toggle>("Toggle_RemPassword")->SetIsOn(remember);
        m_panel->OnLoginButtonClick();
        Open();
        EXPECT_EQ(Get<engine::InputField>("InputField_Password")->GetText(), remember ? "hunter2" : "");
        EXPECT_TRUE(Get<engine::Toggle>("Toggle_RemPassword")->IsOn());
    }
}

TEST_F(PanelTest, TheBackKeyWorksOnlyOnceThePanelWasShownAndNotWhileLoading) {
    // An empty result means that no box came up. A box would stay open and spoil later checks, so
    // the presses that must do nothing come before the one that works.
    const auto pressBack = [&] {
        engine::Service<engine::InputQueue>().PressKey("Escape");
        Frames(4);
        return BoxText();
    };
    EXPECT_EQ(pressBack(), "");
    Open();
    const engine::Scene loading = engine::Scenes::CreateEmpty("Loading");
    EXPECT_EQ(pressBack(), "");
    engine::Scenes::Unload(loading);
    EXPECT_EQ(pressBack(), "[13]");

    // This is the first reading of the script calls, so the exact match also shows that nothing
    // earlier in the test called those modules.
    m_panel->OnOpenNotice();
    EXPECT_EQ(ScriptCalls(), "UICtrlManager.ShowNoLoginNoticeHint()");
}

}  // namespace
}  // namespace rivod
