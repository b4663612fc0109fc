/*
 * Plays the player at the launch screens and checks what is shown, logged and fetched. A test
 * serves its launch files from a Phone, launches, waits for a text and taps objects by name.
 * Waiting is also what moves the engine's clock, so the order of waits and changes to the server
 * or the settings decides what the client sees. Several tests launch one phone repeatedly, because
 * versions and shown notices are kept in its data folder. Such a Run is ended before the next one
 * starts.
 */
#include "engine/assets/scene_loading.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/text.h"
#include "engine/platform/crash_reports.h"
#include "engine/render/sprite.h"
#include "framework/game/game_manager.h"
#include "framework/storage/player_prefs_x.h"
#include "launch/config/notice_config.h"
#include "launch/phone.h"
#include "launch/screens/update_panel.h"
#include "launch/update/launch_manager.h"
#include "launch/update/patch_progress.h"
#include "launch/update/prompts.h"
#include "launch/update/resource_update_module.h"
#include "resources/client.h"
#include "resources/resource_manager.h"
#include "support/interface.h"
#include "widgets/text/text_pic.h"

namespace rivod::test {
namespace {

using engine::SceneObject;
using testing::IsEmpty;

// Gives each test a fresh Android phone with a plain package. Tests that need another kind build
// their own. The runs are locals of the tests and so end before the phone.
class Screens : public testing::Test {
protected:
    Phone m_phone;
};

TEST_F(Screens, TheLogoStaysThreeSecondsAndAppliesTheSavedGraphicsLevel) {
    // A saved level of 3 is applied, settings without a level give 2, and settings that don't
    // parse are logged with their line while the launch goes on.
    for (const auto& [setting, line] :
         {std::pair{R"({"GraphicLevel": 3})", "start lv: 3"}, {"{}", "start lv: 2"}, {"[", "line 1"}}) {
        const auto run = m_phone.Launch();
        // Launch has only loaded the scene so far and no time has run, so the logo screen still
        // finds this value.
        PlayerPrefsX::Set("GameSetting", setting);
        // Just short of three seconds the logo is up and the update has not begun. The wait of 0.3
        // s below then puts the change between 2.9 and 3.2 s.
        run->RunFor(2.9);
        EXPECT_TRUE(run->Log().Contains(line)) << setting;
        EXPECT_TRUE(SceneObject::Find("UI_Logo_Panel"));
        EXPECT_FALSE(ResourceUpdateModule::GetInst());
        ASSERT_TRUE(run->Shows("Connecting...", 0.3));
        run->Frames(3);
        EXPECT_FALSE(SceneObject::Find("UI_Logo_Panel"));
        EXPECT_EQ(engine::Service<engine::CrashReports>().Started()->channel, "chan-0");
    }
}

TEST_F(Screens, WithoutANetworkThePlayerIsAskedUntilThereIsOne) {
    const auto run = m_phone.Launch();
    engine::CurrentSettings().reachability = engine::Reachability::None;
    ASSERT_TRUE(run->Confirms("No Internet connection"));
    // The OK without a network only brings the box back; nothing may reach the server in the
    // meantime.
    run->RunFor(1);
    EXPECT_THAT(m_phone.Server().Requests(), IsEmpty());
    engine::CurrentSettings().reachability = engine::Reachability::Carrier;
    // This confirms the box that came back. Its OK now finds a network and the launch goes on.
    ASSERT_TRUE(run->Confirms("No Internet connection"));
    EXPECT_TRUE(run->ReachesLogin());
}

TEST_F(Screens, LaunchFilesOfNoUseBringABoxWhoseOkFetchesThemAgain) {
    struct Case {
        std::string file, content, box, line;
    };
    const std::string groupRefused = "Failed to load group.json";
    const std::string listRefused = "Failed to load server_list.json";
    // The cases go from text that doesn't parse, through wrong types, to well-formed values of no
    // use: a group with version "0.9" doesn't fit client 1.0.0, and "1.0.x" fails at its last
    // part.
    const Case cases[] = {
        {"/group.json", "[{", groupRefused, "Failed to load group config!"},
        {"/group.json", "", groupRefused, "Failed to load group config!"},
        {"/group.json", R"({"id": 1})", groupRefused, "Failed to load group config!"},
        {"/group.json", R"([{"id": "1", "version": 1, "group": [], "channels": {}}])", groupRefused,
         "Failed to load group config!"},
        {"/group.json", R"([{"id": 1, "version": "1.0", "group": "../evil", "channels": [{"id": 10003, "urls": []}]}])",
         groupRefused, "Failed to load group config!"},
        {"/group.json", R"([{"id": 1, "version": "0.9", "group": "g1", "channels": []}])",
         "Client.version[1.0.0],Channel[10003]", "Failed to location group!"},
        {"/group.json", R"([{"id": 1, "version": "one", "group": "g1", "channels": [{"id": 10003, "urls": []}]}])",
         "Client.version[1.0.0],Channel[10003]", "\"one\" is no integer"},
        {"/g1/server_list.json", "{}", listRefused, "Failed to load serverlist config!"},
        {"/g1/server_list.json", "", listRefused, "Failed to load serverlist config!"},
        {"/g1/server_list.json", R"({"id": 1, "name": 2, "version_min": [], "version_max": {}, "servers": 3})",
         listRefused, "Failed to load serverlist config!"},
        {"/g1/server_list.json",
         R"({"id": 1, "name": "", "version_min": "1.0.0", "version_max": "1.0.x", "servers": []})", listRefused,
         "\"x\" is no integer"},
        {"/g1/notice.json", R"([{"type": "one", "show": [1], "content": 3}])", "Failed to load notice.json",
         "Failed to load server notice list config!"}};
    for (const auto& [file, content, box, line] : cases) {
        SCOPED_TRACE(file + " " + content);
        // The cases share one phone, so the good content is kept and put back before the next
        // case.
        const std::string honest = base::ReadFile(m_phone.ServerFile(file)).value();
        m_phone.Serve(file, content);
        const auto run = m_phone.Launch();
        ASSERT_TRUE(run->Shows(box));
        EXPECT_TRUE(run->Log().Contains(line));
        // The old box may still be up just after the tap and would satisfy Shows at once. A
        // request beyond this count proves that OK fetched the file again.
        const std::size_t fetched = m_phone.Server().Requests(file).size();
        ASSERT_TRUE(run->Confirms(box));
        ASSERT_TRUE(run->RunUntil([&] { return m_phone.Server().Requests(file).size() > fetched; }, 60));
        ASSERT_TRUE(run->Shows(box));
        EXPECT_FALSE(run->loginShown);

        // Has to be in place before OK, which triggers the next fetch.
        m_phone.Serve(file, honest);
        ASSERT_TRUE(run->Confirms(box));
        ASSERT_TRUE(run->ReachesLogin());
        m_phone.ExpectRunning(0);
    }
    // The group name becomes part of paths, and "../evil" must not have left a folder here.
    EXPECT_FALSE(std::filesystem::exists(m_phone.Data() / "evil"));
}

TEST_F(Screens, MaintenanceHoldsEveryLaunchUntilItIsWithdrawn) {
    m_phone.Serve("/g1/notice.json",
                  R"([{"type": 1, "show": 1, "onceoneday": 1, "content": "Back soon", "btntext": "Retry"}])");
    // This run ends with the statement. The next launch shows the notice again although onceoneday
    // is set, so that setting doesn't limit a notice of type 1.
    ASSERT_TRUE(m_phone.Launch()->Shows("Back soon"));
    {
        const auto run = m_phone.Launch();
        ASSERT_TRUE(run->Shows("Back soon"));
        // No bundle has been opened yet.
        ResourceUpdateModule::DeleteLocalCacheDialog(false);
        ASSERT_TRUE(run->Confirms("Clear local cache"));
        // Clearing the cache starts the launch over: the notice is gone for a moment, then comes
        // back because the server still has it.
        EXPECT_FALSE(run->Shows("Back soon", 0.1));
        ASSERT_TRUE(run->Shows("Back soon"));
        EXPECT_FALSE(run->ReachesLogin());

        const std::string notice = base::ReadFile(m_phone.ServerFile("/g1/notice.json")).value();
        m_phone.Serve("/g1/notice.json", "[]");
        // The button fetches the notices again, and with an empty list the launch goes on to the
        // login.
        Tap("Goto");
        EXPECT_TRUE(run->ReachesLogin());
        EXPECT_FALSE(run->Shows("Back soon", 0));
        m_phone.Serve("/g1/notice.json", notice);
    }
    // The notice is back on the server by now; a file of this name in the data folder lets the
    // launch past it all the same.
    base::WriteFileAtomically(m_phone.Data() / "qv.tmp", "");
    EXPECT_TRUE(m_phone.Launch()->ReachesLogin());
}

TEST_F(Screens, AClientNewerThanTheServerSeesTheForcedUpdateEvenWithoutAStorePage) {
    m_phone.Publish(1);
    ASSERT_TRUE(m_phone.Launch()->ReachesLogin());
    // The client has stored version 1.0.1, and the server's newest is 1.0.0 again, which makes the
    // client the newer one.
    m_phone.Publish(0);
    m_phone.Serve("/group.json",
                  R"([{"id": 1, "version": "1.0", "group": "g1", "channels": [{"id": 10003, "urls": []}]}])");
    m_phone.Serve("/g1/notice.json",
                  R"([{"type": 4, "show": 1, "stringconst": 1, "title": "Reinstall", "btntext": "Go"}])");
    const auto run = m_phone.Launch();
    ASSERT_TRUE(run->Shows("Reinstall"));
    run->Frames();
    Tap("Goto");
    // The group has no store address, so the button has nothing to open, and that must not count
    // as an error.
    EXPECT_FALSE(run->Log().Contains("Opening"));
    EXPECT_FALSE(SceneObject::Find("UI_ResUpdate_Panel/Bar"));
    EXPECT_THAT(run->Log().Errors(), IsEmpty());
}

TEST_F(Screens, AClientNewerThanTheServerWithoutAForcedUpdateNoticeIsToldWhy) {
    m_phone.Publish(1);
    ASSERT_TRUE(m_phone.Launch()->ReachesLogin());
    m_phone.Publish(0);
    auto run = m_phone.Launch();
    // No notice of type 4 is served, so the plain message box appears. Publish(0) set both ends of
    // the range to 1.0.0.
    ASSERT_TRUE(run->Shows("Current client version [1.0.1],server version [1.0.0-1.0.0]"));
    EXPECT_TRUE(run->Log().Contains("ClientVer(DPathNew)[1.0.1],ServerMinVer[1.0.0],ServerMaxVer[1.0.0]"));
    ASSERT_TRUE(run->Confirms("please update the newest version"));
    EXPECT_TRUE(run->Log().Contains("Opening https://store/"));
    // The box comes back: nothing but a new application, or a server that knows the version, gets past it.
    ASSERT_TRUE(run->Shows("please update the newest version"));
    EXPECT_FALSE(run->ReachesLogin());
    // Without this the assignment below would build the new Run while the old one still exists.
    run.reset();
    m_phone.Publish(1);
    run = m_phone.Launch();
    ASSERT_TRUE(run->ReachesLogin());
    m_phone.ExpectRunning(1);
}

TEST_F(Screens, OnlyALargePatchAsksAndOnlyOnceADay) {
    m_phone.Serve("/g1/notice.json", R"([{"type": 2, "show": 1, "messagebox": 1, "onceoneday": 1}])");
    // Release 2 differs from the package by a few bytes, so its patch goes in without a question.
    m_phone.Publish(2);
    ASSERT_TRUE(m_phone.Launch()->ReachesLogin());
    m_phone.Publish(3);
    {
        const auto run = m_phone.Launch();
        ASSERT_TRUE(run->Shows("1.50MB file need to be updated"));
        EXPECT_FALSE(run->ReachesLogin());
        // Nothing of the large bundle is fetched before the player has agreed.
        EXPECT_THAT(m_phone.Server().Requests(m_phone.Asset("big")), IsEmpty());
    }
    // The question counts as asked today, although it was left unanswered, so this launch patches
    // straight through to release 3.
    ASSERT_TRUE(m_phone.Launch()->ReachesLogin());

    // With a raised version code the patch is due again, although release 3 was already in the
    // store.
    ++m_phone.versionCode;
    const auto run = m_phone.Launch();
    // A full day on, the question may be asked again; without the skip the patch would go in
    // silently as above.
    engine::Time::Skip(24 * 3600);
    ASSERT_TRUE(run->Confirms("MB file need to be updated"));
    ASSERT_TRUE(run->ReachesLogin());
    m_phone.ExpectRunning(3);
}

TEST_F(Screens, ANoticeIsDueOnANewDayInANewVersionOrWhenThePlayerAsks) {
    const auto run = m_phone.Launch();
    run->Frames();
    NoticeConfig& notices = NoticeConfig::Instance();
    // Serves a notice with that version, loads it straight from the server's folder and returns
    // whether it was shown. The null entry, the type given as a string and the content that looks
    // like broken JSON must not stop it.
    const auto shown = [&](const std::string& version, bool manual = false) {
        m_phone.Serve("/n.json", R"([null, {"type": "3", "show": 1, "onceoneday": 1, "messagebox": 1, "stringconst": 1,
            "content": "{broken", "noticeversion": ")" +
                                     version + "\"}]");
        EXPECT_TRUE(notices.Load(m_phone.ServerFile("/n.json")));
        return notices.ShowNoticeUI(NoticeInfoType::LoginNotice, nullptr, "", "", manual);
    };
    // The first showing is due, the same version on the same day is not, and asking by hand gets
    // past that. Version 1.0.2 is new, but going back to 1.0.1 or to no version is not. A notice
    // with 0.0.0 is shown each time, and a new day makes one without a version due again.
    EXPECT_TRUE(shown("1.0.1"));
    EXPECT_TRUE(run->Shows("{broken", 0));
    EXPECT_FALSE(shown("1.0.1"));
    EXPECT_TRUE(shown("1.0.1", true));
    EXPECT_TRUE(shown("1.0.2"));
    EXPECT_FALSE(shown("1.0.1"));
    EXPECT_FALSE(shown(""));
    EXPECT_TRUE(shown("0.0.0"));
    EXPECT_TRUE(shown("0.0.0"));
    engine::Time::Skip(24 * 3600);
    EXPECT_TRUE(shown(""));

    // Closes the notices shown so far, so that the tap on "Goto" can only reach the one opened
    // next.
    prompts::ClearAll();
    notices.ShowNoticeUICustom("Title", "Body", "Read on", "https://news/", nullptr, true);
    run->Frames();
    Tap("Goto");
    run->Frames();
    EXPECT_FALSE(run->Shows("Body", 0));
    EXPECT_TRUE(run->Log().Contains("Opening https://news/"));
}

TEST_F(Screens, TheBundledNoticePanelWorksBeforeThePatchAndListsItsBodyOnceTheGameRuns) {
    // A bar at the start of a line divides a body into parts. Before the game runs they are shown
    // as one text without the bars, so "Large\n|patch" reads as two lines.
    m_phone.Serve("/g1/notice.json", R"([{"type": 2, "show": 1, "skip": 1, "content": "Large\n|patch"},
                                         {"type": 3, "content": "One\n|Two\nlines\n|\n|Three"}])");
    m_phone.Publish(3);
    const auto run = m_phone.Launch();
    ASSERT_TRUE(run->Shows("Large\npatch"));
    run->Frames(2);
    EXPECT_TRUE(run->Shows("Updating configuration file (1.50", 0));
    Tap("Goto");
    ASSERT_TRUE(run->ReachesLogin());
    EXPECT_FALSE(SceneObject::Find("UI_ServerNotice2_Panel"));
    m_phone.ExpectRunning(3);

    // The manager's presence makes the panel show its body as a list. It is disabled, as the
    // game's scripts are not needed for that.
    AppFacade::Instance().AddManager<HostFramework::GameManager>("GameManager")->SetEnabled(false);
    // Showing the notice twice checks that the second time does not add its items to those of the
    // first.
    for (int i = 0; i < 2; ++i) {
        NoticeConfig::Instance().ShowNoticeUI(NoticeInfoType::LoginNotice, nullptr, "", "", true);
        ASSERT_TRUE(run->Shows("Three"));
    }
    std::vector<std::string> items;
    for (const auto text : SceneObject::Find("List")->GetComponentsInChildren<engine::Text>())
        items.push_back(text->GetText());
    // The body has four parts, and the empty one between "lines" and "Three" gets no item. The
    // line break inside the second part stays.
    EXPECT_THAT(items, testing::UnorderedElementsAre("One", "Two\nlines", "Three"));
    EXPECT_FALSE(SceneObject::Find("Goto")) << "it has no label";
    EXPECT_THAT(run->Log().Errors(), IsEmpty());
}

TEST_F(Screens, ALinkInANoticeOpensOnceAlsoFromAListItem) {
    m_phone.Serve("/g1/notice.json", R"([{"type": 3, "content": "<a href=https://news/>WWWWWWWW</a>"}])");
    const auto run = m_phone.Launch();
    ASSERT_TRUE(run->ReachesLogin());
    // Opens the notice anew and taps at a point given as a fraction of the text's area, with y
    // counted from the bottom. A failed assertion in here leaves just the lambda, and the test
    // goes on.
    const auto tapLink = [&](engine::Vector2 within) {
        NoticeConfig::Instance().ShowNoticeUI(NoticeInfoType::LoginNotice, nullptr, "", "", true);
        ASSERT_TRUE(run->Shows("WWWWWWWW"));
        run->Frames(2);
        const auto text = SceneObject::Find("UI_ServerNotice2_Panel")->GetComponentInChildren<TextPic>();
        Tap(PointOf(text->Object(), within));
    };
    tapLink({0.5f, 0.5f});
    AppFacade::Instance().AddManager<HostFramework::GameManager>("GameManager")->SetEnabled(false);
    // An item's text begins at its upper left.
    for (int i = 0; i < 2; ++i) tapLink({0.05f, 0.85f});
    // One tap on the single text and two on list items make three openings, so no tap opened the
    // link twice.
    EXPECT_EQ(run->Log().Count("Opening https://news/"), 3);
}

TEST_F(Screens, APatchThatChangesTheBundledNoticePanelAsksOnTheBuiltInOne) {
    m_phone.Serve("/g1/notice.json", R"([{"type": 2, "show": 1, "skip": 1, "content": "A large patch"}])");
    m_phone.Publish(4);
    const auto run = m_phone.Launch();
    ASSERT_TRUE(run->Shows("A large patch"));
    run->Frames(2);
    Tap("Goto");
    ASSERT_TRUE(run->ReachesLogin());
    NoticeConfig::Instance().ShowNoticeUI(NoticeInfoType::UpdateNotice, nullptr, "", "", true);
    // Seal comes from the bundle that release 4 adds, so finding it shows that the patched panel
    // is in use after the login.
    EXPECT_TRUE(run->RunUntil([] { return static_cast<bool>(SceneObject::Find("Seal")); }));
}

TEST(MiniClient, AsksOnTheBuiltInPanel) {
    Phone phone({engine::Platform::Android, Packing::Mini});
    phone.Serve("/g1/notice.json", R"([{"type": 2, "show": 1, "content": "A large patch"}])");
    phone.Publish(3);
    // Only the notice's appearance is checked; the run ends there, before the patch.
    EXPECT_TRUE(phone.Launch()->Shows("A large patch"));
}

TEST(UpdateScreen, TheOperatorChoosesTheLookThePicturesAndTheLinks) {
    Phone phone({engine::Platform::iOS, Packing::Mini});
    phone.Serve("/g1/debug.json", R"({"login_scene_type": 2, "config_type": "ios_sp", "Res_loading_show_img_type": 1,
        "Res_loading_show_button_type": 1, "Res_loading_show_button_url_2": "https://second/"})");
    const auto run = phone.Launch();
    ASSERT_TRUE(run->ReachesLogin());
    EXPECT_TRUE(SceneObject::Find("Night") && !SceneObject::Find("Day"));
    EXPECT_TRUE(ResourceUpdateModule::IsIOSSPMode());
    EXPECT_EQ(HostFramework::ResourceManager::GetConfigVariantName(), "ios_sp");
    Tap("Link2");
    EXPECT_TRUE(run->Log().Contains("Opening https://second/"));

    const auto picture = [] { return Find<engine::Image>("Picture")->GetSprite()->Name(); };
    // Waits for the start of a turn, from which the times below count: a_1 is still there after
    // 3.9 s and has given way to a_03 after 4.1 s.
    ASSERT_TRUE(run->RunUntil([&] { return picture() == "a_1"; }));
    run->RunFor(3.9);
    EXPECT_EQ(picture(), "a_1");
    run->RunFor(0.2);
    EXPECT_EQ(picture(), "a_03");
    // A tap moves on at once, without waiting for the four seconds to end.
    Tap("Picture");
    EXPECT_EQ(picture(), "a_2");

    Tap("ResetCache");
    // Ten seconds would be enough for two changes if the pictures went on behind the box.
    run->RunFor(10);
    EXPECT_EQ(picture(), "a_2") << "a box pauses the pictures";
    Tap("Button_Cancel");
    // After the box is closed one more turn passes, and the pictures begin again with a_1.
    run->RunFor(4.1);
    EXPECT_EQ(picture(), "a_1");
}

/// The operator's links, on the update screen and in a notice, open only web pages, as the scripts' links do.
TEST(UpdateScreen, TheLaunchsLinksOpenOnlyWebPages) {
    // A mini client shows the jump buttons.
    Phone phone({engine::Platform::Android, Packing::Mini});
    phone.Serve("/g1/debug.json", R"({"Res_loading_show_img_type": 1, "Res_loading_show_button_type": 1,
        "Res_loading_show_button_url_1": "ssh://host/", "Res_loading_show_button_url_2": " Https://second/"})");
    const auto run = phone.Launch();
    ASSERT_TRUE(run->ReachesLogin());
    Tap("Link1");
    Tap("Link2");
    NoticeConfig::Instance().ShowNoticeUICustom("Title", "Body", "Read on", "\tsmb://host/share", nullptr, true);
    run->Frames();
    Tap("Goto");
    run->Frames();
    EXPECT_TRUE(run->Log().Contains(R"(can't open "ssh://host/": only http and https links are opened)"));
    // The log writes the leading tab as \x09, so the refused address can be read in full.
    EXPECT_TRUE(run->Log().Contains(R"(can't open "\x09smb://host/share": only http and https links are opened)"));
    EXPECT_EQ(run->Log().Count("Opening "), 1);
    EXPECT_TRUE(run->Log().Contains("Opening https://second/"));
}

TEST_F(Screens, APackageWithoutItsVersionOrAResidentBundleSaysSo) {
    // The version is still readable without this bundle, so the launch gets as far as loading the
    // resident bundles and fails there.
    std::filesystem::remove(m_phone.Package() / "shaders");
    {
        const auto run = m_phone.Launch();
        EXPECT_TRUE(run->Shows("Loading file failed"));
        EXPECT_FALSE(run->ReachesLogin());
    }
    // Both bundles are missing now, and the one that holds the version is reported, since it is
    // needed first.
    std::filesystem::remove(m_phone.Package() / "lua_config_client");
    EXPECT_TRUE(m_phone.Launch()->Shows("SPath lua_config_client can't find"));
}

TEST_F(Screens, TheOnlineProbeAsksUntilSomethingAnswers) {
    const auto run = m_phone.Launch();
    const auto runner = SceneObject::Create()->AddComponent<engine::Transform>();
    // The launch changes scenes while the probe runs, and the routine would end with its object.
    engine::KeepAcrossLoads(runner->Object());
    engine::Settings& settings = engine::CurrentSettings();
    // A reply for a missing file also ends the probe, but with state 2, while a file that exists
    // gives 1.
    for (const auto& [path, state] : {std::pair{"absent", 2}, {"group.json", 1}}) {
        settings.raw.Set("online_check_url", std::string("http://127.0.0.1:3/") + path);
        bool finished = false;
        runner->StartRoutine(LaunchManager::CheckAppState([&] { finished = true; }));
        EXPECT_FALSE(run->RunUntil([&] { return finished; }, 0.1));
        // Until here nothing answers at port 3. The redirect leads the next try to the phone's
        // server, and it is taken away afterwards so that the second case starts unanswered too.
        settings.redirects.emplace_back("127.0.0.1:3", m_phone.Server().Address());
        ASSERT_TRUE(run->RunUntil([&] { return finished; }));
        settings.redirects.pop_back();
        EXPECT_EQ(Client::OnlineState(), state);
    }
}

TEST(PatchProgressTest, ReportsOnceASecondAndNeverGoesBack) {
    constexpr std::int64_t kMegabyte = 1 << 20;
    PatchProgress progress(10 * 1024 * kMegabyte);
    // Joins size and speed into one string, which is empty when no report was due.
    const auto report = [&](double now, std::int64_t bytes) {
        const auto made = progress.Update(now, bytes);
        return made ? made->size + " " + made->speed : "";
    };
    // 2048 bytes in the first 2 s are 1024 B/s. One second later no report is due yet, and the
    // bytes of that call count towards the next one: 2 MB more since second 2, over 2 s, make
    // 1024.00 K/s.
    EXPECT_EQ(report(2, 2048), "0.00M/10240.00M 1024 B/s");
    EXPECT_EQ(report(3, kMegabyte), "");
    EXPECT_EQ(report(4, 2 * kMegabyte + 2048), "2.00M/10240.00M 1024.00 K/s");
    // 3070 MB less 2048 bytes over 2 s are just under 1535 MB/s and round to it. The smaller count
    // that follows leaves the size at 3072 MB with a speed of 0, and 3072 of 10240 is the fraction
    // 0.3.
    EXPECT_EQ(report(6, 3072 * kMegabyte), "3072.00M/10240.00M 1535.00 M/s");
    EXPECT_EQ(report(8, kMegabyte), "3072.00M/10240.00M 0 B/s");
    EXPECT_FLOAT_EQ(progress.Fraction(), 0.3f);
}

}  // namespace
}  // namespace rivod::test
