/*
 * Settles which server group the client belongs to and whether it may play as it is, must patch or
 * must be replaced. Connect downloads group.json, picks m_group from it, then downloads that
 * group's files and loads them into the shared configs, starting over until all are usable.
 * Download relies on those configs, on m_group and on m_downloader, so it has to run after
 * Connect. It compares versions and ends in the store page, a check of the client's own bundles,
 * or a patch. Most failures become a message box whose OK tries again, so the routines rarely hand
 * an error to their caller.
 */
#include "launch/update/launch_manager.h"

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/web_request.h"
#include "framework/helpers/util.h"
#include "launch/config/debug_config.h"
#include "launch/config/notice_config.h"
#include "launch/config/server_list_config.h"
#include "launch/screens/update_panel.h"
#include "launch/update/patch_source.h"
#include "launch/update/prompts.h"
#include "launch/update/resource_update_module.h"
#include "resources/client.h"
#include "resources/store/bundle_sources.h"
#include "resources/store/client_json.h"

namespace rivod {
namespace {

using HostFramework::Util;

constexpr const char* kGroupFile = "group.json";
constexpr const char* kServerListFile = "server_list.json";
constexpr const char* kNoticeFile = "notice.json";
constexpr const char* kDebugFile = "debug.json";
constexpr const char* kPackageFile = "package.json";
constexpr const char* kPatchRelativePath = "assets";

bool Loaded(bool success, std::string_view what) {
    if (!success) base::LogError("Failed to load {0} config!", what);
    return success;
}

std::string Unreadable(std::string_view file) {
    return base::Format(prompts::Get(prompts::kLoadFailed), file);
}

/// An unpacked store that failed its checks has no manifest to start from: only a patch can mend it.
bool NeedsRepair(const BundleSources& sources) {
    return sources.DataLoadMode() == DataLoadModeEnum::ZipMode &&
           sources.ClientVersionType() != ClientVersionNewType::DPathNew;
}

/// A patch that was cut short leaves the store failing its checks, so the client reports the package's version. The
/// version that it had patched itself to still entitles it to finish.
bool MayResumePatch(const ServerListConfig& servers) {
    // Suppose the server accepts 1.3 to 1.5, the package is 1.0 and the stored file says 1.4. The
    // client reports 1.0 and would be sent to the store page, but 1.4 lets it go on patching.
    const auto stored = store::LoadVersionFileFromCacheJsonFile();
    bool may = false;
    // If the comparison fails, the answer stays false.
    base::Guarded([&] { may = stored && servers.InVersion(stored->Version); });
    return may;
}

/// A client of the server's newest version checks only its own bundles, against its own lists. After a failed start
/// those are what failed, so it checks them against the server's.
bool AfterFailedStart() {
    if (!ResourceUpdateModule::HasFailedStart()) return false;
    base::LogWarning("[Download] the last start failed, so the store is compared with the server's files.txt");
    return true;
}

}  // namespace

LaunchManager& LaunchManager::Instance() {
    return engine::Service<LaunchManager>();
}

// Gives the place where DownloadAndWriteToFile puts a group's file: for group "g1" and
// notice.json, the data path followed by "g1/notice.json". No separator is added after the data
// path, so that must bring its own. m_group must be set.
std::string LaunchManager::GroupFilePath(std::string_view name) const {
    return base::Format("{0}{1}/{2}", Util::DataPath(), m_group->group, name);
}

std::string LaunchManager::DebugFilePath() const {
    // The group is empty before Connect has found one, and again while it retries. The message
    // says that the launch file isn't loaded and that this may be a test environment.
    if (!m_group) throw base::Error("启动文件未加载，当前可能是测试环境。");
    return GroupFilePath(kDebugFile);
}

engine::Routine LaunchManager::Connect() {
    m_isGetGroupOk = false;
    // The address is a list separated by semicolons, and the downloader gets every entry.
    m_downloader = BrenkGame::Network::HttpDownloader(base::Split(Client::FileServerUrl(), ';'));
    for (;;) {
        // Asked again in every round, as the network may have gone while a message box was open.
        co_await CheckNetState();
        co_await DownloadGroupConfig();
        // An empty result means success; otherwise it holds the text for the player. The group
        // files wait for it because their paths contain the group's name.
        std::optional<std::string> refusal = FindGroup();
        if (!refusal) {
            co_await DownloadGroupFiles();
            refusal = LoadGroupFiles();
        }
        if (!refusal) break;
        // Files that arrive but are of no use hold the launch as a server that never answers does: the player
        // is told, and OK fetches them again.
        co_await prompts::AwaitOk(*refusal, false);
    }
    m_isGetGroupOk = true;
}

engine::Routine LaunchManager::DownloadGroupConfig() {
    return DownloadAndWriteToFile(kGroupFile);
}

engine::Routine LaunchManager::DownloadPackageConfig() {
    return DownloadAndWriteToFile(kPackageFile);
}

// Fetches the files one after another and ends only when all are on disk, which LoadGroupFiles
// relies on.
engine::Routine LaunchManager::DownloadGroupFiles() {
    static constexpr std::array kGroupFiles{kServerListFile, kNoticeFile, kDebugFile};
    for (const char* name : kGroupFiles) {
        const std::string file = m_group->group + "/" + name;
        co_await DownloadAndWriteToFile(file);
    }
}

engine::Routine LaunchManager::CheckNetState() {
    const std::string text = prompts::Get(prompts::kNoNetwork);
    while (engine::Device::NetworkReachability() == engine::Reachability::None) co_await prompts::AwaitOk(text);
}

// The name is taken by value on purpose: DownloadGroupConfig passes a temporary that dies as soon
// as it returns the routine, so a reference would dangle. The routine ends only once the file is
// written.
engine::Routine LaunchManager::DownloadAndWriteToFile(const std::string file) {
    // Only the request uses the escaped path; the file on disk keeps the plain name, which the
    // loaders look for.
    const std::string urlPath = engine::WebRequest::EscapePath(file);
    const std::string text = prompts::Get(prompts::kServerListFailed);
    for (;;) {
        co_await m_downloader.Download(urlPath);
        try {
            // Thrown so that a failed download and a failed write share one path: log, tell the
            // player, try again.
            if (!m_downloader.Error().empty()) throw base::Error(m_downloader.Error());
            base::WriteFileAtomically(Util::DataPath() + file, m_downloader.Bytes());
            co_return;
        } catch (const base::Error& error) {
            base::LogError("[DownloadAndWriteToFile]{0}", error.what());
        }
        // Stands after the handler because C++ doesn't allow co_await inside a catch block.
        co_await prompts::AwaitOk(text, false);
    }
}

std::optional<std::string> LaunchManager::FindGroup() {
    // Cleared first, so that a failed round can't leave the group of an earlier one in place.
    m_group.reset();
    GroupConfig groups;
    if (!Loaded(groups.Load(Util::DataPath() + kGroupFile), "group")) return Unreadable(kGroupFile);

    const std::string& url = Client::FileServerUrl();
    const std::string& version = Client::Version();
    const int channel = Client::ChannelToLocateGroup();
    base::Log("FindGroup:Url[{0}],Version[{1}],Channel[{2}]", url, version, channel);
    if (const auto* group = groups.FindGroup(version, channel)) {
        // Copied, because the pointer leads into the local config, which is gone when this method
        // returns.
        m_group = *group;
        return std::nullopt;
    }
    base::LogError("Failed to location group! Url[{0}],Client.version[{1}],Channel[{2}]", url, version, channel);
    return base::Format(prompts::Get(prompts::kNoGroup), url, version, channel);
}

// Stops at the first file that won't load and names it. Configs loaded before it keep their new
// content, and Connect's next round fetches and loads all of them again.
std::optional<std::string> LaunchManager::LoadGroupFiles() const {
    if (!Loaded(ServerListConfig::Instance().Load(GroupFilePath(kServerListFile)), "serverlist")) {
        return Unreadable(kServerListFile);
    }
    if (!Loaded(NoticeConfig::Instance().Load(GroupFilePath(kNoticeFile)), "server notice list")) {
        return Unreadable(kNoticeFile);
    }
    if (!Loaded(DebugConfig::Instance().Load(GroupFilePath(kDebugFile)), "server debug")) {
        return Unreadable(kDebugFile);
    }
    return std::nullopt;
}

engine::Routine LaunchManager::Download() {
    const ServerListConfig& servers = ServerListConfig::Instance();
    const BundleSources& sources = BundleSources::Current();
    const std::string version = Client::Version();
    base::Log("ClientVer({0})[{1}],ServerMinVer[{2}],ServerMaxVer[{3}],FileServerUrl[{4}]",
              ToString(sources.ClientVersionType()), version, servers.GetServerMinVersoin(),
              servers.GetServerMaxVersoin(), Client::FileServerUrl());

    const bool mini = ResourceUpdateModule::IsMiniClient();
    const bool latest = servers.IsLatestVersion(version);
    // A mini client is never too old, whatever its version, since its bundles have to come from
    // the server anyway. The stored version is looked up only when the other tests have failed.
    const bool tooOld = !(mini || latest || servers.InVersion(version) || MayResumePatch(servers));
    // A client ahead of the server goes to the store page as well, and here being a mini client
    // doesn't exempt it.
    if (tooOld || servers.ClientVersionNewThenServer(version)) {
        const std::string page = StorePage();
        co_await DownloadTotalBinary(page);
    } else if (latest && !mini && !NeedsRepair(sources) && !AfterFailedStart()) {
        co_await CheckAbFiles();
    } else {
        co_await DownloadPatchFiles();
    }
}

// An address in the server list wins. Otherwise it is built from the server in use: group "g1"
// adds "g1/assets". No slash is put before the group, so the server's address must end in one.
std::string LaunchManager::PatchDownloadUrl() const {
    const std::string& url = ServerListConfig::Instance().GetPatchServerUrl();
    if (!url.empty()) return url;
    return m_downloader.CurrentUrl() + engine::WebRequest::EscapePath(base::Require(m_group).group) + "/" +
           kPatchRelativePath;
}

// Gives the channel's first address, or an empty string if the channel is unknown or has none.
// DownloadTotalBinary then shows its message without opening a page.
std::string LaunchManager::StorePage() const {
    const auto& channels = base::Require(m_group).channels;
    const auto found = channels.find(Client::ChannelToLocateGroup());
    return found == channels.end() || found->second.urls.empty() ? "" : found->second.urls.front();
}

engine::Routine LaunchManager::CheckAbFiles() {
    const auto module = ResourceUpdateModule::GetInst();
    // The address has to be set before the check starts. The loop below then waits without a time
    // limit for the module to report that it is done.
    module->SetUrl(PatchDownloadUrl());
    module->StartCheckABFile();
    while (!module->IsDown()) co_await engine::NextFrame{};
}

// Differs from the plain check by two steps that must come first: switching the sources to a
// server update and fetching the server's version file.
engine::Routine LaunchManager::DownloadPatchFiles() {
    BundleSources::Current().BeginServerUpdate();
    const std::string url = PatchDownloadUrl();
    co_await patch_source::TryDownloadClientVersionFile(url);
    co_await CheckAbFiles();
}

// Never returns, so Download doesn't get past it and the launch goes no further in this run.
engine::Routine LaunchManager::DownloadTotalBinary(const std::string url) {
    ResourceUpdateModule::ChangeUIState(UIResUpdateStateEnum::ForceUpdate);
    if (NoticeConfig& notices = NoticeConfig::Instance(); notices.CheckNoticeExist(NoticeInfoType::ForceUpdateNotice)) {
        prompts::PausePictures();
        const auto openStore = [url](engine::Handle<engine::SceneObject>) {
            prompts::ResumePictures();
            if (!url.empty()) engine::Application::OpenUrl(url);
        };
        notices.ShowNoticeUI(NoticeInfoType::ForceUpdateNotice, openStore, "", url, false);
        // Only a new application gets past this.
        for (;;) co_await engine::NextFrame{};
    }
    // Without the operator's notice the screen would be empty: the built-in text says why, with the versions.
    const ServerListConfig& servers = ServerListConfig::Instance();
    const std::string &version = Client::Version(), &oldest = servers.GetServerMinVersoin(),
                      &newest = servers.GetServerMaxVersoin();
    base::LogError(
        "[DownloadTotalBinary] client version {0} is outside the server's {1}-{2}, and notice.json has no "
        "forced-update notice",
        version, oldest, newest);
    const std::string text = base::Format(prompts::Get(prompts::kForcedUpdateContent), version, oldest, newest);
    // The box comes back after every OK, so a player who returns from the store page without a new
    // application finds it again.
    for (;;) {
        co_await prompts::AwaitOk(text, false);
        if (!url.empty()) engine::Application::OpenUrl(url);
    }
}

// Asks with a HEAD request whether the server knows the address, and calls onFinish once something
// has answered. An address without "http" ends the routine with neither a state set nor onFinish
// called.
engine::Routine LaunchManager::CheckAppState(const base::Action<> onFinish) {
    constexpr int kNotFound = 404;
    // A probe that nothing answers asks again without end, so it waits ever longer between its tries: a phone without
    // a network must not send a request every frame.
    constexpr float kFirstPause = 1;
    constexpr float kLongestPause = 30;
    const std::optional<std::string> named = Client::CheckOnlineUrl();
    const std::string url = named ? *named : Instance().FileServerInUse() + kGroupFile;
    if (!base::Contains(url, "http")) {
        base::LogError("[CheckAppState Error:url is invalid ]{0}", url);
        co_return;
    }
    // The pauses run 1, 2, 4, 8, 16 and then 30 seconds, since twice 16 is over the limit.
    for (float pause = kFirstPause;; pause = std::min(2 * pause, kLongestPause)) {
        const auto request = engine::WebRequest::Head(url);
        co_await request;
        const int status = request->Status();
        base::Log("[CheckAppState responseCode:]{0}", status);
        // Any answer settles it, even an error status: 200 and 500 both give state 1, and 404
        // gives state 2. Only a request that nothing answered is repeated.
        if (status == 200 || status == kNotFound || !request->IsNetworkError()) {
            Client::SetOnlineState(status == kNotFound ? 2 : 1);
            onFinish();
            co_return;
        }
        co_await engine::RealSeconds{pause};
    }
}

std::string LaunchManager::FileServerInUse() const {
    // Until a group is found the downloader may not have been built yet, so the first address of
    // the list stands in for it.
    return m_group ? m_downloader.CurrentUrl() : base::Split(Client::FileServerUrl(), ';').front();
}

}  // namespace rivod
