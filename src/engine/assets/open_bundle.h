#pragma once

#include <functional>
#include <set>
#include <unordered_map>

#include "engine/assets/asset_kind.h"
#include "engine/assets/bundle.h"
#include "engine/assets/zip.h"

namespace rivod::engine {

inline constexpr std::string_view kBuiltinBundle = "builtin";
inline constexpr char kBundleIndex[] = "bundle.json";
inline constexpr std::string_view kSceneExtension = ".scene";

/// A bundle whose files lie unpacked in memory. It also resolves the references that its assets make.
class OpenBundle final : public Bundle, public ReadContext, public std::enable_shared_from_this<OpenBundle> {
public:
    struct File {
        std::string path;
        std::string bytes;
        base::Json import;
        const AssetKind* kind;
        /// Still as its author wrote it; only the packer has such files.
        bool needsBaking;
        bool loading = false;
        std::vector<std::shared_ptr<Asset>> assets;

        bool IsScene() const { return path.ends_with(kSceneExtension); }
        /// The file name without its last extension.
        std::string_view Stem() const;
    };

    /// Makes no asset yet, so a worker may call it. Throws Error without a proper index among the files.
    OpenBundle(FileMap files, bool areSources);
    /// One without a name or files, which lies on no shelf.
    static std::shared_ptr<OpenBundle> Empty();

    const std::string& Name() const override { return m_name; }
    bool HoldsScenes() const override { return !SceneNames().empty(); }
    std::vector<std::string> AssetNames() const override;
    std::vector<std::string> SceneNames() const override;
    bool Contains(std::string_view name) const override;
    std::shared_ptr<Asset> LoadAsset(std::string_view name, AssetFilter filter = nullptr) override;
    std::vector<std::shared_ptr<Asset>> LoadAll(AssetFilter filter = nullptr) override;
    std::shared_ptr<AssetRequest> LoadAssetAsync(std::string name, AssetFilter filter = nullptr) override;
    std::shared_ptr<AssetRequest> LoadAllAsync(AssetFilter filter = nullptr) override;
    void Unload(bool destroyAssets) override;
    bool IsOpen() const override { return m_open; }

    Entity* FindEntity(std::string_view reference, bool (*accepts)(const Entity&)) override;
    std::shared_ptr<Asset> FindAsset(std::string_view reference, AssetFilter accepts) override;

    std::vector<std::shared_ptr<Asset>> LoadFolder(std::string_view folder, AssetFilter filter);
    /// Unlike the calls above, these two throw Error for bad content.
    std::shared_ptr<Asset> Find(std::string_view name, AssetFilter filter);
    const std::vector<std::shared_ptr<Asset>>& Assets(File& file);
    /// Null when there is no such scene.
    const File* FindScene(std::string_view name) const;
    /// Whether it let go of anything. A file's assets go together or not at all, so that each is only ever made once;
    /// those that hold one another stay until the bundle is unloaded.
    bool DropUnused();

    std::vector<File>& Files() { return m_files; }
    /// The other bundles that references have led to so far.
    const std::set<std::string>& Referenced() const { return m_referenced; }

private:
    class Request;
    class Weighing;

    std::span<const std::size_t> FilesNamed(std::string_view name) const;
    /// What loading the file will still make by itself, by what it declares; 0 once it is loaded.
    std::size_t Declared(const File& file) const;
    /// The first file that a reference such as "bundle:asset#inner" leads to, with its bundle; nulls for none.
    std::pair<const OpenBundle*, const File*> FileOf(std::string_view reference) const;
    /// Weighs what loading the files that `picks` takes will make, inside a script's call, before any is loaded.
    /// `weighed`, when given, gets the files that the weighing counted, those that they lead to among them.
    ProcessMemory::Reservation AdmitLoading(const std::function<bool(const File&)>& picks,
                                            std::set<const void*>* weighed = nullptr) const;
    std::shared_ptr<AssetRequest> Later(std::function<std::vector<std::shared_ptr<Asset>>()> load);

    std::string m_name;
    std::vector<File> m_files;
    std::unordered_map<std::string, std::vector<std::size_t>> m_index;
    std::set<std::string> m_referenced;
    std::vector<std::weak_ptr<AssetRequest>> m_requests;
    bool m_open = true;
};

/// The open bundles and the loads that are under way. A service.
class BundleShelf {
public:
    BundleShelf();
    ~BundleShelf();

    void Add(std::shared_ptr<OpenBundle> bundle);
    void Remove(const OpenBundle& bundle);
    /// The latest opened of that name, in whichever variant; else null.
    std::shared_ptr<OpenBundle> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<OpenBundle>>& All() const { return m_bundles; }
    const base::Json& Project() const { return m_project; }

    /// Calls `step` once a frame, from the next frame on, until it gives true.
    void Poll(std::function<bool()> step);
    /// An operation that does `work` in the next frame.
    std::shared_ptr<Operation> Defer(std::function<void()> work);

private:
    struct Poller {
        int since;
        std::function<bool()> step;
    };

    void ReadProject();
    void RunPollers();

    std::vector<std::shared_ptr<OpenBundle>> m_bundles;
    std::vector<Poller> m_pollers;
    base::Json m_project;
};

}  // namespace rivod::engine
