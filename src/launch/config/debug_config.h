#pragma once

#include <optional>
#include <string>

#include "base/json.h"

namespace rivod {

/// The link buttons of the update screen.
struct LoadingLinks {
    /// 0 shows none.
    int type = 0;
    std::string url1;
    std::string url2;
};

/// debug.json: the operator's switches. An absent key gives its default, and a value of the wrong kind throws Error.
class DebugConfig {
public:
    static DebugConfig& Instance();

    /// Also applies the login scene's look and the loading pictures. A file that can't be read is no failure.
    bool Load(const std::string& file);
    /// As Load, of a file already read.
    bool Use(base::Json dictionary);
    void Clear() { m_debugDic = {}; }

    int LoginSceneType() const { return Int("login_scene_type", 1); }
    bool IsResLoadingShow() const { return Int("Res_loading_show_img_type", 0) == 1; }
    LoadingLinks GetResLoadingShowBtnState() const;
    int GetResLoadingShowNextImgTime() const { return Int("Res_loading_show_next_img_time", 4); }
    int LogViewFlag() const { return Int("log_view_flag", 0); }
    int GMViewFlag() const { return Int("gm_view_flag", 0); }
    /// The first variant of the bundles.
    std::string GetConfigType() const { return String("config_type"); }
    bool HasLanguageType() const { return Int("has_language_type", 1) != 0; }
    std::string BattleErrorUploadIP() const;
    std::string BattleReplayIP() const;

    bool PayDebugFlag() const { return Int("pay_debug_flag", 0) == 1; }
    std::string GetPayDebugValue() const { return Text("pay_debug_flag_value", "1"); }
    /// For this client's SDK id and channel. The first one found stays, whatever is loaded later.
    std::string GetPayCallbackUrl();
    bool IsThirdPayOpen() const { return IsOn("zembrapay"); }
    bool IsWebActivityOpen() const { return IsOn("zemb_web_activity"); }
    bool IsOpenInternalPay() const { return IsOn("internalpay"); }

private:
    void Apply() const;
    int Int(std::string_view key, int fallback) const;
    std::string String(std::string_view key) const;
    /// Any value, as text.
    std::string Text(std::string_view key, std::string fallback) const;
    /// Never throws: what is not 1 is off.
    bool IsOn(std::string_view key) const;

    base::Json m_debugDic;
    std::optional<std::string> m_cachedPayUrl;
};

}  // namespace rivod
