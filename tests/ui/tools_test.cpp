/*
 * Checks the sprite helpers for images and buttons, the switch that hides the interface, and the
 * chat files on disk. Sprites that are not loaded yet arrive in FinishLoads, where a late one must
 * not overwrite a newer request. The chat tests work below m_dataFolder, and their later steps
 * build on files that earlier steps made.
 */
#include "base/files.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "support/resources.h"
#include "ui/tools/friend_chat_tools.h"
#include "ui/tools/ui_tools.h"
#include "widget_fixture.h"

namespace rivod {
namespace {

using testing::ElementsAre;

/// Only the sprite tables of the interface.
class SpriteLookUp final : public ResourceInterface {
    void LoadUIConfig() override {}
    // Reads the shared tables, so these must be loaded before the first sprite request.
    std::optional<UIABConfigClass> GetUIConfig(UIConfigTypeEnum type, int id) override {
        return UIManager::Sprites().GetUIConfig(type, id);
    }
    void SetWaiting(bool) override {}
    void AskToRetry(const std::string&, base::Action<bool>) override {}
};

class ToolsTest : public test::WidgetTest {
protected:
    engine::Handle<engine::Button> StartButton() {
        return Start<engine::Button>(
            R"({"name": "Buy", "rect": {}, "components": [{"type": "Image"}, {"type": "Button", "transition": "SpriteSwap"}]})");
    }

    // Sprites are compared by pointer, so two calls give two different ones even with equal
    // pixels.
    static std::shared_ptr<engine::Sprite> NewSprite() {
        return std::make_shared<engine::Sprite>(std::make_shared<engine::Texture2D>(1, 1));
    }
};

TEST_F(ToolsTest, OnlyTheNewestSpriteRequestOfEachSlotCounts) {
    const std::string png = engine::Texture2D(1, 1).EncodePng();
    test::StartResources({{"bundles/slow/coin.png", png},
                          {"bundles/quick/gem.png", png},
                          {"bundles/lua_config_ui/ABFileConfigIcon.json",
                           R"({"id": [1, 2], "ab_name": ["slow", "quick"], "asset_name": ["coin", "gem"]})"}});
    engine::Port<ResourceInterface>::Wire(std::make_unique<SpriteLookUp>());
    UIManager::Sprites().LoadUIConfig();
    constexpr auto kIcon = UIConfigTypeEnum::Icon;
    const auto button = StartButton();
    const auto image = button->GetComponent<engine::Image>();
    // With gem loaded beforehand, a later request for it can overtake coin, so the older request
    // may end last and has to be ignored.
    SetImageSprite(image, kIcon, 2);
    test::FinishLoads();

    SetImageSprite(image, kIcon, 1, Note("coin"));
    SetImageSprite(image, kIcon, 2, Note("gem"));
    // The last two arguments are sprite id and slot. Slot 1 keeps coin as pressed; slot 2 is asked
    // for coin, then gem, and keeps gem as disabled; slot 3 must not land in selected.
    UITools::SetButtonSpriteState(button->Object(), kIcon, 1, 1);
    UITools::SetButtonSpriteState(button->Object(), kIcon, 1, 2);
    UITools::SetButtonSpriteState(button->Object(), kIcon, 2, 2);
    UITools::SetButtonSpriteState(button->Object(), kIcon, 2, 3);
    const auto closed = StartButton();
    UITools::SetButtonSpriteState(closed->Object(), kIcon, 1, 0);
    // The button is gone before its sprite arrives; the load must end without a message about
    // null.
    engine::DestroyImmediate(closed->Object());
    test::FinishLoads();
    EXPECT_THAT(m_calls, ElementsAre("gem"));
    EXPECT_EQ(image->GetSprite()->Name(), "gem");
    EXPECT_FALSE(button->Sprites().selected);
    EXPECT_EQ(base::Require(button->Sprites().pressed).Name(), "coin");
    EXPECT_EQ(base::Require(button->Sprites().disabled).Name(), "gem");
    EXPECT_FALSE(m_log.Contains("null"));
}

TEST_F(ToolsTest, AButtonTurnsGrayOnlyOnceItHasBothSprites) {
    const auto button = StartButton();
    const auto image = button->GetComponent<engine::Image>();
    const auto normal = NewSprite(), gray = NewSprite();
    UITools::SetButtonGray(button->Object(), true);
    image->SetSprite(normal);
    UITools::SetButtonGray(button->Object(), true);
    EXPECT_THAT(m_log.Errors(), ElementsAre("Please Set Source Image for Buy", "Please Set Disabled Sprite for Buy"));
    EXPECT_EQ(image->GetSprite(), normal);

    button->SetSprites({.disabled = gray});
    // Gray comes twice in a row because the second call must not take the gray sprite for the
    // normal one; the last pass would then restore gray.
    for (const bool isGray : {true, true, false}) {
        UITools::SetButtonGray(button->Object(), isGray);
        EXPECT_EQ(image->GetSprite(), isGray ? gray : normal);
    }
}

TEST_F(ToolsTest, HidingTheInterfaceActsOnTheScenesOwnEventSystem) {
    const auto events = Make<engine::EventSystem>();
    // On the second pass the event system is already disabled and must still be reached, or it
    // could not be switched on again.
    for (const bool hide : {true, false}) {
        UITools::HideAllUI(hide);
        EXPECT_EQ(events->IsEnabled(), !hide);
        EXPECT_EQ(UIManager::UICamera()->IsEnabled(), !hide);
    }
}

TEST_F(ToolsTest, ChatFilesAreMadeReadAndDeleted) {
    using Chat = FriendChatTools;
    const std::string file = Chat::GetChatFileName("a.txt", "f1", "p1");
    EXPECT_EQ(file, (m_dataFolder / "chatcache/p1/f1/a.txt").string());
    // Asking for the name has made the file, so reading gives an empty text rather than an error.
    EXPECT_EQ(Chat::ReadChatHistory(file), "");
    Chat::WriteChatHistory(file, "x\ny\r\nz\r");
    // Line breaks are dropped, and asking for the name again leaves the content in place.
    EXPECT_EQ(Chat::ReadChatHistory(Chat::GetChatFileName("a.txt", "f1", "p1")), "xyz");
    EXPECT_EQ(Chat::GetListFileName("p2"), (m_dataFolder / "chatcache/p2/listcache.txt").string());
    EXPECT_EQ(Chat::GetGmFilePath("gm.txt"), (m_dataFolder / "gm/Config/gm.txt").string());

    Chat::DeleteFolderByName("nobody");
    Chat::DeleteFolderByName("p1");
    // The folder p2 is there because GetListFileName made it; deleting an unknown name passes
    // without an error.
    EXPECT_THAT(Chat::GetAllChatFolder().value(), ElementsAre("p2"));
    EXPECT_THROW(Chat::ReadChatHistory(file), base::Error);
    // The name "all" removes the folders together, after which the list is absent, not empty.
    Chat::DeleteFolderByName("all");
    EXPECT_FALSE(Chat::GetAllChatFolder());
}

TEST_F(ToolsTest, ChatNamesCannotLeaveTheirFolder) {
    using Chat = FriendChatTools;
    using namespace std::string_view_literals;
    // Makes a real p1 for "p1/.." to pass through, and does so before the count is taken.
    Chat::GetListFileName("p1");
    const auto entries = [&] {
        return std::distance(std::filesystem::recursive_directory_iterator(m_dataFolder.Path()), {});
    };
    const auto before = entries();
    // The sv suffix keeps the full length: as a plain C string "p1\0x" would end at p1, a valid
    // name.
    for (const std::string_view name : {""sv, "."sv, ".."sv, "p1/.."sv, "../x"sv, "p1\0x"sv}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Chat::DeleteFolderByName(name), base::Error);
        EXPECT_THROW(Chat::GetListFileName(name), base::Error);
        EXPECT_THROW(Chat::GetGmFilePath(name), base::Error);
        EXPECT_THROW(Chat::GetChatFileName(name, "f", "p"), base::Error);
        EXPECT_THROW(Chat::GetChatFileName("a", name, "p"), base::Error);
        EXPECT_THROW(Chat::GetChatFileName("a", "f", name), base::Error);
    }
    const std::string outside = (m_dataFolder.Path() / "../escaped").string();
    EXPECT_THROW(Chat::WriteChatHistory(outside, "x"), base::Error);
    EXPECT_THROW(Chat::ReadChatHistory("/etc/hostname"), base::Error);
    // An equal count shows that no call left a new entry behind before it threw. It covers only
    // the data folder, hence the separate look at the path outside.
    EXPECT_EQ(entries(), before);
    EXPECT_FALSE(std::filesystem::exists(outside));
}

}  // namespace
}  // namespace rivod
