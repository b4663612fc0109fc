/*
 * Opens bundles together with the bundles they depend on. LoadAssetBundle joins a pending load,
 * answers from a loaded record, or starts a load, requesting its dependencies first and then its
 * file. UpdateAssetBundleLoad has to be called repeatedly: it ends loads whose file is done and
 * whose dependencies are no longer pending, and hands the new record, or null, to the callbacks.
 * The list owns the loads while m_byName only points into it, so both have to change together.
 */
#include "resources/bundles/bundle_loads.h"

#include "base/error.h"
#include "base/log.h"
#include "resources/bundles/bundle_catalog.h"
#include "resources/bundles/loaded_bundles.h"
#include "resources/store/bundle_sources.h"
#include "resources/store/store_paths.h"

namespace rivod {
namespace {

// Bounds the recursion of LoadDependencies: once 201 names are on the chain, a further dependency
// is refused like a cycle.
constexpr std::size_t kLongestDependencyChain = 200;

void LogFailure(const std::string& bundle, const std::exception& error) {
    base::LogError("[UpdateAssetBundleLoad] asset:{0},error:{1}", bundle, error.what());
}

}  // namespace

void BundleLoads::LoadAssetBundle(const std::string& name, const std::string& key, LoadedABType type,
                                  AssetBundleLoadCallBack callback) {
    if (const auto pending = m_byName.find(name); pending != m_byName.end()) {
        pending->second->laterKeys.push_back(key);
        pending->second->callbacks.push_back(std::move(callback));
    } else if (const auto record = m_loaded.Find(name)) {
        // Only this type replaces that of a loaded record; a request with another type leaves it
        // as it is.
        if (type == LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE) record->SetType(type);
        record->AddDependenciesBy(key);
        callback(record);
    } else {
        const auto load = std::make_shared<AssetBundleLoad>(AssetBundleLoad{.name = name, .key = key, .type = type});
        load->callbacks.push_back(std::move(callback));
        if (LoadDependencies(*load)) OpenFile(*load);
        // Added after its dependencies, which thus stand earlier in the list and can end in the
        // same pass, just before it.
        m_AssetBundleLoadList.push_back(load);
        m_byName.emplace(name, load.get());
    }
}

// A load enters m_byName only after this call, so m_requesting is what reveals a cycle. For A -> B
// -> A, B is refused: its file isn't opened and it ends without a record, and A then fails for
// lack of B.
bool BundleLoads::LoadDependencies(AssetBundleLoad& load) {
    bool sound = true;
    m_requesting.push_back(load.name);
    for (std::string& dependency : m_catalog.DirectDependencies(load.name)) {
        if (dependency.empty()) {
            base::LogError("[LoadDependencies] there is an empty dependence:{0}", load.name);
        } else if (m_requesting.size() > kLongestDependencyChain ||
                   std::ranges::find(m_requesting, dependency) != m_requesting.end()) {
            base::LogError("[LoadDependencies] dependency cycle:{0} -> {1}", load.name, dependency);
            sound = false;
        } else {
            // The dependent's name serves as the key, under which Finish takes the reference back
            // if the load fails.
            LoadAssetBundle(dependency, load.name, LoadedABType::UNLOAD_BY_DEPENDENCES, nullptr);
            load.dependencies.push_back(std::move(dependency));
        }
    }
    m_requesting.pop_back();
    return sound;
}

// A load left without a request isn't stuck: CanEnd treats it as done, and MakeRecord then fails
// it, so its callbacks still run.
void BundleLoads::OpenFile(AssetBundleLoad& load) const {
    const BundleSources& sources = BundleSources::Current();
    if (!m_catalog.Manifest() && !store::IsManifestName(load.name)) {
        base::LogError("[AssetBundleLoad]no AssetBundleManifestObject,name:{0}", load.name);
        if (sources.DataLoadMode() != DataLoadModeEnum::ZipMode) {
            return base::LogError("[AssetBundleLoad]not load manifest:{0}", load.name);
        }
    }
    base::Guarded([&] { load.request = engine::Bundle::OpenAsync(sources.GetDataReadPath(load.name)); });
}

void BundleLoads::UpdateAssetBundleLoad() {
    // Callbacks may add loads, which wait for the next pass, or clear the list.
    m_examined = m_AssetBundleLoadList;
    for (const auto& load : m_examined) {
        if (load->ended || !CanEnd(*load)) continue;
        // Both steps come before the callbacks: one that asks for this bundle again must find the
        // record or start a new load, not join a load that is already over.
        load->ended = true;
        m_byName.erase(load->name);
        Finish(*load);
    }
    m_examined.clear();
    std::erase_if(m_AssetBundleLoadList, [](const auto& load) { return load->ended; });
}

bool BundleLoads::CanEnd(const AssetBundleLoad& load) const {
    if (load.request && !load.request->IsDone()) return false;
    // A dependency that failed is no longer pending either; MakeRecord is where its absence is
    // noticed.
    return std::ranges::none_of(load.dependencies, [&](const std::string& name) { return IsPending(name); });
}

void BundleLoads::Finish(const AssetBundleLoad& load) {
    std::shared_ptr<LoadedAB> record;
    try {
        record = MakeRecord(load);
        // Every key is in before the first callback, which may release its own at once.
        for (const std::string& key : load.laterKeys) record->AddDependenciesBy(key);
    } catch (const std::exception& error) {
        LogFailure(load.name, error);
        // The bundle never loaded, so it must not keep its dependencies referenced.
        for (const std::string& name : load.dependencies) {
            if (const auto dependency = m_loaded.Find(name)) dependency->RemoveDependenciesBy(load.name);
        }
    }
    for (const AssetBundleLoadCallBack& callback : load.callbacks) {
        try {
            callback(record);
        } catch (const std::exception& error) {
            LogFailure(load.name, error);
        }
    }
}

std::shared_ptr<LoadedAB> BundleLoads::MakeRecord(const AssetBundleLoad& load) {
    auto bundle = load.request ? load.request->Result() : nullptr;
    if (!bundle) throw base::Error("the bundle can't be opened");
    for (const std::string& dependency : load.dependencies) {
        if (m_loaded.Find(dependency)) continue;
        // No record will own the opened bundle, so it is unloaded before the throw.
        bundle->Unload(true);
        throw base::Error("its dependency {0} is not loaded", dependency);
    }
    return m_loaded.Add(std::move(bundle), load.key, load.type);
}

void BundleLoads::Clear() {
    // A pass in progress walks its own copy of the list, and this mark makes it skip the loads
    // dropped here.
    for (const auto& load : m_AssetBundleLoadList) load->ended = true;
    m_AssetBundleLoadList.clear();
    m_byName.clear();
}

}  // namespace rivod
