#pragma once

#include <optional>
#include <string>

#include "base/delegate.h"
#include "engine/core/routine.h"
#include "launch/config/group_config.h"
#include "resources/download/http_downloader.h"

namespace rivod {

/// Fetches the launch files, finds the group that serves this client, and takes one of three roads: a forced update of
/// the application, the bundles as they are, or a patch. Connect and Download must not overlap.
class LaunchManager {
public:
    static LaunchManager& Instance();

    /// Asks the player to try again until every launch file has arrived and is of use, so that IsGetGroupOk is then
    /// true; false while it runs.
    engine::Routine Connect();
    bool IsGetGroupOk() const { return m_isGetGroupOk; }
    /// Ends when the resources are loaded, and on the road of the forced update never.
    engine::Routine Download();
    engine::Routine DownloadPackageConfig();

    /// Throws Error while no group is known.
    std::string DebugFilePath() const;
    /// The online probe: asks until something answers, then sets Client::OnlineState. Unless the settings name another
    /// address, it asks the operator's file server for group.json, which every launch reads.
    static engine::Routine CheckAppState(base::Action<> onFinish);

private:
    static engine::Routine CheckNetState();
    engine::Routine DownloadGroupConfig();
    engine::Routine DownloadGroupFiles();
    engine::Routine DownloadAndWriteToFile(std::string file);
    /// What tells the player that group.json is of no use to this client, or none once its group is found.
    std::optional<std::string> FindGroup();
    /// The same for the group's files.
    std::optional<std::string> LoadGroupFiles() const;
    std::string GroupFilePath(std::string_view name) const;
    /// The base URL that served the launch files, or before them the first that client.json names.
    std::string FileServerInUse() const;

    std::string PatchDownloadUrl() const;
    std::string StorePage() const;
    engine::Routine CheckAbFiles();
    engine::Routine DownloadPatchFiles();
    static engine::Routine DownloadTotalBinary(std::string url);

    std::optional<GroupConfig::Group> m_group;
    BrenkGame::Network::HttpDownloader m_downloader{{}};
    bool m_isGetGroupOk = false;
};

}  // namespace rivod
