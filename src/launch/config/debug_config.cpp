/*
 * Holds the parsed debug.json and answers questions about it with defaults for absent keys. Load
 * and Use replace the dictionary and at once apply the parts that concern the login scene and the
 * loading pictures; the rest is read from the dictionary when asked for. Only the payment address
 * is cached.
 */
#include "launch/config/debug_config.h"

#include "base/log.h"
#include "base/numbers.h"
#include "engine/core/runtime.h"
#include "engine/platform/settings.h"
#include "launch/config/launch_json.h"
#include "launch/screens/login_scene_ctrl.h"
#include "launch/screens/update_panel.h"
#include "launch/update/resource_update_module.h"
#include "resources/client.h"

namespace rivod {

DebugConfig& DebugConfig::Instance() {
    return engine::Service<DebugConfig>();
}

bool DebugConfig::Load(const std::string& file) {
    return Use(launch_json::ReadFile(file));
}

bool DebugConfig::Use(base::Json dictionary) {
    m_debugDic = std::move(dictionary);
    // The result is false only if applying throws, for example on a value of the wrong kind. The
    // dictionary stays in use even then.
    if (m_debugDic.IsObject()) return base::Guarded([this] { Apply(); });
    Clear();
    base::LogError("Debug Parse Error:base node is not dictionary");
    return true;
}

void DebugConfig::Apply() const {
    if (const auto scene = LoginSceneCtrl::GetInst()) scene->SetSceneObjectShowState(LoginSceneType(), true);
    if (const auto screen = ResourceUpdateModule::Screen(); IsResLoadingShow() && screen) {
        screen->SetLoadingImageState(GetResLoadingShowBtnState(), GetResLoadingShowNextImgTime());
        screen->Pictures().StartPlayLoadingImage(false);
    }
}

LoadingLinks DebugConfig::GetResLoadingShowBtnState() const {
    constexpr std::string_view kType = "Res_loading_show_button_type";
    // Without a type the addresses are ignored, even if the file has them.
    if (!m_debugDic.Find(kType)) return {};
    return {Int(kType, 0), String("Res_loading_show_button_url_1"), String("Res_loading_show_button_url_2")};
}

std::string DebugConfig::BattleErrorUploadIP() const {
    constexpr std::string_view kKey = "battle_error_upload_ip";
    // The file comes first, then the engine's settings, then the literal.
    return Text(kKey, engine::CurrentSettings().Text(kKey, "127.0.0.1"));
}

std::string DebugConfig::BattleReplayIP() const {
    constexpr std::string_view kKey = "battle_replay_ip";
    return Text(kKey, engine::CurrentSettings().Text(kKey, "http://127.0.0.1/"));
}

std::string DebugConfig::GetPayCallbackUrl() {
    const base::Json* channels = m_debugDic.Find("channels");
    if (m_cachedPayUrl || !channels) return m_cachedPayUrl.value_or("");
    for (const base::Json& element : channels->AsArray()) {
        const base::Json entry = element.AsObject();
        // Int demands its member, so an entry without both ids is passed over here instead of
        // ending the search with an error.
        if (!entry.Find("sdk_id") || !entry.Find("channel_id")) continue;
        if (launch_json::Int(entry, "sdk_id") != Client::Sdkid()) continue;
        if (launch_json::Int(entry, "channel_id") != Client::Channel()) continue;
        const base::Json* url = entry.Find("pay_callback_url");
        // A matching entry without an address stores an empty text. That counts as found, so a
        // later load is not searched; with no match at all, the next call searches again.
        m_cachedPayUrl = url ? launch_json::ToText(*url) : "";
    }
    return m_cachedPayUrl.value_or("");
}

int DebugConfig::Int(std::string_view key, int fallback) const {
    return m_debugDic.Find(key) ? launch_json::Int(m_debugDic, key) : fallback;
}

std::string DebugConfig::String(std::string_view key) const {
    return launch_json::OptionalString(m_debugDic, key);
}

std::string DebugConfig::Text(std::string_view key, std::string fallback) const {
    const base::Json* value = m_debugDic.Find(key);
    return value ? launch_json::ToText(*value) : std::move(fallback);
}

bool DebugConfig::IsOn(std::string_view key) const {
    // The number 1 and the text "1" are on. An absent key becomes an empty text, which is no
    // number and so off.
    return base::ParseInt(Text(key, "")) == 1;
}

}  // namespace rivod
