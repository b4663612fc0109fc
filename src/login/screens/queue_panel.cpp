/*
 * Shows the login queue's text and button in a panel that loads asynchronously. A request is kept
 * as the wanted content, and either goes to the open panel at once or waits until the new one
 * arrives. Updates go to both places, so a panel still loading opens with the latest text. Closing
 * drops the request, which also cancels a panel on its way.
 */
#include "login/screens/queue_panel.h"

#include "engine/canvas/graphics/text.h"
#include "framework/panel/lua_behaviour.h"
#include "ui/panels/panel_manager.h"

namespace rivod {

using HostFramework::LuaBehaviour;
using HostFramework::PanelManager;
using Panel = UI_LoginQueue_Panel_Update;

RIVOD_COMPONENT(UI_LoginQueue_Panel_Update, "UI_LoginQueue_Panel_Update");

void Panel::Describe(engine::Fields<Panel>& fields) {
    fields.Add("m_TextContent", &Panel::m_TextContent).Add("m_TextBtn", &Panel::m_TextBtn).Add("m_Btn", &Panel::m_Btn);
}

void Panel::ShowContent(const std::string& content, ButtonAction onButton) {
    UpdateContent(content);
    auto behaviour = GetComponent<LuaBehaviour>();
    // On a later call this finds the behaviour it added to the button before, so no second one is
    // made.
    if (!behaviour) behaviour = m_Btn->GetOrAddComponent<LuaBehaviour>();
    behaviour->AddClick(m_Btn, onButton ? onButton : ButtonAction(engine::Bind(this, &Panel::ButtonFunc)));
}

void Panel::UpdateContent(const std::string& content) {
    m_TextContent->SetText(content);
}

void Panel::CloseUI() {
    PanelManager::ClosePanelUI(Object());
}

LoginQueueUI& LoginQueueUI::Instance() {
    return engine::Service<LoginQueueUI>();
}

void LoginQueueUI::ShowLoginQueueUI(std::string content, Panel::ButtonAction onButton) {
    // Stored before the panel is requested, because OnPanelArrived takes its content from here.
    m_wanted = Wanted{std::move(content), std::move(onButton)};
    if (m_UI_Ctrl) return m_UI_Ctrl->ShowContent(m_wanted->content, m_wanted->onButton);
    PanelManager::CreatePanel("UI_LoginQueue_Panel", base::BindMethod(this, &LoginQueueUI::OnPanelArrived));
}

void LoginQueueUI::OnPanelArrived(engine::Handle<engine::SceneObject> panel) {
    // The queue was closed while the panel was loading.
    if (!m_wanted) return PanelManager::ClosePanelUI(panel);
    m_UI_Ctrl = panel->GetComponent<Panel>();
    m_UI_Ctrl->ShowContent(m_wanted->content, m_wanted->onButton);
}

void LoginQueueUI::UpdateContent(std::string content) {
    if (m_UI_Ctrl) m_UI_Ctrl->UpdateContent(content);
    // The move comes last, as the open panel reads the text first.
    if (m_wanted) m_wanted->content = std::move(content);
}

void LoginQueueUI::CloseNoticeUI() {
    m_wanted.reset();
    if (const auto panel = std::exchange(m_UI_Ctrl, nullptr)) panel->CloseUI();
}

}  // namespace rivod
