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
    fields.Add("node_dialog", &Box::m_dialog)
        .Add("btn_bg", &Box::m_background)
        .Add("btn_close", &Box::m_close)
        .Add("btn_ok", &Box::m_ok)
        .Add("btn_cancel", &Box::m_cancel)
        .Add("text_btn_ok", &Box::m_okLabel)
        .Add("text_btn_cancel", &Box::m_cancelLabel)
        .Add("image_btn_icon_obj", &Box::m_okIcon)
        .Add("text_title_obj", &Box::m_titleObject)
        .Add("text_title", &Box::m_title)
        .Add("text_content", &Box::m_content);
}

void UI_MessageBox_Update::OnCreate() {
    m_close->SetActive(false);
    m_titleObject->SetActive(false);
    const auto behaviour = Object()->GetOrAddComponent<HostFramework::LuaBehaviour>();
    for (const Part button : {m_ok, m_cancel, m_close, m_background}) {
        behaviour->AddClick(button, engine::Bind(this, &UI_MessageBox_Update::ButtonFunc));
    }
}

void UI_MessageBox_Update::Show(const UI_MessageBox_Info& info) {
    m_info = info;
    m_title->SetText(info.TitleText);
    m_content->SetText(info.ContentText);
    SetBtnShowState(true, info.CancelBtnShow, false);
    m_okLabel->SetText(info.OkBtnText.empty() ? StringConst::GetText(kConfirmText) : info.OkBtnText);
    m_cancelLabel->SetText(info.CancelBtnText.empty() ? StringConst::GetText(kCancelText) : info.CancelBtnText);
    m_okIcon->SetActive(info.IsShowOkBtnIcon);
}

void UI_MessageBox_Update::SetBtnShowState(bool ok, bool cancel, bool background) {
    m_ok->SetActive(ok);
    m_cancel->SetActive(cancel);
    m_background->SetActive(background);
}

void UI_MessageBox_Update::ButtonFunc(Part clicked) {
    if (clicked == m_ok) return m_info.OkFunc();
    if (clicked == m_cancel) return m_info.CancelFunc();
    if (clicked == m_close) return m_info.CloseFunc();
    if (clicked == m_background) m_info.BGFunc();
}

void UI_MessageBox_Update::CloseUI() {
    HostFramework::PanelManager::ClosePanelUI(Object());
}

void UI_MessageBox_Manager::ShowMessageBox_OKCancel(UI_MessageBox_Info info, bool isPush) {
    // A box that went with all other panels can't be closed any more, and must not hold its text for ever.
    if (!m_box && m_stack.empty()) m_uniqueTexts.clear();
    if (info.NeedUnique && isPush) {
        if (std::ranges::count(m_uniqueTexts, info.ContentText) > 0) return;
        m_uniqueTexts.push_back(info.ContentText);
    }
    if (m_box && isPush) m_stack.push_back(m_info);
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
    ShowMessageBox_OKCancel({.ContentText = text, .BGFunc = background, .NeedUnique = true}, true);
    // A dropped request must not take the buttons off another box.
    if (m_box && m_info.ContentText == text) m_box->SetBtnShowState(false, false, true);
}

base::Action<> UI_MessageBox_Manager::CloseThen(base::Action<> next) {
    return [next = std::move(next)] {
        GetInst().CloseUI();
        next();
    };
}

void UI_MessageBox_Manager::CreateUI(UI_MessageBox_Info info) {
    ClosePanel();
    m_info = std::move(info);
    const auto show = [this](engine::Handle<engine::SceneObject> panel) {
        m_box = panel->GetComponent<UI_MessageBox_Update>();
        m_box->Show(m_info);
    };
    HostFramework::PanelManager::CreatePanel("UIPrefab/UI_MessageBox_Local", show, true);
}

void UI_MessageBox_Manager::ClosePanel() {
    if (const auto box = std::exchange(m_box, nullptr)) box->CloseUI();
}

void UI_MessageBox_Manager::CloseUI() {
    if (m_stack.empty()) return ClearAll();
    if (m_box && m_info.NeedUnique) std::erase(m_uniqueTexts, m_info.ContentText);
    UI_MessageBox_Info waiting = std::move(m_stack.back());
    m_stack.pop_back();
    CreateUI(std::move(waiting));
}

void UI_MessageBox_Manager::ClearAll() {
    ClosePanel();
    *this = {};
}

}  // namespace rivod
