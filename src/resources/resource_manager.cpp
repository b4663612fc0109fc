/*
 * Passes requests for prefabs, pools, actors and tables on to the bundle, pool and configuration
 * modules, and keeps the book of what was asked for in one shared Loads service. An asynchronous
 * load stores its callback under an id before it starts. Its completion takes the callback out by
 * that id and runs it, or gives the bundle reference back when the id has been cancelled. Counted
 * loads raise a number per name that ReleaseResource lowers, and the release that brings it to
 * zero clears the pool before the bundle.
 */
#include "resources/resource_manager.h"

#include "base/files.h"
#include "base/log.h"
#include "base/md5.h"
#include "base/ordered_map.h"
#include "base/strings.h"
#include "engine/assets/template.h"
#include "engine/core/core.h"
#include "engine/core/port.h"
#include "engine/platform/application.h"
#include "framework/facade/my_component_ctrl.h"
#include "framework/game/game_manager.h"
#include "framework/lua/lua_manager.h"
#include "framework/pool/pool_module.h"
#include "resources/bundles/asset_bundle_module.h"
#include "resources/config_file_class.h"
#include "resources/ports.h"

namespace rivod::HostFramework {
namespace {

using GameBase::PoolCtrl;
using GameBase::PoolModule;
using ObjectHandle = engine::Handle<engine::SceneObject>;
using Pool = std::shared_ptr<GameBase::GameObjectPool>;

/// What every instance of the facade shares.
struct Loads {
    engine::Handle<ResourceManager> instance;
    int lastCallBackId = 0;
    std::unordered_map<int, ResourceManager::PrefabCallback> callBacks;
    base::OrderedMap<std::string, PreloadCount> preloads;
    // Empty until GetResourceSaveVersion has read it; Reset leaves it alone.
    std::string resourceVersion;
};

Loads& State() {
    return engine::Service<Loads>();
}

bool IsPanel(std::string_view name) {
    return base::Contains(name, "_Panel");
}

// The caching wish counts from the first load alone, while one pool load marks the name as pooled
// until its entry is removed. A plain load followed by a pool load gives a count of 2 with isPool
// set, so the second release clears the pool.
void CountPreload(const std::string& name, bool isPool, bool cache) {
    PreloadCount& preload = State().preloads[name];
    if (preload.count++ == 0) preload.cache = cache;
    preload.time = engine::Time::Realtime();
    preload.isPool |= isPool;
}

// The number is raised before use, so the first id is 1 and 0 is not given out.
int AddCallBack(ResourceManager::PrefabCallback callback) {
    Loads& loads = State();
    loads.callBacks[++loads.lastCallBackId] = std::move(callback);
    return loads.lastCallBackId;
}

void DoCallBack(int id, const std::string& name, ObjectHandle prefab) {
    // The entry leaves the map before its callback runs, so the callback may start or cancel other
    // loads without disturbing the one in progress.
    if (const auto pending = State().callBacks.extract(id)) {
        pending.mapped()(prefab);
    } else {
        AssetBundleModule::GetInst()->ReleaseResource(name);
    }
}

int BeginLoad(AssetBundleModule& bundles, const std::string& name, ResourceManager::PrefabCallback callback,
              base::Action<> onBundleFailed = {}) {
    // Registered before the load starts, because the completion may run inside LoadPrefabAsync and
    // must find its entry.
    const int id = AddCallBack(std::move(callback));
    base::Action<> onFailed;
    if (onBundleFailed) {
        // Erasing the entry both proves that the load is still wanted and keeps its normal
        // callback from running later.
        onFailed = [id, onBundleFailed] {
            // A load that was forgotten meanwhile tells nobody.
            if (State().callBacks.erase(id) > 0) onBundleFailed();
        };
    }
    bundles.LoadPrefabAsync(
        name, [id, name](ObjectHandle prefab) { DoCallBack(id, name, prefab); }, {}, std::move(onFailed));
    return id;
}

// False as well when there is no pool module.
bool HasPool(const std::string& name) {
    const auto pools = GameManager::Module<PoolModule>();
    return pools && pools->CheckPoolExist(name);
}

engine::Handle<PoolCtrl> CreateActor(const Pool& pool, const ActorSpawn& spawn) {
    if (!pool) {
        base::LogError("CreateActor:kPool == null");
        return {};
    }
    auto& actors = base::Require(engine::Port<ActorSetUp>::Find());
    // The ground direction's y becomes the world's z, and a height of 0 keeps the model upright:
    // {0, 1} looks along {0, 0, 1}.
    const auto facing = engine::Quaternion::LookRotation({spawn.direction.x, 0, spawn.direction.y});
    const ObjectHandle model = pool->Spawn(spawn.position, facing);
    if (!model) {
        base::LogError("CreateActor Spawn failed:{0}", spawn.prefab);
        return {};
    }
    // The cast comes before the division, which would otherwise drop the fraction: 150 gives 1.5,
    // not 1.
    const float scale = static_cast<float>(spawn.modelScale) / 100;
    model->GetTransform()->SetLocalScale({scale, scale, scale});
    const auto actor = actors.GetOrAddActor(model);
    // Set before Initialize, so that the actor already knows its way back to this pool while it is
    // being set up.
    actor->SetReleaseFunc(pool->UnSpawnFunc());
    actors.Initialize(actor, spawn.formation, spawn.force);
    return actor;
}

}  // namespace

RIVOD_COMPONENT(ResourceManager, "HostFramework.ResourceManager");

// Attaches a component whenever the kept handle tests empty. The two loading flags belong to the
// component and start as false with a new one, while callbacks and counts lie in Loads and carry
// over.
engine::Handle<ResourceManager> ResourceManager::GetInst() {
    auto& instance = State().instance;
    if (!instance) instance = MyComponentCtrl::Attach<ResourceManager>("_ResourceManager", false, {}, true, true);
    return instance;
}

void ResourceManager::LoadResource(base::Action<> action) {
    if (m_bIsResourceLoadOk) return action();
    if (m_bIsResourceLoading) return;
    auto& startUp = base::Require(engine::Port<ResourceStartUp>::Find());
    // Set before Run, which may finish before it returns: set afterwards, the flag would stay true
    // and later actions would be dropped.
    m_bIsResourceLoading = true;
    startUp.Run([self = engine::Handle(this), action] {
        // Both flags change before the sprite tables are read and the action runs, so a
        // LoadResource call made from there runs its own action at once.
        self->m_bIsResourceLoadOk = true;
        self->m_bIsResourceLoading = false;
        if (auto* interface = engine::Port<ResourceInterface>::Find())
            base::Guarded([&] { interface->LoadUIConfig(); });
        action();
    });
}

// The instance, its loading flags and the version text that was read are kept.
void ResourceManager::Reset() {
    Loads& loads = State();
    loads.lastCallBackId = 0;
    loads.callBacks.clear();
    loads.preloads.Clear();
}

int ResourceManager::LoadPrefabAsync(const std::string& name, PrefabCallback callback, base::Action<> onBundleFailed) {
    AssetBundleModule& bundles = *AssetBundleModule::GetInst();
    // Panels stay out of the count, which is why ReleaseResource accepts an uncounted name with
    // "_Panel" in it.
    if (!IsPanel(name)) CountPreload(name, false, false);
    return BeginLoad(bundles, name, std::move(callback), std::move(onBundleFailed));
}

ObjectHandle ResourceManager::LoadPrefabSync(const std::string& name) {
    return AssetBundleModule::GetInst()->LoadPrefabSync(name);
}

int ResourceManager::LoadPrefabAsyncAndCreatePool(const std::string& name, PoolCallback callback) {
    return LoadPrefabAsyncAndCreatePool(name, std::move(callback), PoolRootType::OTHER);
}

int ResourceManager::LoadPrefabAsyncAndCreatePool(const std::string& name, PoolCallback callback, PoolRootType root,
                                                  bool cache) {
    AssetBundleModule& bundles = *AssetBundleModule::GetInst();
    // Counted even for a panel, unlike a plain load, since the release has to know that there is a
    // pool to clear.
    CountPreload(name, true, cache);
    // The loaded handle is not needed: it only marks the moment from which the pool can be made by
    // name.
    return BeginLoad(bundles, name, [name, callback, root](ObjectHandle) {
        callback(AssetBundleModule::GetInst()->PreloadPrefabSync(name, root));
    });
}

// The ids are dropped, so these loads can't be cancelled one by one. A name listed twice is
// counted twice and needs two releases.
void ResourceManager::PreloadPrefabListAsync(const std::vector<std::pair<std::string, PoolRootType>>& prefabs,
                                             const PoolCallback& callback) {
    for (const auto& [name, root] : prefabs) LoadPrefabAsyncAndCreatePool(name, callback, root, true);
}

// Two ids are at work: the returned one stands for the spawn, and the pool load has its own, which
// is not handed out. The shared slot carries the pool from the second callback to the first.
int ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(const ActorSpawn& spawn, ActorCallback callback) {
    // Cancelling the id cancels only the spawn: the pool is made in any case.
    const auto pool = std::make_shared<Pool>();
    const int id = AddCallBack([pool, spawn, callback](ObjectHandle) {
        const auto actor = CreateActor(*pool, spawn);
        // An empty handle is passed on only when the pool is missing; a failed spawn ends with the
        // log entry from CreateActor.
        if (actor || !*pool) callback(actor);
    });
    // Fills the slot first, because DoCallBack runs the spawn at once and that reads the pool from
    // it.
    const auto onPool = [id, pool, name = spawn.prefab](Pool made) {
        *pool = std::move(made);
        DoCallBack(id, name, {});
    };
    LoadPrefabAsyncAndCreatePool(spawn.prefab, onPool, PoolRootType::ACTOR);
    return id;
}

engine::Handle<PoolCtrl> ResourceManager::LoadPrefabSyncAndCreateActorCtrl(const ActorSpawn& spawn) {
    if (!HasPool(spawn.prefab)) {
        base::LogError("[LoadPrefabSyncAndCreateActorCtrl]pool not exist:{0}", spawn.prefab);
        LuaManager::LogScriptTrace(base::LogLevel::Error);
    }
    // The stage is optional; without it the pool gets a null root.
    auto* stage = engine::Port<PoolStage>::Find();
    const auto pools = GameManager::Module<PoolModule>();
    return CreateActor(
        base::Require(pools).CreatePool(spawn.prefab, {}, 1, false, stage ? stage->GetActorRoot() : nullptr), spawn);
}

// An unknown or finished id does nothing. For a pending one, the failure handler is silenced too,
// since BeginLoad's wrapper looks for the same entry.
void ResourceManager::CloseCallBack(int id) {
    State().callBacks.erase(id);
}

// With a count of 2, the first call only lowers it to 1; the second removes the entry, clears the
// pool if there was one, and releases the bundle.
void ResourceManager::ReleaseResource(const std::string& name) {
    if (PreloadCount* preload = State().preloads.Find(name)) {
        if (--preload->count > 0) return;
        // Copied out before Remove, after which the pointer is no longer valid.
        const bool isPool = preload->isPool;
        State().preloads.Remove(name);
        if (isPool && HasPool(name)) GameManager::Module<PoolModule>()->Clear(true, name);
    } else if (!IsPanel(name)) {
        // An uncounted name that is no panel stops here, so that no bundle reference is given back
        // for a load that was not counted.
        base::LogError("[ReleaseResource]not preload this assetbundle:{0}", name);
        return LuaManager::LogScriptTrace(base::LogLevel::Warning);
    }
    if (const auto bundles = AssetBundleModule::GetInst()) bundles->ReleaseResource(name);
}

// The pooled names are picked before the first release, since releasing may clear pools and change
// the answer for later names.
void ResourceManager::ClearPoolByList(const std::vector<std::string>& names) {
    std::vector<std::string> pooled;
    std::ranges::copy_if(names, std::back_inserter(pooled), HasPool);
    for (const std::string& name : pooled) ReleaseResource(name);
}

// The pointer leads into the shared map, so read it before the next load or release.
const PreloadCount* ResourceManager::FindPreload(const std::string& name) {
    return State().preloads.Find(name);
}

void ResourceManager::Print() {
    for (const std::string& name : State().preloads.Keys()) base::Log("[m_kPreloadDict]{0}", name);
}

// Without a bundle module the answer is false and the listener is dropped.
bool ResourceManager::CheckAndListenLoadFinish(base::Action<> listener) {
    const auto bundles = AssetBundleModule::GetInst();
    return bundles && bundles->CheckAndListenLoadFinish(std::move(listener));
}

std::optional<std::string> ResourceManager::LoadMultiVersionConfigBytes(const std::string& name) {
    return LoadConfigFile(name);
}

std::optional<std::string> ResourceManager::LoadMultiVersionConfig(const std::string& name) {
    auto text = LoadMultiVersionConfigBytes(name);
    if (!text) base::LogError("LoadMultiVersionConfigBytes找不到配置：{0}", name);
    return text;
}

std::optional<std::string> ResourceManager::LoadMultiLngConfigBytes(const std::string& name) {
    return LoadConfigFile(name);
}

std::optional<std::string> ResourceManager::LoadConfig(const std::string& name) {
    return ConfigFileClass::LoadStringFromConfigFile(name, ".json");
}

std::optional<std::string> ResourceManager::LoadConfigFile(const std::string& name, const std::string& extension) {
    return ConfigFileClass::LoadBytesFromConfigFile(name, extension);
}

std::optional<std::string> ResourceManager::LoadLuaFile(const std::string& name) {
    const auto bundles = AssetBundleModule::GetInst();
    return bundles ? bundles->LoadLua(name) : std::nullopt;
}

std::string ResourceManager::GetConfigFileMD5(const std::string& name) {
    // The module is checked first, so that its absence throws instead of yielding the hash of a
    // placeholder text.
    const auto text = AssetBundleModule::GetInst() ? LoadConfig(name) : std::nullopt;
    if (!text) throw base::Error("there is no configuration {0}", name);
    return base::Md5Hex(*text);
}

std::string ResourceManager::GetConfigVariantName() {
    return AssetBundleModule::GetInst()->Catalog().ConfigVariantName();
}

ObjectHandle ResourceManager::LoadPrefabFromResource(const std::string& path) {
    return engine::RootOf(LoadFromLocalRes<engine::Template>(path));
}

std::string ResourceManager::GetResourceSaveVersion() {
    std::string& version = State().resourceVersion;
    if (version.empty()) {
        const std::string text =
            base::ReadFile(engine::Application::DataPath() + "/Resources/BundleVer.txt").value_or("");
        // The byte order mark is taken off first, or it would stick to the first line and so to
        // the version.
        const auto lines = base::SplitLines(base::WithoutByteOrderMark(text));
        version = lines.empty() ? "0" : lines.front();
    }
    return version;
}

std::string ResourceManager::GetResourceSaveLastVersion() {
    const auto fields = base::Split(GetResourceSaveVersion(), '.');
    return fields.size() >= 4 ? fields[3] : "0";
}

}  // namespace rivod::HostFramework
