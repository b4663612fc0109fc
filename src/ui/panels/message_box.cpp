/*
 * Shows one modal box at a time and keeps the descriptions of the boxes it displaced on a stack. A
 * pushed request passes the uniqueness check, saves the open box's description and then replaces
 * the panel; closing takes the newest description and builds a fresh panel from it. The component
 * fills in the panel and sends each click to a callback of its own copy of the description.
 */
#include "ui/panels/message_box.h"

#include "engine/canvas/graphics/text.h"
#include "framework/panel/lua_behaviour.h"
#include "framework/text/string_const.h"
#include "ui/panels/panel_manager.h"

namespace rivod {
namespace {

constexpr int kConfirmText = 106;
constexpr int kCancelText = 107;

}  // namespace

RIVOD_COMPONENT(UI_MessageBox_Update, "UI_MessageBox_Update");

void UI_MessageBox_Update::Describe(engine::Fields<UI_MessageBox_Update>& fields) {
    using Box = UI_MessageBox_Update;
    fields.Add("node_dialog", &Box::node_dialog)
        .Add("btn_bg", &Box::btn_bg)
        .Add("btn_close", &Box::btn_close)
        .Add("btn_ok", &Box::btn_ok)
        .Add("btn_cancel", &Box::btn_cancel)
        .Add("text_btn_ok", &Box::text_btn_ok)
        .Add("text_btn_cancel", &Box::text_btn_cancel)
        .Add("image_btn_icon_obj", &Box::image_btn_icon_obj)
        .Add("text_title_obj", &Box::text_title_obj)
        .Add("text_title", &Box::text_title)
        .Add("text_content", &Box::text_content);
}

void UI_MessageBox_Update::OnCreate() {
    btn_close->SetActive(false);
    text_title_obj->SetActive(false);
    const auto behaviour = Object()->GetOrAddComponent<HostFramework::LuaBehaviour>();
    // All four share one handler, which tells them apart by the object clicked.
    for (const Part button : {btn_ok, btn_cancel, btn_close, btn_bg}) {
        behaviour->AddClick(button, engine::Bind(this, &UI_MessageBox_Update::ButtonFunc));
    }
}

void UI_MessageBox_Update::Show(const UI_MessageBox_Info& info) {
    // A copy, so that the clicks don't depend on the manager's description, which changes with the
    // next box.
    m_info = info;
    text_title->SetText(info.TitleText);
    text_content->SetText(info.ContentText);
    SetBtnShowState(true, info.CancelBtnShow, false);
    text_btn_ok->SetText(info.OkBtnText.empty() ? StringConst::GetText(kConfirmText) : info.OkBtnText);
    text_btn_cancel->SetText(info.CancelBtnText.empty() ? StringConst::GetText(kCancelText) : info.CancelBtnText);
    image_btn_icon_obj->SetActive(info.IsShowOkBtnIcon);
}

void UI_MessageBox_Update::SetBtnShowState(bool ok, bool cancel, bool background) {
    btn_ok->SetActive(ok);
    btn_cancel->SetActive(cancel);
    btn_bg->SetActive(background);
}

void UI_MessageBox_Update::ButtonFunc(Part clicked) {
    // The callback may close this box, so nothing of the component is used after it.
    if (clicked == btn_ok) return m_info.OkFunc();
    if (clicked == btn_cancel) return m_info.CancelFunc();
    if (clicked == btn_close) return m_info.CloseFunc();
    if (clicked == btn_bg) m_info.BGFunc();
}

void UI_MessageBox_Update::CloseUI() {
    HostFramework::PanelManager::ClosePanelUI(Object());
}

void UI_MessageBox_Manager::ShowMessageBox_OKCancel(UI_MessageBox_Info info, bool isPush) {
    // A box that went with all other panels can't be closed any more, and must not hold its text for ever.
    if (!m_UI_MessageBox && m_Stack.empty()) UID_List.clear();
    if (info.NeedUnique && isPush) {
        // Returns before the open box is touched, so a repeated request leaves the screen and the
        // stack as they are.
        if (std::ranges::count(UID_List, info.ContentText) > 0) return;
        UID_List.push_back(info.ContentText);
    }
    // m_info outlives its panel, so the handle decides whether there is a box to bring back later.
    if (m_UI_MessageBox && isPush) m_Stack.push_back(m_info);
    CreateUI(std::move(info));
}

void UI_MessageBox_Manager::ShowMessageBox_OKCancel(std::string text, base::Action<> ok, base::Action<> cancel) {
    ShowMessageBox_OKCancel({.ContentText = std::move(text), .OkFunc = ok, .CancelFunc = cancel, .NeedUnique = true},
                            true);
}

void UI_MessageBox_Manager::ShowMessageBox_OK(std::string text, base::Action<> ok) {
    ShowMessageBox_OKCancel({.ContentText = std::move(text), .OkFunc = ok, .CancelBtnShow = false, .NeedUnique = true},
                            true);
}

void UI_MessageBox_Manager::ShowMessageBox_Tips(std::string text, base::Action<> background) {
    // The panel comes from the package and is built within this call, so the handle is already set
    // for the check below. The text is copied because that check compares it.
    ShowMessageBox_OKCancel({.ContentText = text, .BGFunc = background, .NeedUnique = true}, true);
    // A dropped request must not take the buttons off another box.
    if (m_UI_MessageBox && m_info.ContentText == text) m_UI_MessageBox->SetBtnShowState(false, false, true);
}

base::Action<> UI_MessageBox_Manager::CloseThen(base::Action<> next) {
    return [next = std::move(next)] {
        // Closes first, so that a box opened by `next` isn't the one that gets closed.
        GetInst().CloseUI();
        next();
    };
}

void UI_MessageBox_Manager::CreateUI(UI_MessageBox_Info info) {
    // The old panel must go first: PanelManager refuses a second panel for a path that is still
    // open.
    ClosePanel();
    // Set before the panel is created, because `show` reads it during that call.
    m_info = std::move(info);
    const auto show = [this](engine::Handle<engine::SceneObject> panel) {
        m_UI_MessageBox = panel->GetComponent<UI_MessageBox_Update>();
        m_UI_MessageBox->Show(m_info);
    };
    HostFramework::PanelManager::CreatePanel("UIPrefab/UI_MessageBox_Local", show, true);
}

void UI_MessageBox_Manager::ClosePanel() {
    if (const auto box = std::exchange(m_UI_MessageBox, nullptr)) box->CloseUI();
}

void UI_MessageBox_Manager::CloseUI() {
    if (m_Stack.empty()) return ClearAll();
    // With A open and B pushed over it, the list holds A and B. Closing B removes its text, so B
    // can be requested again, while A keeps its entry.
    if (m_UI_MessageBox && m_info.NeedUnique) std::erase(UID_List, m_info.ContentText);
    UI_MessageBox_Info waiting = std::move(m_Stack.back());
    m_Stack.pop_back();
    // Goes past the uniqueness check, which would drop this box because its text is still listed.
    CreateUI(std::move(waiting));
}

void UI_MessageBox_Manager::ClearAll() {
    // Closes the panel while its handle is still known; the assignment below forgets it.
    ClosePanel();
    *this = {};
}

}  // namespace rivod
