/*
 * Works out for each bundle whether it is opened from the package or the store, and which ones
 * must be downloaded, by comparing hashes between manifests and checking store files. The mode,
 * the version type and the local manifests have to be set first. CheckLocalPathABFileList then
 * sorts the main manifest's bundles into three sets, and CheckPatchABFileDiff uses these to build
 * the patch. SetPatchFileListToDPath enters the patch as store files, and GetDataReadPath answers
 * from the resulting sets.
 */
#include "resources/store/bundle_sources.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "base/log.h"
#include "engine/assets/bundle.h"
#include "engine/assets/manifest.h"
#include "engine/core/runtime.h"
#include "resources/store/local_store.h"
#include "resources/store/store_paths.h"

namespace rivod {
namespace {

/// A bundle of the cycle, if some bundle depends on itself through its dependencies. Such a bundle can never be loaded,
/// so a manifest that holds one is damaged.
std::optional<std::string> FindDependencyCycle(const engine::Manifest& manifest) {
    // Open is a bundle on the current path, Done one whose dependencies have all been followed
    // without meeting a cycle.
    enum class Mark { Open, Done };
    std::unordered_map<std::string, Mark> marks;
    // Depth first without recursion, since the manifest comes from outside: each frame is a bundle and its next
    // dependency to visit.
    std::vector<std::pair<std::string, std::size_t>> path;
    // Runs in step with the path: the last list belongs to the last bundle, so both are pushed and
    // popped together.
    std::vector<std::vector<std::string>> dependencies;
    for (const std::string& root : manifest.AllBundles()) {
        if (marks.contains(root)) continue;
        marks[root] = Mark::Open;
        path.emplace_back(root, 0);
        dependencies.push_back(manifest.DirectDependencies(root));
        while (!path.empty()) {
            auto& [bundle, next] = path.back();
            if (next == dependencies.back().size()) {
                marks[bundle] = Mark::Done;
                path.pop_back();
                dependencies.pop_back();
                continue;
            }
            // The index moves on before the push below, which may reallocate the path and leave
            // the reference to it dangling.
            const std::string dependency = dependencies.back()[next++];
            const auto [mark, unseen] = marks.try_emplace(dependency, Mark::Open);
            if (!unseen) {
                // With A needing B, B needing C and C needing A, the path is A, B, C when A turns
                // up Open again, so A is returned. A bundle that two others share is Done at the
                // second meeting and is skipped.
                if (mark->second == Mark::Open) return dependency;
                continue;
            }
            path.emplace_back(dependency, 0);
            dependencies.push_back(manifest.DirectDependencies(dependency));
        }
    }
    return std::nullopt;
}

std::shared_ptr<engine::Manifest> LoadLocalBundleManifestFile(const std::filesystem::path& file) {
    // With the error code, a path that can't be examined counts as absent instead of throwing.
    std::error_code ignored;
    const auto bundle = std::filesystem::exists(file, ignored) ? engine::Bundle::Open(file) : nullptr;
    const auto manifest = BundleSources::TakeManifest(bundle);
    // A missing file stays silent here; the entry is for a bundle that opened but held no usable
    // manifest.
    if (bundle && !manifest) base::LogError("Read local AssetBundleManifest Fail!,{0}", file);
    return manifest;
}

// An empty hash stands for a bundle that the manifest doesn't list.
bool Lists(const std::shared_ptr<engine::Manifest>& manifest, const std::string& bundle) {
    return manifest && !manifest->Hash(bundle).empty();
}

bool HasHash(const std::shared_ptr<engine::Manifest>& manifest, const std::string& bundle, const std::string& hash) {
    // Without the Lists test, two empty hashes would pass as a match.
    return Lists(manifest, bundle) && manifest->Hash(bundle) == hash;
}

}  // namespace

std::string ToString(ClientVersionNewType type) {
    // The names follow the order of the enum and must change with it; a value beyond the last
    // makes at() throw.
    constexpr std::array kNames{"None", "SPathNew", "DPathNew", "ServerNew_SPath", "ServerNew_DPath"};
    return kNames.at(static_cast<std::size_t>(type));
}

BundleSources& BundleSources::Current() {
    return engine::Service<BundleSources>();
}

std::shared_ptr<engine::Manifest> BundleSources::TakeManifest(const std::shared_ptr<engine::Bundle>& bundle) {
    if (!bundle) return nullptr;
    auto manifest = bundle->Load<engine::Manifest>(store::kManifestAsset);
    // Comes before the null test, so the bundle is closed in either case. The manifest is still
    // used afterwards, so it must outlast the unload.
    bundle->Unload(false);
    if (!manifest) return nullptr;
    if (const auto cycle = FindDependencyCycle(*manifest)) {
        base::LogError("[TakeManifest] the manifest is damaged: {0} depends on itself", *cycle);
        return nullptr;
    }
    return manifest;
}

// Calling it again changes nothing, and a type of None stays None, since neither test matches
// then.
void BundleSources::BeginServerUpdate() {
    if (m_versionType == ClientVersionNewType::SPathNew) m_versionType = ClientVersionNewType::ServerNew_SPath;
    if (m_versionType == ClientVersionNewType::DPathNew) m_versionType = ClientVersionNewType::ServerNew_DPath;
}

void BundleSources::UsePackageOnly() {
    *this = {};
    // The reset has emptied the three sets. With this mode and type, GetDataReadPath therefore
    // gives the package's file for every bundle, the manifest included.
    m_mode = DataLoadModeEnum::SPathABMode;
    m_versionType = ClientVersionNewType::SPathNew;
    LoadSPathABManifestFile();
}

bool BundleSources::IsServerNew() const {
    return m_versionType == ClientVersionNewType::ServerNew_SPath ||
           m_versionType == ClientVersionNewType::ServerNew_DPath;
}

bool BundleSources::LoadSPathABManifestFile() {
    // A failed read replaces an earlier manifest with null.
    m_SPathABManifest = LoadLocalBundleManifestFile(store::PackageFile(store::PlatformName()));
    return m_SPathABManifest != nullptr;
}

bool BundleSources::LoadDPathABManifestFile() {
    const std::filesystem::path file = store::StoreFile(store::PlatformName());
    m_DPathABManifest = LoadLocalBundleManifestFile(file);
    if (!m_DPathABManifest) base::LogError("DPath LocalManifestFile[{0}] can't find:", file);
    return m_DPathABManifest != nullptr;
}

// The package's manifest counts only in package mode, the store's in either mode. In zip mode
// SPathNew therefore gives null without a log entry, as None and both server types do.
std::shared_ptr<engine::Manifest> BundleSources::GetMainBundleManifest() const {
    if (m_mode == DataLoadModeEnum::SPathABMode && m_versionType == ClientVersionNewType::SPathNew) {
        if (!m_SPathABManifest) base::LogError("SPathNew Set AssetBundleManifestObject Error:SPathABManifest == null");
        return m_SPathABManifest;
    }
    if (m_versionType == ClientVersionNewType::DPathNew) {
        if (!m_DPathABManifest) base::LogError("DPathNew Set AssetBundleManifestObject Error:DPathABManifest == null");
        return m_DPathABManifest;
    }
    return nullptr;
}

void BundleSources::CheckLocalPathABFileList(const engine::Manifest& main) {
    m_LoadFromSPathABFileList.clear();
    m_LoadFromDPathABFileList.clear();
    m_CannotFindABFileList.clear();
    for (std::string& bundle : main.AllBundles()) {
        const std::string& hash = main.Hash(bundle);
        // The package is asked first, so a bundle that both places hold with the right hash is
        // read from there. One that neither manifest has with this hash enters no set.
        if (HasHash(m_SPathABManifest, bundle, hash)) {
            m_LoadFromSPathABFileList.insert(std::move(bundle));
        } else if (HasHash(m_DPathABManifest, bundle, hash) && store::IsSafeName(bundle)) {
            // The store's manifest can't tell whether the file is still there and whole, so the
            // file itself is checked.
            const bool usable = LocalStore::Current().CheckABFileExistAndMD5(bundle, true);
            (usable ? m_LoadFromDPathABFileList : m_CannotFindABFileList).insert(std::move(bundle));
        }
    }
}

Patch BundleSources::CheckPatchABFileDiff(const engine::Manifest& main, bool miniClient) {
    const bool zipMode = m_mode == DataLoadModeEnum::ZipMode;
    Patch patch;
    // In package mode a patch makes sense only after BeginServerUpdate or when store files are
    // missing; otherwise the patch comes back empty.
    if (!zipMode && !IsServerNew() && !HasMissingBundles()) {
        base::LogError("CheckLocalABFileDiff Error: ClientVersionType=[{0}]", ToString(m_versionType));
        return patch;
    }
    for (std::string& bundle : main.AllBundles()) {
        if (!store::IsSafeName(bundle)) {
            base::LogError("the manifest's bundle \"{0}\" is refused: it lies outside the store", bundle);
            continue;
        }
        const std::string& hash = main.Hash(bundle);
        if (zipMode ? IsUpToDateInZipMode(bundle, hash, miniClient) : IsUpToDateInPackageMode(bundle, hash)) continue;
        const auto size = LocalStore::Current().Files().Size(bundle);
        if (!size && !zipMode) base::LogError("m_ABNameAndSizeList Dic Error:[{0}] can't find", bundle);
        // A bundle without a known size adds 0 but is still fetched: sizes of 300 and unknown give
        // two bundles and 300 bytes, so the total can be too low.
        patch.bytes += size.value_or(0);
        patch.bundles.push_back(std::move(bundle));
    }
    return patch;
}

bool BundleSources::IsUpToDateInZipMode(const std::string& bundle, const std::string& hash, bool miniClient) const {
    const LocalStore& files = LocalStore::Current();
    if (!LocalStore::CheckDPathABFileExist(bundle)) return false;
    // Here the store's manifest can't vouch for the file, so the file's own check decides.
    if (miniClient || !Lists(m_DPathABManifest, bundle)) return files.CheckABFileExistAndMD5(bundle, true);
    // An interrupted patch may have replaced the file since the store's manifest was written.
    if (HasHash(m_DPathABManifest, bundle, hash) && !files.IsKnownToDiffer(bundle)) return true;
    // The store's manifest names another hash or the file is known to differ. The file may still
    // be the new one, so it is checked before it is downloaded again.
    return files.CheckABFileExistAndMD5(bundle, false);
}

bool BundleSources::IsUpToDateInPackageMode(const std::string& bundle, const std::string& hash) {
    const auto& reference =
        m_versionType == ClientVersionNewType::ServerNew_SPath ? m_SPathABManifest : m_DPathABManifest;
    // A missing bundle matches the store's manifest by hash although its file failed the check, so
    // it must not pass by hash here.
    if (!m_CannotFindABFileList.contains(bundle) && HasHash(reference, bundle, hash)) return true;
    if (!LocalStore::Current().CheckABFileExistAndMD5(bundle, true)) return false;
    // Without this entry GetDataReadPath would send the reader to the package's copy.
    m_LoadFromDPathABFileList.insert(bundle);
    return true;
}

// From here on these bundles count as store files, so the downloads have to be in place before one
// is opened.
void BundleSources::SetPatchFileListToDPath(const Patch& patch) {
    m_LoadFromDPathABFileList.insert(patch.bundles.begin(), patch.bundles.end());
}

std::filesystem::path BundleSources::GetDataReadPath(const std::string& bundle) const {
    // The package wins when both sets hold the name, and a bundle in neither set is read from the
    // package too, except in zip mode.
    bool fromStore = m_LoadFromDPathABFileList.contains(bundle) && !m_LoadFromSPathABFileList.contains(bundle);
    // The manifest is in none of the sets, so the version type decides: SPathNew reads the
    // package's, ServerNew_SPath the store's.
    if (store::IsManifestName(bundle)) fromStore = IsServerNew() || m_versionType == ClientVersionNewType::DPathNew;
    return fromStore || m_mode == DataLoadModeEnum::ZipMode ? store::StoreFile(bundle) : store::PackageFile(bundle);
}

}  // namespace rivod
