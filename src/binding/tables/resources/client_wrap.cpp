#include "binding/binding.h"
#include "framework/storage/script_files.h"
#include "resources/client.h"
#include "resources/download/download_manager.h"
#include "resources/download/ftp_tool.h"

namespace rivod::binding {
namespace {

using HostFramework::DownloadManager;

/// The file's name follows the address, so the two are judged together. A file URL is handed on whole, as checked.
int HttpDownload(DownloadManager& self, const std::string& url, const std::string& file,
                 base::Action<std::string> callback, int hint) {
    const std::string checked = RequireScriptUrl(url + file);
    const bool rebuilt = checked != url + file;
    return self.HttpDownload(rebuilt ? checked : url, rebuilt ? "" : file, std::move(callback), hint);
}

}  // namespace

RIVOD_BINDING(ClientWrap) {
    script::Library(state, "Client")
        .Property<&Client::OnlineState, &Client::SetOnlineState>("OnlineState")
        .Property<&Client::GroupSuffix, &Client::SetGroupSuffix>("groupSuffix")
        .Property<&Client::Version, &Client::SetVersion>("Version")
        .Property<&Client::ChannelToLocateGroup, &Client::SetChannelToLocateGroup>("ChannelToLocateGroup")
        .Property<&Client::Channel>("Channel")
        .Property<&Client::SDKChannel>("SDKChannel")
        .Property<&Client::Zone, &Client::SetZone>("Zone")
        .Property<&Client::ZoneName, &Client::SetZoneName>("ZoneName")
        .Property<&Client::FileServerUrl>("FileServerUrl")
        .Property<&Client::AnalyticsAppID>("AnalyticsAppID")
        .Property<&Client::Sdkid>("sdkid")
        .Property<&Client::GameID>("GameID")
        .Property<&Client::LoadingGroupID>("LoadingGroupID")
        .Property<&Client::LogoID>("LogoID");
}

RIVOD_BINDING(DownloadManagerWrap) {
    script::Class<DownloadManager, Manager>(state, "HostFramework.DownloadManager")
        .Function<&DownloadManager::CloseCallBack>("CloseCallBack")
        .Function<HttpDownload>("HttpDownload");
}

RIVOD_BINDING(FTPToolWrap) {
    script::Class<FTPTool>(state, "FTPTool")
        .Constructor<>()
        .Function<&FTPTool::SetUsrPwd>("SetUsrPwd")
        .Function<&FTPTool::UploadStr>("UploadStr")
        .Function<&FTPTool::Download>("Download");
}

}  // namespace rivod::binding
