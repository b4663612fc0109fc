#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"

namespace rivod {

/// Downloads bundles into the store, each streaming to disk. Bytes that differ from the file list's size or digest
/// never take a bundle's place. A download that has failed six times halts them all until the player asks for another
/// round.
class BundleDownloads {
public:
    /// Takes a URL or an absolute path: the folder above the platform's.
    void SetSourceAssetBundleURL(std::string source);
    /// Takes the source from the built-in text "AssetBundleServerURL".
    void SetDevelopmentAssetBundleServer();
    const std::string& BaseDownloadingURL() const { return m_baseUrl; }

    void DownLoadAssetBundle(const std::string& name);
    /// True when NO download of that name is pending.
    bool IsInDownLoadList(const std::string& name) const;
    /// From 0 to 1; 0 when none is pending.
    float GetDownLoadFileInfo(const std::string& name) const;

    void UpdateDownload();
    void Clear();

    /// The platform's manifest has arrived and lies in the store under its "New" name.
    base::Action<> manifestSaved;

private:
    class AssetBundleDownload;

    const AssetBundleDownload* Find(const std::string& name) const;

    std::string m_baseUrl;
    std::vector<std::shared_ptr<AssetBundleDownload>> m_kDownLoadList;
    /// Shared with the error box, which may outlive this.
    std::shared_ptr<bool> m_bIsError = std::make_shared<bool>(false);
};

}  // namespace rivod
