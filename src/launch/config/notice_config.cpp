/*
 * Loads the launch notices, decides whether one is due, and shows it in a message box or a panel.
 * Load fills the notices by type and restores the versions already seen from the preferences;
 * ShowNoticeUI then asks IsDue, which records new versions and the day of the last showing as it
 * answers. One panel, held in m_UI_Ctrl, is made on demand and reused until CloseNoticeUI lets it
 * go.
 */
#include "launch/config/notice_config.h"

#include "base/log.h"
#include "base/numbers.h"
#include "engine/core/core.h"
#include "engine/platform/preferences.h"
#include "framework/helpers/util.h"
#include "framework/storage/player_prefs_x.h"
#include "launch/config/launch_json.h"
#include "launch/screens/notice_panel.h"
#include "launch/update/bundle_load_manager.h"
#include "launch/update/prompts.h"
#include "ui/panels/panel_manager.h"

namespace rivod {
namespace {

using Key = NoticeInfoValueEnum;

constexpr const char* kBuiltInPanel = "UIPrefab/UI_ServerNotice_Panel";
constexpr const char* kBundledPanel = "UI_ServerNotice2_Panel";
const std::string kNoticePrefsKey = "NoticePrefsKey";
const std::string kDayStampKey = "LoginNoticeDataTimeTick";

/// The launch stands still behind these, so the player must always be told why.
bool BlocksTheLaunch(NoticeInfoType type) {
    return type == NoticeInfoType::CloseServerNotice || type == NoticeInfoType::ForceUpdateNotice;
}

std::string BoxText(const NoticeInfo& notice, const std::string& argument) {
    std::string text =
        notice.GetInt(Key::stringconst) == 0 ? prompts::Get(prompts::kPatchSize) : notice.GetString(Key::content);
    // A numeric argument is passed as a number, so that a pattern may use number formatting; other
    // text goes in as it is.
    const auto number = base::ParseFloat(argument);
    // A malformed pattern is shown as it stands.
    base::Guarded([&] { text = number ? base::Format(text, *number) : base::Format(text, argument); });
    return text;
}

}  // namespace

NoticeConfig& NoticeConfig::Instance() {
    return engine::Service<NoticeConfig>();
}

bool NoticeConfig::Load(const std::string& file) {
    Clear();
    m_NoticeExistFlag.clear();
    LoadPrefs();
    const base::Json notices = launch_json::ReadFile(file);
    if (!notices.IsArray()) {
        base::LogError("Notice Parse Error:base node is not list");
        return true;
    }
    return base::Guarded([&] {
        for (const base::Json& notice : notices.AsArray()) {
            if (!notice.IsNull()) AddNotice(NoticeInfo(notice.AsObject()));
        }
    });
}

void NoticeConfig::AddNotice(NoticeInfo notice) {
    // Both are read before the notice is moved into the map.
    const bool live = notice.GetInt(Key::show) == 1;
    const NoticeInfoType type = notice.Type();
    // The first notice of a type stays, and a later one does not replace it.
    if (!m_NoticeDicByType.try_emplace(type, std::move(notice)).second) {
        base::LogError("ShowNoticeUI Error: Notice Type [{0}] is exist!", ToString(type));
    }
    if (live && type > NoticeInfoType::None && type < NoticeInfoType::Num) m_NoticeExistFlag.insert(type);
}

bool NoticeConfig::ShowNoticeUI(NoticeInfoType type, NoticeCallback callback, const std::string& buttonText,
                                const std::string& buttonUrl, bool isManual) {
    const auto found = m_NoticeDicByType.find(type);
    if (found == m_NoticeDicByType.end()) {
        base::LogError("ShowNoticeUI Error: can't find _eNoticeType[{0}]", ToString(type));
        return false;
    }
    const NoticeInfo& notice = found->second;
    // IsDue stands first on purpose of its side effects: a notice that blocks the launch is shown
    // anyway, but its version and day are still recorded.
    if (!IsDue(notice, isManual) && !BlocksTheLaunch(type)) return false;

    if (notice.GetInt(Key::messagebox) == 1) {
        prompts::ShowOk(BoxText(notice, buttonUrl), [callback] { callback({}); });
    } else {
        // The bundled panel can't be used while its bundle needs a patch, so the built-in one
        // takes its place. The lambda copies the notice, as the panel may be created after a
        // reload has replaced the map.
        WithPanel(BlocksTheLaunch(type) || BundleLoadManager::GetInst()->NeedsPatch(kBundledPanel),
                  [=](UI_LoginNotice_Panel_Update& panel) {
                      panel.ShowByNoticeInfo(notice, callback, buttonText, buttonUrl);
                  });
    }
    return true;
}

void NoticeConfig::ShowNoticeUICustom(const std::string& title, const std::string& content,
                                      const std::string& buttonText, const std::string& buttonUrl,
                                      NoticeCallback callback, bool skip) {
    WithPanel(true, [=](UI_LoginNotice_Panel_Update& panel) {
        panel.ShowByCustom(title, content, buttonText, buttonUrl, callback, skip);
    });
}

void NoticeConfig::WithPanel(bool builtIn, base::Action<UI_LoginNotice_Panel_Update&> show) {
    // A panel that exists serves every request, whichever of the two was asked for.
    if (m_UI_Ctrl) return show(*m_UI_Ctrl);
    const auto onCreated = [this, show](engine::Handle<engine::SceneObject> panel) {
        m_UI_Ctrl = panel->GetComponent<UI_LoginNotice_Panel_Update>();
        if (m_UI_Ctrl) show(*m_UI_Ctrl);
    };
    HostFramework::PanelManager::CreatePanel(builtIn ? kBuiltInPanel : kBundledPanel, onCreated, builtIn);
}

void NoticeConfig::CloseNoticeUI() {
    // The handle is emptied before CloseUI runs, so a notice requested during the closing gets a
    // new panel.
    if (const auto panel = std::exchange(m_UI_Ctrl, {})) panel->CloseUI();
}

bool NoticeConfig::IsDue(const NoticeInfo& notice, bool isManual) {
    if (notice.GetInt(Key::onceoneday) != 1) return true;
    // Must precede the manual check: a notice opened by hand marks its version as seen, yet leaves
    // the day stamp alone, so it does not use up that day's automatic showing.
    const bool newVersion = TakeNewVersion(notice.Type(), notice.GetString(Key::noticeversion));
    if (isManual) return true;
    // A new version is shown even if the day's showing has been used, and then stamps the day
    // itself.
    if (!newVersion && !PlayerPrefsX::ChecIsNewDayByKey(kDayStampKey)) return false;
    PlayerPrefsX::SaveNowTickByKey(kDayStampKey);
    return true;
}

bool NoticeConfig::TakeNewVersion(NoticeInfoType type, const std::string& version) {
    using HostFramework::Util;
    if (version.empty()) return false;
    const auto seen = m_PrefsVersionDic.find(type);
    // With 1.2.3 on record, 1.2.3 and 1.2.2 are not new, but 1.2.4 is and gets saved. The version
    // 0.0.0 counts as new every time.
    if (seen != m_PrefsVersionDic.end() && Util::VersionCompare(seen->second, version, 3) >= 0 &&
        Util::VersionCompare(version, "0.0.0", 3) != 0) {
        return false;
    }
    SaveNoticeVersion(type, version);
    return true;
}

void NoticeConfig::SaveNoticeVersion(NoticeInfoType type, std::string version) {
    m_PrefsVersionDic[type] = std::move(version);
    SavePrefs();
}

void NoticeConfig::LoadPrefs() {
    m_PrefsVersionDic.clear();
    if (!PlayerPrefsX::HasKey(kNoticePrefsKey)) return;
    // A broken entry ends the reading with a logged error; the versions read before it are kept.
    base::Guarded([&] {
        const base::Json entries = PlayerPrefsX::Get(kNoticePrefsKey);
        for (const base::Json& entry : entries.AsArray()) {
            const auto type = static_cast<NoticeInfoType>(launch_json::Int(entry, "type"));
            m_PrefsVersionDic[type] = launch_json::String(entry, "version");
        }
    });
}

void NoticeConfig::SavePrefs() const {
    base::Json::Array entries;
    for (const auto& [type, version] : m_PrefsVersionDic) {
        // The type is stored as its number, so renumbering the enum would attach saved versions to
        // other notices. LoadPrefs expects these same two member names.
        entries.emplace_back(base::Json::Object{{"type", static_cast<int>(type)}, {"version", version}});
    }
    PlayerPrefsX::Set(kNoticePrefsKey, entries);
}

void NoticeConfig::ClearNoticeVersion() {
    engine::Preferences::DeleteKey(kNoticePrefsKey);
}

}  // namespace rivod
