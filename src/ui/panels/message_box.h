#pragma once

#include "engine/core/core.h"

namespace rivod::engine {
class Text;
}

namespace rivod {

/// One box. No button closes it: an action that means to calls UI_MessageBox_Manager::CloseUI.
struct UI_MessageBox_Info {
    std::string TitleText;
    std::string ContentText;
    base::Action<> OkFunc;
    base::Action<> CancelFunc;
    base::Action<> CloseFunc;
    base::Action<> BGFunc;
    bool CancelBtnShow = true;
    // Empty for the built-in labels.
    std::string OkBtnText;
    std::string CancelBtnText;
    bool IsShowOkBtnIcon = true;
    /// A pushed request is dropped while a box with the same text is open or waiting.
    bool NeedUnique = false;
};

/// On the box's template.
class UI_MessageBox_Update : public engine::Component {
public:
    static void Describe(engine::Fields<UI_MessageBox_Update>& fields);

    void Show(const UI_MessageBox_Info& info);
    void SetBtnShowState(bool ok, bool cancel, bool background);
    void CloseUI();

private:
    using Part = engine::Handle<engine::SceneObject>;
    using Label = engine::Handle<engine::Text>;

    void OnCreate() override;
    void ButtonFunc(Part clicked);

    Part node_dialog, btn_bg, btn_close, btn_ok, btn_cancel, image_btn_icon_obj, text_title_obj;
    Label text_btn_ok, text_btn_cancel, text_title, text_content;
    UI_MessageBox_Info m_info;
};

/// The host's modal box, which works before any bundle is open. One shows at a time; with `isPush`, the one that it
/// replaces comes back when it is closed.
class UI_MessageBox_Manager {
public:
    static UI_MessageBox_Manager& GetInst() { return engine::Service<UI_MessageBox_Manager>(); }

    void ShowMessageBox_OKCancel(UI_MessageBox_Info info, bool isPush);
    // These three are unique and pushed, and have no title.
    void ShowMessageBox_OKCancel(std::string text, base::Action<> ok, base::Action<> cancel);
    void ShowMessageBox_OK(std::string text, base::Action<> ok);
    /// Without buttons: a touch anywhere calls `background`.
    void ShowMessageBox_Tips(std::string text, base::Action<> background);

    /// The usual action of a button: closes the box, then goes on with `next`.
    static base::Action<> CloseThen(base::Action<> next = {});

    /// Closes the open box and brings back the last one pushed.
    void CloseUI();
    void ClearAll();

private:
    void CreateUI(UI_MessageBox_Info info);
    void ClosePanel();

    engine::Handle<UI_MessageBox_Update> m_UI_MessageBox;
    UI_MessageBox_Info m_info;
    std::vector<UI_MessageBox_Info> m_Stack;
    std::vector<std::string> UID_List;
};

}  // namespace rivod
