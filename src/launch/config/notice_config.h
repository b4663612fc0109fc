#pragma once

#include <map>
#include <set>
#include <string>

#include "base/delegate.h"
#include "engine/core/handle.h"
#include "launch/config/notice_info.h"

namespace rivod::engine {
class SceneObject;
}

namespace rivod {

class UI_LoginNotice_Panel_Update;

/// Takes the pressed button, or nothing from a message box.
using NoticeCallback = base::Action<engine::Handle<engine::SceneObject>>;

/// notice.json, and the showing of its notices.
class NoticeConfig {
public:
    static NoticeConfig& Instance();

    /// A file that can't be read leaves no notices and is no failure; a faulty notice is.
    bool Load(const std::string& file);
    void Clear() { m_NoticeDicByType.clear(); }

    /// Whether a notice of one of the four known types is live.
    bool CheckNoticeExist(NoticeInfoType type) const { return m_NoticeExistFlag.contains(type); }

    /// Shows a notice as a message box or on the notice panel; a button text or link that is not empty replaces its
    /// own. False when there is none, or when it is shown once a day and not due. `isManual`: the player asked for it.
    bool ShowNoticeUI(NoticeInfoType type, NoticeCallback callback, const std::string& buttonText,
                      const std::string& buttonUrl, bool isManual);
    void ShowNoticeUICustom(const std::string& title, const std::string& content, const std::string& buttonText,
                            const std::string& buttonUrl, NoticeCallback callback, bool skip);
    void CloseNoticeUI();

    void SaveNoticeVersion(NoticeInfoType type, std::string version);
    /// Forgets, from the next load on, which versions the player has seen.
    static void ClearNoticeVersion();

private:
    void AddNotice(NoticeInfo notice);
    bool IsDue(const NoticeInfo& notice, bool isManual);
    /// Records a version that the player has not seen.
    bool TakeNewVersion(NoticeInfoType type, const std::string& version);
    void LoadPrefs();
    void SavePrefs() const;
    void WithPanel(bool builtIn, base::Action<UI_LoginNotice_Panel_Update&> show);

    std::map<NoticeInfoType, NoticeInfo> m_NoticeDicByType;
    std::set<NoticeInfoType> m_NoticeExistFlag;
    std::map<NoticeInfoType, std::string> m_PrefsVersionDic;
    engine::Handle<UI_LoginNotice_Panel_Update> m_UI_Ctrl;
};

}  // namespace rivod
