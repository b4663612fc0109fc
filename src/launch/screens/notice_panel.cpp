/*
 * Fills a panel with a title, a body and a button, and reacts to that button and to links in the
 * body. ShowByNoticeInfo settles the texts and passes them to ShowByCustom, which keeps the
 * callback, link and skip flag for OnButton. ShowContent puts the body into a single text or cuts
 * it into pieces, which OnInitContentItem then hands to the list's items by index.
 */
#include "launch/screens/notice_panel.h"

#include "base/strings.h"
#include "engine/canvas/graphics/text.h"
#include "engine/core/core.h"
#include "engine/platform/application.h"
#include "framework/game/game_manager.h"
#include "framework/panel/lua_behaviour.h"
#include "launch/config/server_list_config.h"
#include "launch/update/prompts.h"
#include "resources/client.h"
#include "ui/panels/panel_manager.h"
#include "widgets/lists/diff_size_warp_content.h"
#include "widgets/text/text_pic.h"

namespace rivod {
namespace {

using Panel = UI_LoginNotice_Panel_Update;
using Key = NoticeInfoValueEnum;

}  // namespace

RIVOD_COMPONENT(UI_LoginNotice_Panel_Update, "UI_LoginNotice_Panel_Update");

void Panel::Describe(engine::Fields<Panel>& fields) {
    fields.Add("title", &Panel::m_TextTitle)
        .Add("content", &Panel::m_TextContent)
        .Add("buttonText", &Panel::m_TextBtn)
        .Add("button", &Panel::m_ButtonGoto)
        .Add("list", &Panel::m_ContentWarp);
}

void Panel::OnCreate() {
    // Bound at creation, before a notice can be shown, because the list gets the text of its items
    // through this handler.
    if (m_ContentWarp) m_ContentWarp->onInitializeItem = engine::Bind(this, &Panel::OnInitContentItem);
}

void Panel::OnEnable() {
    // Added on enabling and removed on disabling, so a panel that is switched off and on again
    // doesn't open a link twice.
    m_TextContent->onHrefClick.AddListener(&engine::Application::OpenUrl);
}

void Panel::OnDisable() {
    if (m_TextContent) m_TextContent->onHrefClick.RemoveListener(&engine::Application::OpenUrl);
}

void Panel::ShowByNoticeInfo(const NoticeInfo& notice, NoticeCallback callback, std::string buttonText,
                             std::string url) {
    std::string title = notice.GetString(Key::title);
    std::string content = notice.GetString(Key::content);
    if (buttonText.empty()) buttonText = notice.GetString(Key::btntext);
    if (url.empty()) url = notice.GetString(Key::url);
    // Unless stringconst is a number other than 0, a forced update uses the built-in prompts. They
    // replace even a button text given by the caller, but the link stays as settled above.
    if (notice.Type() == NoticeInfoType::ForceUpdateNotice && notice.GetInt(Key::stringconst) == 0) {
        const ServerListConfig& servers = ServerListConfig::Instance();
        title = prompts::Get(prompts::kForcedUpdateTitle);
        // The prompt's placeholders take the client's version, the lowest accepted one and the
        // highest, in this order.
        content = base::Format(prompts::Get(prompts::kForcedUpdateContent), Client::Version(),
                               servers.GetServerMinVersoin(), servers.GetServerMaxVersoin());
        buttonText = prompts::Get(prompts::kForcedUpdateButton);
    }
    ShowByCustom(title, content, buttonText, std::move(url), std::move(callback), notice.GetInt(Key::skip) != 0);
}

void Panel::ShowByCustom(const std::string& title, const std::string& content, const std::string& buttonText,
                         std::string url, NoticeCallback callback, bool skip) {
    m_TextTitle->SetText(title);
    ShowContent(content);
    m_TextBtn->SetText(buttonText);
    m_ButtonGoto->SetActive(!buttonText.empty());
    m_sBtnUrl = std::move(url);
    m_callback = std::move(callback);
    m_bSkip = skip;

    auto behaviour = GetComponent<HostFramework::LuaBehaviour>();
    // A LuaBehaviour on the panel itself is preferred; otherwise the button gets one of its own.
    if (!behaviour) behaviour = m_ButtonGoto->GetOrAddComponent<HostFramework::LuaBehaviour>();
    behaviour->AddClick(m_ButtonGoto, engine::Bind(this, &Panel::OnButton));
}

void Panel::ShowContent(const std::string& content) {
    // The list takes its items from the game manager's pools, which don't exist yet while the client updates.
    const bool asList = m_ContentWarp && HostFramework::GameManager::Current();
    m_TextContent->Object()->SetActive(!asList);
    // Without a list the body is set uncut, so any "\n|" marks stay in it.
    if (!m_ContentWarp) return m_TextContent->SetText(content);
    // An empty list would take the taps that are meant for the text's links.
    m_ContentWarp->Object()->SetActive(asList);
    // "A\n|B\n|\n|C" gives A, B and C, as the empty piece between the last two marks is dropped.
    // This must be filled before items are added, because the item index points into it.
    m_SplitedContents = base::Split(content, "\n|", base::EmptyPieces::Drop);
    // Joining with plain line breaks removes the bars, so the same notice reads properly without
    // the list.
    if (!asList) return m_TextContent->SetText(base::Join(m_SplitedContents, "\n"));

    // A panel that is shown again may still hold the items of the notice before.
    m_ContentWarp->ClearItems();
    // One width serves all items; only the height differs from piece to piece.
    const float width = m_TextContent->GetComponent<engine::RectTransform>()->LocalRect().width;
    for (int i = 0; i < std::ssize(m_SplitedContents); ++i) {
        // The hidden text only measures.
        m_TextContent->SetText(m_SplitedContents[i]);
        m_ContentWarp->AddItem(i, width, m_TextContent->PreferredHeight());
    }
}

void Panel::OnInitContentItem(engine::Handle<engine::SceneObject> item, int index) {
    const auto text = item->GetComponentInChildren<engine::Text>(true);
    // The item's height was measured with m_TextContent, so the template's text needs a matching
    // font and size for the piece to fit.
    text->SetText(base::At(m_SplitedContents, index));
    if (const auto linked = text->GetComponent<TextPic>()) {
        // Items are reused.
        linked->onHrefClick.RemoveListener(&engine::Application::OpenUrl);
        linked->onHrefClick.AddListener(&engine::Application::OpenUrl);
    }
}

void Panel::OnButton(engine::Handle<engine::SceneObject> button) {
    // Copied first, because the callback may show another notice on this panel, which would
    // replace both members while it runs.
    const NoticeCallback callback = m_callback;
    const bool skip = m_bSkip;
    // An empty callback is called as well, and the code relies on that doing nothing.
    callback(button);
    if (skip) CloseUI();
    // The link is a fallback: with a callback set, the stored link is not opened here.
    if (!callback && !m_sBtnUrl.empty()) engine::Application::OpenUrl(m_sBtnUrl);
}

void Panel::CloseUI() {
    HostFramework::PanelManager::ClosePanelUI(Object());
}

}  // namespace rivod
