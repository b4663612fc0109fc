#pragma once

#include <optional>
#include <string>

#include "base/delegate.h"
#include "engine/core/component.h"

namespace rivod {

namespace engine {
class Text;
}

/// On the template of the entry queue's panel.
class UI_LoginQueue_Panel_Update : public engine::Component {
public:
    using ButtonAction = base::Action<engine::Handle<engine::SceneObject>>;

    static void Describe(engine::Fields<UI_LoginQueue_Panel_Update>& fields);

    /// Without an action, the button closes the panel.
    void ShowContent(const std::string& content, ButtonAction onButton);
    void UpdateContent(const std::string& content);
    void CloseUI();

private:
    void ButtonFunc(engine::Handle<engine::SceneObject>) { CloseUI(); }

    engine::Handle<engine::Text> m_TextContent;
    engine::Handle<engine::Text> m_TextBtn;
    engine::Handle<engine::SceneObject> m_Btn;
};

/// Opens and closes that panel. It takes a moment to load, and then shows what is wanted by that time, if anything.
class LoginQueueUI {
public:
    static LoginQueueUI& Instance();

    void ShowLoginQueueUI(std::string content, UI_LoginQueue_Panel_Update::ButtonAction onButton);
    void UpdateContent(std::string content);
    void CloseNoticeUI();

private:
    struct Wanted {
        std::string content;
        UI_LoginQueue_Panel_Update::ButtonAction onButton;
    };

    void OnPanelArrived(engine::Handle<engine::SceneObject> panel);

    engine::Handle<UI_LoginQueue_Panel_Update> m_UI_Ctrl;
    std::optional<Wanted> m_wanted;
};

}  // namespace rivod
