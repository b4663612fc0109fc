#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "framework/pool/pool_root_type.h"

namespace rivod::GameBase {
class GameObjectPool;
class PoolCtrl;
}  // namespace rivod::GameBase

namespace rivod::HostFramework {

/// Where and as what a character is spawned.
struct ActorSpawn {
    std::string prefab;
    int formation = 0;
    int force = 0;
    engine::Vector3 position;
    /// On the ground: x and z.
    engine::Vector2 direction;
    /// In percent.
    int modelScale = 100;
};

/// The outstanding loads of one name.
struct PreloadCount {
    int count = 0;
    bool isPool = false;
    // For inspection only: the real time of the last load, and whether the first asked for caching.
    double time = 0;
    bool cache = false;
};

/// The door through which scripts and most of the game reach templates, tables and scripts.
///
/// An asynchronous load gives an id for CloseCallBack, and its callback may run before it returns. Each load of a name
/// is counted, except a plain load of a name with "_Panel" in it, and is given back with ReleaseResource.
class ResourceManager : public engine::Component {
public:
    using PrefabCallback = base::Action<engine::Handle<engine::SceneObject>>;
    using PoolCallback = base::Action<std::shared_ptr<GameBase::GameObjectPool>>;
    /// Takes the actor component, which derives from PoolCtrl.
    using ActorCallback = base::Action<engine::Handle<GameBase::PoolCtrl>>;

    static engine::Handle<ResourceManager> GetInst();

    /// Runs the bundle start-up once, then `action`. While it runs, further actions are dropped.
    void LoadResource(base::Action<> action);
    bool ResourceLoadOk() const { return m_bIsResourceLoadOk; }
    bool ResourceLoading() const { return m_bIsResourceLoading; }
    /// Clears both flags, so that the next LoadResource starts up again.
    void ForgetResourceLoad() { m_bIsResourceLoadOk = m_bIsResourceLoading = false; }
    /// Forgets the pending callbacks and the counts.
    static void Reset();

    /// `onBundleFailed` runs in place of the callback when the bundle can't be opened.
    static int LoadPrefabAsync(const std::string& name, PrefabCallback callback = {},
                               base::Action<> onBundleFailed = {});
    static engine::Handle<engine::SceneObject> LoadPrefabSync(const std::string& name);
    /// Under the root OTHER.
    static int LoadPrefabAsyncAndCreatePool(const std::string& name, PoolCallback callback = {});
    static int LoadPrefabAsyncAndCreatePool(const std::string& name, PoolCallback callback, PoolRootType root,
                                            bool cache = false);
    static void PreloadPrefabListAsync(const std::vector<std::pair<std::string, PoolRootType>>& prefabs,
                                       const PoolCallback& callback);
    /// The callback gets an empty handle when there is no pool, and is not called when the spawn fails.
    static int LoadPrefabAsyncAndCreateActorCtrl(const ActorSpawn& spawn, ActorCallback callback);
    /// From a pool that exists already.
    static engine::Handle<GameBase::PoolCtrl> LoadPrefabSyncAndCreateActorCtrl(const ActorSpawn& spawn);

    /// The load goes on, and gives its bundle reference back when it ends.
    static void CloseCallBack(int id);
    /// The last release of a name clears its pool and gives one bundle reference back.
    static void ReleaseResource(const std::string& name);
    /// Releases each name that has a pool.
    static void ClearPoolByList(const std::vector<std::string>& names);
    /// Null for a name that is not counted.
    static const PreloadCount* FindPreload(const std::string& name);
    /// Logs the counted names.
    static void Print();
    /// Whether loads are pending; if so, the listener runs when they are done.
    static bool CheckAndListenLoadFinish(base::Action<> listener);

    // Tables go by names such as "ui/AudioConfig". An absent one gives nothing.
    static std::optional<std::string> LoadMultiVersionConfigBytes(const std::string& name);
    /// Logs an absent table.
    static std::optional<std::string> LoadMultiVersionConfig(const std::string& name);
    static std::optional<std::string> LoadMultiLngConfigBytes(const std::string& name);
    /// The empty text before the bundle start-up.
    static std::optional<std::string> LoadConfig(const std::string& name);
    static std::optional<std::string> LoadConfigFile(const std::string& name, const std::string& extension = ".json");
    static std::optional<std::string> LoadLuaFile(const std::string& name);
    /// Throws Error for an absent table.
    static std::string GetConfigFileMD5(const std::string& name);
    static std::string GetConfigVariantName();

    // The package's built-in resources, by path.
    template <class T>
    static std::shared_ptr<T> LoadFromLocalRes(std::string_view path) {
        return engine::builtin::Load<T>(path);
    }
    /// One of a folder's assets; null when the index is out of range.
    template <class T>
    static std::shared_ptr<T> LoadAllFromLocalRes(std::string_view folder, int index) {
        const auto all = engine::builtin::LoadFolder(folder, &engine::IsKind<T>);
        return index >= 0 && index < std::ssize(all) ? std::static_pointer_cast<T>(all[index]) : nullptr;
    }
    static engine::Handle<engine::SceneObject> LoadPrefabFromResource(const std::string& path);

    /// The first line of the package's version file, or "0".
    static std::string GetResourceSaveVersion();
    /// Its fourth field, or "0".
    static std::string GetResourceSaveLastVersion();

private:
    bool m_bIsResourceLoadOk = false;
    bool m_bIsResourceLoading = false;
};

}  // namespace rivod::HostFramework
