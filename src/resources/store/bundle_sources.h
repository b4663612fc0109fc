#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace rivod::engine {
class Bundle;
class Manifest;
}  // namespace rivod::engine

namespace rivod {

/// Which copy of the version data is newest: the package's (S), the store's (D), or the server's on top of either.
enum class ClientVersionNewType { None, SPathNew, DPathNew, ServerNew_SPath, ServerNew_DPath };
std::string ToString(ClientVersionNewType type);

enum class DataLoadModeEnum {
    None,
    /// Bundles are read from the package, and patches from the store.
    SPathABMode,
    /// The package's archives are unpacked on the first run, and every bundle is read from the store.
    ZipMode,
};

/// The bundles that have to be downloaded.
struct Patch {
    std::vector<std::string> bundles;
    std::int64_t bytes = 0;
};

/// Decides, by the package's, the store's and the main manifest, where each bundle is read from and which are out of
/// date. It outlives the update: the next one replaces it.
class BundleSources {
public:
    static BundleSources& Current();

    /// The manifest of an open manifest bundle, which is then closed; null for no bundle, one without it, or one in
    /// which a bundle depends on itself, directly or through others.
    static std::shared_ptr<engine::Manifest> TakeManifest(const std::shared_ptr<engine::Bundle>& bundle);

    DataLoadModeEnum DataLoadMode() const { return m_mode; }
    void SetDataLoadMode(DataLoadModeEnum mode) { m_mode = mode; }
    ClientVersionNewType ClientVersionType() const { return m_versionType; }
    void SetClientVersionType(ClientVersionNewType type) { m_versionType = type; }
    /// A patch is fetched on top of the local copy.
    void BeginServerUpdate();
    bool IsServerNew() const;
    /// Reads every bundle from the package, whatever the store holds: for scenes that run without an update.
    void UsePackageOnly();

    bool LoadSPathABManifestFile();
    bool LoadDPathABManifestFile();
    /// Null when it has to come from the server.
    std::shared_ptr<engine::Manifest> GetMainBundleManifest() const;

    /// Sorts the bundles into those read from the package, those read from the store, and those missing there.
    void CheckLocalPathABFileList(const engine::Manifest& main);
    bool HasMissingBundles() const { return !m_CannotFindABFileList.empty(); }
    /// Store copies that turn out to be up to date are read from the store from now on.
    Patch CheckPatchABFileDiff(const engine::Manifest& main, bool miniClient);
    void SetPatchFileListToDPath(const Patch& patch);

    /// The file to open. Throws Error for a name that would leave its folder.
    std::filesystem::path GetDataReadPath(const std::string& bundle) const;

private:
    bool IsUpToDateInZipMode(const std::string& bundle, const std::string& hash, bool miniClient) const;
    bool IsUpToDateInPackageMode(const std::string& bundle, const std::string& hash);

    DataLoadModeEnum m_mode = DataLoadModeEnum::None;
    ClientVersionNewType m_versionType = ClientVersionNewType::None;
    std::shared_ptr<engine::Manifest> m_SPathABManifest;
    std::shared_ptr<engine::Manifest> m_DPathABManifest;
    std::unordered_set<std::string> m_LoadFromSPathABFileList;
    std::unordered_set<std::string> m_LoadFromDPathABFileList;
    std::unordered_set<std::string> m_CannotFindABFileList;
};

}  // namespace rivod
