#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "launch/config/notice_config.h"

namespace rivod::engine {
class Text;
}

namespace rivod {

class TextPic;
class UIDiffSizeWarpContent;

/// Shows one notice: a title, a body and one button, which runs a callback or else opens a link.
/// With a list, the body is cut into items at every line break that a vertical bar follows.
class UI_LoginNotice_Panel_Update : public engine::Component {
public:
    static void Describe(engine::Fields<UI_LoginNotice_Panel_Update>& fields);

    /// An empty button text or link is taken from the notice.
    void ShowByNoticeInfo(const NoticeInfo& notice, NoticeCallback callback, std::string buttonText, std::string url);
    /// An empty button text hides the button. With `skip` the button also closes the panel.
    void ShowByCustom(const std::string& title, const std::string& content, const std::string& buttonText,
                      std::string url, NoticeCallback callback, bool skip);
    void CloseUI();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowContent(const std::string& content);
    void OnInitContentItem(engine::Handle<engine::SceneObject> item, int index);
    void OnButton(engine::Handle<engine::SceneObject> button);

    engine::Handle<engine::Text> m_TextTitle;
    engine::Handle<TextPic> m_TextContent;
    engine::Handle<engine::Text> m_TextBtn;
    engine::Handle<engine::SceneObject> m_ButtonGoto;
    engine::Handle<UIDiffSizeWarpContent> m_ContentWarp;

    std::vector<std::string> m_SplitedContents;
    NoticeCallback m_callback;
    std::string m_sBtnUrl;
    bool m_bSkip = false;
};

}  // namespace rivod
