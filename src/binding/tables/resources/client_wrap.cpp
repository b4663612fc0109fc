#include "binding/binding.h"
#include "resources/client.h"
#include "resources/download/download_manager.h"
#include "resources/download/ftp_tool.h"

namespace rivod::binding {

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
    using HostFramework::DownloadManager;
    script::Class<DownloadManager, Manager>(state, "HostFramework.DownloadManager")
        .Function<&DownloadManager::CloseCallBack>("CloseCallBack")
        .Function<&DownloadManager::HttpDownload>("HttpDownload");
}

RIVOD_BINDING(FTPToolWrap) {
    script::Class<FTPTool>(state, "FTPTool")
        .Constructor<>()
        .Function<&FTPTool::SetUsrPwd>("SetUsrPwd")
        .Function<&FTPTool::UploadStr>("UploadStr")
        .Function<&FTPTool::Download>("Download");
}

}  // namespace rivod::binding
