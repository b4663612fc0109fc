/*
 * Creates panels, message boxes, the waiting indicator and fades from small in-memory bundles, and
 * checks what they show and whether their bundles are given back. Bundle loads are asynchronous: a
 * test asks for a panel, calls FinishLoads so that it arrives, then runs frames before looking at
 * the scene. The managers are shared objects, so a request made before its panel arrives has to be
 * kept by the manager or dropped with it.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/text.h"
#include "engine/particles/trail_renderer.h"
#include "engine/platform/screen.h"
#include "support/engine_test.h"
#include "support/interface.h"
#include "support/resources.h"
#include "ui/panels/fade_panel.h"
#include "ui/panels/message_box.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/waiting_panel.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

using engine::SceneObject;
using HostFramework::PanelManager;
using testing::ElementsAre;

// The fixedPanelId 12 picks the UIPanelConfig row with layer Window and order 300, to which
// orderOpValue is added. Wide is inactive, and its size is checked all the same.
constexpr char kShop[] = R"({"rect": {"anchor": "stretch"},
    "components": [{"type": "SortingLayerController", "fixedPanelId": 12, "orderOpValue": 5}],
    "children": [
        {"name": "Left", "rect": {"anchor": "left"}, "components": [{"type": "AutoAdjustAllScreen", "Align": "LEFT"}]},
        {"name": "Wide", "active": false, "rect": {"anchor": "stretch"},
         "components": [{"type": "AutoAdjustAllScreen", "Align": "LEFT_AND_RIGHT"}]},
        {"name": "Effect", "components": [{"type": "TrailRenderer"},
            {"type": "SortingLayerController", "layerSettingType": "InheritEffect", "orderOpValue": 1}]}]})";

// Several roles share one object, such as Label for the Ok text and the icon. Back stretches over
// the screen, so a tap in the corner lands on it.
constexpr char kBox[] = R"({"rect": {"anchor": "stretch"},
    "components": [{"type": "UI_MessageBox_Update", "btn_bg": "Back", "btn_close": "Close", "btn_ok": "Ok",
        "btn_cancel": "Cancel", "text_btn_ok": "Label", "text_btn_cancel": "Title", "image_btn_icon_obj": "Label",
        "text_title_obj": "Title", "text_title": "Title", "text_content": "Content"}],
    "children": [
        {"name": "Ok", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Cancel", "rect": {"position": [200, 0]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Back", "rect": {"anchor": "stretch"}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Close", "rect": {}, "components": [{"type": "Button"}]},
        {"name": "Label", "rect": {"anchor": "top"}, "components": [{"type": "Text"}]},
        {"name": "Title", "rect": {}, "components": [{"type": "Text"}]},
        {"name": "Content", "rect": {"anchor": "top"}, "components": [{"type": "Text"}]}]})";

class PanelsTest : public test::EngineTest {
protected:
    // Runs before the test body, so the tables are there at first use. There is no Icon table, and
    // the ui_empty_panel bundle has only a template of another name; tests below rely on both
    // gaps.
    PanelsTest() {
        test::StartResources({
            {"builtin/project.json", R"({"sortingLayers": ["Default", "Window"]})"},
            {"builtin/UIPrefab/UI_MessageBox_Local.template", kBox},
            {"bundles/ui_shop_panel/UI_Shop_Panel.template", kShop},
            {"bundles/ui_empty_panel/Other.template", R"({"rect": {}})"},
            {"bundles/ui_netconnecting_panel/UI_NetConnecting_Panel.template",
             R"({"components": [{"type": "FloatDelayCtrl"}], "children": [{"name": "Button_Recover"},
                 {"name": "Image_BG", "children": [{"name": "Image", "children": [{"name": "Text"}]}]}]})"},
            {"bundles/ui_fadeinout_panel/UI_FadeInOut_Panel.template",
             R"({"rect": {}, "components": [{"type": "Image"}, {"type": "UI_FadeInOut_Update", "m_Image_Black": "."}]})"},
            {"bundles/lua_config_ui/UIPanelConfig.json",
             R"({"id": [12], "layer_name": ["Window"], "layer_order": [300]})"},
            {"bundles/lua_config_ui/ABFileConfigHead.json",
             R"({"id": [1], "ab_name": ["heads"], "asset_name": ["a"]})"},
            {"bundles/lua_config_ui/ABFileConfigSkill.json",
             R"({"id": [1], "ab_name": ["skills"], "asset_name": ["a"]})"},
        });
    }

    // The callback writes to a local by reference, so the load has to end before the return. If no
    // panel is handed over, the result is an empty handle, which is how a refused panel is seen.
    PanelManager::Panel OpenShop() {
        PanelManager::Panel shop;
        PanelManager::CreatePanel("UI_Shop_Panel", [&](PanelManager::Panel panel) { shop = panel; });
        test::FinishLoads();
        Frames();
        return shop;
    }

    // A released bundle is closed only after a delay, so 16 s pass before the sweep. A call
    // therefore moves time on for the rest of the scene too.
    bool IsLoaded(std::string_view bundle) {
        RunFor(16);
        AssetBundleModule::GetInst()->CheckDelayRemoveAB();
        return std::ranges::count(engine::Bundle::AllOpen(), bundle, &engine::Bundle::Name) > 0;
    }

    static std::string BoxText() {
        const auto content = SceneObject::Find("UI_MessageBox_Local/Content");
        return content ? content->GetComponent<engine::Text>()->GetText() : "none";
    }
};

using PanelTableTest = test::EngineTest;

TEST_F(PanelTableTest, AMalformedOneIsReportedOnceWithItsBundle) {
    test::StartResources(
        {{"builtin/project.json", R"({"sortingLayers": ["Default", "Window"]})"},
         {"bundles/ui_shop_panel/UI_Shop_Panel.template", kShop},
         {"bundles/lua_config_ui/UIPanelConfig.json", R"({"id": []})"}},
        {{"lua_config_ui/UIPanelConfig.json.bytes", "{\"id\": [12],\n \"layer_name\": [\"Window\" 1]}"}});
    for (int i = 0; i < 2; ++i) {
        PanelManager::CreatePanel("UI_Shop_Panel", [](PanelManager::Panel) {});
        test::FinishLoads();
        Frames();
    }
    EXPECT_EQ(m_log.Count("malformed JSON"), 1);
    EXPECT_TRUE(
        m_log.Contains("ui/UIPanelConfig (UIPanelConfig.json of the bundle lua_config_ui): malformed JSON at line 2"));
}

TEST_F(PanelsTest, TheRootFollowsTheTighterSideOfTheScreen) {
    engine::Screen::SetNativeResolution(1024, 768);
    UIManager::GetInst();
    UIManager::Reset();
    Frames();
    EXPECT_EQ(SceneObject::FindAllOfType<UIManager>().size(), 1u);
    EXPECT_NEAR(UIManager::ScreenWidthScale(), 0.768f, 0.001f);
    EXPECT_EQ(UIManager::UICanvasObj()->GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight(), 0);
}

TEST_F(PanelsTest, ASceneCanvasWithoutAPanelParentGivesNoRoot) {
    // This object takes the name of the root canvas but has no panel parent, so no root is built;
    // a panel is still created, only without a parent.
    SceneObject::Create("UICanvas");
    EXPECT_FALSE(UIManager::GetInst());
    EXPECT_TRUE(m_log.Contains("Can't find GUIRoot!!!"));
    EXPECT_FALSE(OpenShop()->GetTransform()->Parent());
}

TEST_F(PanelsTest, SpriteTablesKeepTheirSlotsWhenOneIsMissing) {
    SpriteTables& sprites = UIManager::Sprites();
    EXPECT_FALSE(sprites.GetUIConfig(UIConfigTypeEnum::Head, 1));
    EXPECT_TRUE(m_log.Contains("GetUIConfig error: type [Head] < configDicList.Count[0]"));
    sprites.LoadUIConfig();
    EXPECT_FALSE(sprites.GetUIConfig(UIConfigTypeEnum::Head, 7));
    EXPECT_TRUE(m_log.Contains("dic not ContainsKey type[Head],id[7]"));
    // The missing Icon table keeps an empty slot; closing the gap would shift the types after it
    // onto another type's table.
    EXPECT_EQ(sprites.GetUIConfig(UIConfigTypeEnum::Skill, 1)->ABName, "skills");
    EXPECT_EQ(sprites.GetUIConfig("a")->ABName, "heads");
    EXPECT_EQ(sprites.GetUIConfigName(UIConfigTypeEnum::Icon, 1), "");
    EXPECT_FALSE(sprites.GetUIConfig(UIConfigTypeEnum(-1), 1));
    EXPECT_TRUE(m_log.Contains("configDicList[(int)type[Icon]] == null"));
    EXPECT_TRUE(m_log.Contains("GetUIConfig error: type [-1] < UIConfigTypeEnum.Num[Num]"));
}

TEST_F(PanelsTest, APanelKeepsToTwoToOneAndSortsByTheTable) {
    engine::Screen::SetNativeResolution(2560, 1080);
    const auto shop = OpenShop();
    const auto rectOf = [&](const char* path) { return shop->GetTransform()->Find(path).As<engine::RectTransform>(); };
    // At a canvas height of 750 the screen is 750 * 2560 / 1080 = 1777.78 wide, and the panel is
    // held to 2 * 750 = 1500. Left moves out by half the difference, 138.89, and Wide takes the
    // full width back.
    EXPECT_NEAR(rectOf(".")->Size().x, 1500, 0.01f);
    EXPECT_NEAR(rectOf("Left")->AnchoredPosition().x, -138.89f, 0.01f);
    EXPECT_NEAR(rectOf("Wide")->Size().x, 1777.78f, 0.01f);
    // 300 from the table plus 5; the inheriting effect adds its 1 to that.
    EXPECT_EQ(shop->GetComponent<engine::Canvas>()->SortingOrder(), 305);
    EXPECT_EQ(shop->GetComponentInChildren<engine::TrailRenderer>()->SortingOrder(), 306);
    EXPECT_EQ(shop->GetComponentInChildren<engine::TrailRenderer>()->SortingLayerName(), "Window");
}

TEST_F(PanelsTest, EveryLoadIsMatchedByOneRelease) {
    const auto shop = OpenShop();
    // The refused panel must not take away the reference that the living one holds, nor leave one
    // of its own.
    EXPECT_FALSE(OpenShop());
    EXPECT_TRUE(m_log.Contains("UI_Shop_Panel panel has existed that can NOT create again"));
    EXPECT_TRUE(IsLoaded("ui_shop_panel"));

    // Destroying the object directly has to release the bundle just as ClosePanelUI does, or it
    // would stay open.
    engine::DestroyImmediate(shop);
    PanelManager::ClosePanelUI(OpenShop());
    EXPECT_FALSE(IsLoaded("ui_shop_panel"));

    PanelManager::CreatePanel("UIPrefab/Nothing", nullptr, true);
    EXPECT_TRUE(m_log.Contains("InvalidPrefab, path=UIPrefab/Nothing, local=True"));

    // A bundle without the panel's template, and no bundle at all, make no panel and keep no reference.
    for (const char* path : {"UI_Empty_Panel", "UI_Missing_Panel"}) {
        bool called = false;
        PanelManager::CreatePanel(path, [&](PanelManager::Panel) { called = true; });
        test::FinishLoads();
        Frames();
        EXPECT_FALSE(called) << path;
        // The second try repeats the failure, so a reference kept by either one would leave the
        // bundle open below.
        PanelManager::CreatePanel(path, [&](PanelManager::Panel) { called = true; });
        test::FinishLoads();
        EXPECT_FALSE(called) << path;
    }
    EXPECT_FALSE(IsLoaded("ui_empty_panel"));
    EXPECT_TRUE(m_log.Contains("asset:ui_missing_panel,error:the bundle can't be opened"));
    EXPECT_FALSE(m_log.Contains("not preload") || m_log.Contains("no this dependencies by"));
}

TEST_F(PanelsTest, PushedBoxesComeBackAndUniqueOnesAreNotRepeated) {
    UI_MessageBox_Manager& boxes = UI_MessageBox_Manager::GetInst();
    std::vector<std::string> answers;
    const auto answer = [&](const char* text) { return boxes.CloseThen([&, text] { answers.push_back(text); }); };
    boxes.ShowMessageBox_OKCancel("A", answer("A ok"), answer("A cancel"));
    boxes.ShowMessageBox_Tips("B", answer("B"));
    // A box with the text "A" is already waiting under B, so this request is ignored and its
    // answer never runs.
    boxes.ShowMessageBox_OK("A", answer("second A"));
    Frames(2);
    EXPECT_EQ(BoxText(), "B");
    test::Tap(engine::Vector2{10, 10});
    Frames(2);
    EXPECT_EQ(BoxText(), "A");
    test::Tap("Cancel");
    Frames();
    EXPECT_EQ(BoxText(), "none");
    EXPECT_THAT(answers, ElementsAre("B", "A cancel"));
}

TEST_F(PanelsTest, TheIndicatorCountsItsRequestsAndAppearsLate) {
    const auto indicator = UI_Waiting_Panel_Manager::GetInstance();
    test::FinishLoads();
    // Runs 0.6 s first, which covers the delay before the indicator appears. The text is looked
    // for first because it sits inside Image_BG, so both are found when it shows.
    const auto look = [&] {
        RunFor(0.6);
        return SceneObject::Find("Image/Text") ? "text" : SceneObject::Find("Image_BG") ? "plain" : "hidden";
    };
    indicator->ShowUI(FloatType::NORMALWAITTING);
    RunFor(0.4);
    EXPECT_FALSE(SceneObject::Find("Image_BG"));
    // The request ends after 0.4 s, before the delay is over, so the indicator must not turn up
    // later.
    indicator->HideUI(FloatType::NORMALWAITTING);
    EXPECT_STREQ(look(), "hidden");

    indicator->ShowUI(FloatType::NORMALWAITTING);
    indicator->ShowUI(FloatType::NETCONNECTING);
    EXPECT_STREQ(look(), "text");
    indicator->SetSilentMode(true);
    EXPECT_STREQ(look(), "hidden");
    // Silent mode hid the indicator but did not drop the requests: with the connecting one gone,
    // the waiting one shows again.
    indicator->HideUI(FloatType::NETCONNECTING);
    EXPECT_STREQ(look(), "plain");
    indicator->HideUI(FloatType::NORMALWAITTING);
    EXPECT_STREQ(look(), "hidden");
}

TEST_F(PanelsTest, APanelThatArrivesForADroppedManagerIsClosedAndTheNextOneWorks) {
    const auto dropped = UI_Waiting_Panel_Manager::GetInstance();
    // Dropped before FinishLoads, so the panel arrives without an owner and has to be closed on
    // arrival.
    dropped->ClosedUI();
    UI_FadeInOut_Manager::GetInst()->CloseUI();
    std::vector<std::string> done;
    UI_FadeInOut_Manager::GetInst()->FadeOut(1, {}, [&] { done.push_back("out"); });
    // Both fades come before the panel exists; the newer replaces the older, so "out" never runs
    // although 1.7 s pass, more than its one second.
    UI_FadeInOut_Manager::GetInst()->FadeIn(0.3f, {}, [&] { done.push_back("in"); });
    test::FinishLoads();
    // 0.2 s is inside the 0.3 s fade, while the image still blocks input. The block is lifted at
    // the end even though the screen stays black.
    RunFor(0.2);
    const auto black = SceneObject::Find("UI_FadeInOut_Panel")->GetComponent<engine::Image>();
    EXPECT_TRUE(black->IsRaycastTarget());
    RunFor(1.5);
    EXPECT_THAT(done, ElementsAre("in"));
    EXPECT_EQ(black->GetColor(), engine::Color::Black());
    EXPECT_FALSE(black->IsRaycastTarget());

    UI_FadeInOut_Manager::GetInst()->FadeOut(0.1f, {}, [&] { done.push_back("dropped"); });
    UI_FadeInOut_Manager::GetInst()->CloseUI();
    // A look takes 16 s, far beyond the 0.1 s fade, so an answer that outlived CloseUI would be in
    // the list by now.
    EXPECT_FALSE(IsLoaded("ui_netconnecting_panel") || IsLoaded("ui_fadeinout_panel"));
    EXPECT_THAT(done, ElementsAre("in"));
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace rivod
