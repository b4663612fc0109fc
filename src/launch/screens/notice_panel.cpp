#include "launch/screens/notice_panel.h"

#include "base/strings.h"
#include "engine/canvas/graphics/text.h"
#include "engine/core/core.h"
#include "engine/platform/application.h"
#include "framework/panel/lua_behaviour.h"
#include "launch/config/server_list_config.h"
#include "launch/update/prompts.h"
#include "resources/client.h"
#include "ui/panels/panel_manager.h"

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
        .Add("button", &Panel::m_ButtonGoto);
}

void Panel::ShowByNoticeInfo(const NoticeInfo& notice, NoticeCallback callback, std::string buttonText,
                             std::string url) {
    std::string title = notice.GetString(Key::title);
    std::string content = notice.GetString(Key::content);
    if (buttonText.empty()) buttonText = notice.GetString(Key::btntext);
    if (url.empty()) url = notice.GetString(Key::url);
    if (notice.Type() == NoticeInfoType::ForceUpdateNotice && notice.GetInt(Key::stringconst) == 0) {
        const ServerListConfig& servers = ServerListConfig::Instance();
        title = prompts::Get(prompts::kForcedUpdateTitle);
        content = base::Format(prompts::Get(prompts::kForcedUpdateContent), Client::Version(),
                               servers.GetServerMinVersoin(), servers.GetServerMaxVersoin());
        buttonText = prompts::Get(prompts::kForcedUpdateButton);
    }
    ShowByCustom(title, content, buttonText, std::move(url), std::move(callback), notice.GetInt(Key::skip) != 0);
}

void Panel::ShowByCustom(const std::string& title, const std::string& content, const std::string& buttonText,
                         std::string url, NoticeCallback callback, bool skip) {
    m_TextTitle->SetText(title);
    m_TextContent->Object()->SetActive(true);
    m_TextContent->SetText(content);
    m_TextBtn->SetText(buttonText);
    m_ButtonGoto->SetActive(!buttonText.empty());
    m_sBtnUrl = std::move(url);
    m_callback = std::move(callback);
    m_bSkip = skip;

    auto behaviour = GetComponent<HostFramework::LuaBehaviour>();
    if (!behaviour) behaviour = m_ButtonGoto->GetOrAddComponent<HostFramework::LuaBehaviour>();
    behaviour->AddClick(m_ButtonGoto, engine::Bind(this, &Panel::OnButton));
}

void Panel::OnButton(engine::Handle<engine::SceneObject> button) {
    const NoticeCallback callback = m_callback;
    const bool skip = m_bSkip;
    callback(button);
    if (skip) CloseUI();
    if (!callback && !m_sBtnUrl.empty()) engine::Application::OpenUrl(m_sBtnUrl);
}

void Panel::CloseUI() {
    HostFramework::PanelManager::ClosePanelUI(Object());
}

}  // namespace rivod
