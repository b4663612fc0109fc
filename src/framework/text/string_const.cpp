/*
 * Serves a small set of texts built into the program, by id, in Chinese or English. Each request
 * picks a language set afresh, from the name the game content has saved or else from the fallback
 * name, so a change of either shows at the next request. A special mode set looks in its own table
 * first and then in the ordinary one.
 */
#include "framework/text/string_const.h"

#include "base/log.h"
#include "framework/ports.h"

namespace rivod {
namespace {

struct BuiltInText {
    int id;
    const char* chinese;
    const char* english;
};

// GetText returns these with holes such as {0} unfilled, so both languages of an id need to agree
// on what each number means.
constexpr BuiltInText kTexts[] = {
    {101, "客户端版本号不匹配或者找不到渠道号:\n Url[{0}]\nClient.version[{1}],Channel[{2}]",
     "The client version number does not match or the channel number is not found:\n "
     "Url[{0}]\nClient.version[{1}],Channel[{2}]"},
    {102, "当前无网络，请检查您的网络设置！", "No Internet connection! Please check your network settings."},
    {103, "加载服务器列表失败，请重新尝试!", "Failed to load the server list. Please try again!"},
    {104, "连接服务器中...", "Connecting..."},
    {105, "加载{0}失败，请重新尝试!", "Failed to load {0}. Please try again!"},
    {106, "确定", "CONFIRM"},
    {107, "取消", "CANCEL"},
    {108, "不能更新资源,是否重试?", "Can't update, try again please?"},
    {109, "清除缓存", "Clear Cache"},
    {110, "是否清除本地缓存??", "Clear local cache or not?"},
    {201, "更新资源文件...", "Updating resource file..."},
    {202, "更新配置文件({0})", "Updating configuration file ({0})"},
    {203, "首次进入游戏需生成本地缓存，将消耗一定时间，请耐心等待...",
     "The first time you enter the game you need to generate a local cache, it will take some time, please be "
     "patient."},
    {204, "获取差异文件列表...", "Get the difference file list..."},
    {205, "加载资源中...", "Loading..."},
    {206, "首次进入游戏,资源解压中,此过程不消耗流量,请耐心等待...",
     "First time entering game, unzipping files, this process will take a while, please be patient..."},
    {207, "数据加载中...", "Loading data..."},
    {208, "加载文件失败,请尝试重新下载客户端!", "Loading file failed, please try to download client again."},
    {209, "Facebook", "Facebook"},
    {210, "其他下载方式", "Other\nDownloads"},
    {301, "检测到 {0:0.00}MB 补丁更新\n请在WIFI环境下载!",
     "{0:0.00}MB file need to be updated\nplease make sure to have WIFI"},
    {302, "强制更新公告", "Mandatory update notification"},
    {303, "您的客户端版本太旧了,请更新最新版本!\n当前客户端版本号[{0}],服务器版本号[{1}-{2}]",
     "The current version is out of date, please update the newest version.\nCurrent client version [{0}],server "
     "version [{1}-{2}]"},
    {304, "前往更新", "UPDATE"},
};

/// Where the sets of the iOS special mode differ; null keeps the ordinary text.
constexpr BuiltInText kSpecialModeTexts[] = {
    {104, "", ""},
    {203, nullptr, "Preparing..."},
    {205, "", ""},
    {206, "首次进入游戏，资源加载中，请耐心等待...", "Preparing..."},
};

// Pairs a name with the column to read, as a pointer to member, so that two sets can share a
// column and differ only in specialMode.
struct LanguageSet {
    std::string_view name;
    const char* BuiltInText::*language;
    bool specialMode;
};

// The first set is also the last resort of ChosenSet, when the fallback name is unknown.
constexpr LanguageSet kSets[] = {{"Chinese", &BuiltInText::chinese, false},
                                 {"English", &BuiltInText::english, false},
                                 {"IOSSP_CN", &BuiltInText::chinese, true},
                                 {"IOSSP_EN", &BuiltInText::english, true}};

struct FallbackLanguage {
    std::string name = "Chinese";
};

/// Logs an unknown name.
const LanguageSet* FindSet(std::string_view name) {
    const auto found = std::ranges::find(kSets, name, &LanguageSet::name);
    if (found != std::end(kSets)) return found;
    base::LogError("找不到语言配置：{0}", name);
    return nullptr;
}

const LanguageSet& ChosenSet() {
    const LanguageSet* fallback = FindSet(StringConst::LanguageName());
    if (!fallback) fallback = kSets;
    GameContent* content = engine::Port<GameContent>::Find();
    // A special mode fallback doesn't ask for the saved name: with "IOSSP_EN" as the fallback, a
    // saved "Chinese" has no effect. With "English" as the fallback, a saved "Chinese" wins.
    const auto saved = content && !fallback->specialMode ? content->SavedLanguageName() : std::nullopt;
    const LanguageSet* chosen = saved && !saved->empty() ? FindSet(*saved) : nullptr;
    // An unknown saved name has been logged by FindSet and gives way to the fallback.
    return chosen ? *chosen : *fallback;
}

// Null both for an id that isn't listed and for a text that is null in this language; GetText
// treats the two alike.
const char* FindText(std::span<const BuiltInText> texts, int id, const LanguageSet& set) {
    const auto found = std::ranges::find(texts, id, &BuiltInText::id);
    return found == texts.end() ? nullptr : *found.*set.language;
}

}  // namespace

std::string StringConst::GetText(int id) {
    const LanguageSet& set = ChosenSet();
    const char* text = set.specialMode ? FindText(kSpecialModeTexts, id, set) : nullptr;
    // For "IOSSP_CN", id 203 is null in the special table, so the ordinary Chinese text is used;
    // for "IOSSP_EN" the special table gives "Preparing..." and this step is passed over.
    if (!text) text = FindText(kTexts, id, set);
    // An unknown id gives an empty text and logs nothing.
    return text ? text : "";
}

const std::string& StringConst::LanguageName() {
    return engine::Service<FallbackLanguage>().name;
}

void StringConst::SetLanguageName(std::string name) {
    // The name isn't checked here. An unknown one is logged at each GetText, which then falls back
    // to the first set unless a saved name applies.
    engine::Service<FallbackLanguage>().name = std::move(name);
}

}  // namespace rivod
