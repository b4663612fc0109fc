/*
 * Keeps the loaded bundles by name and decides when an unused one leaves. A record that loses its
 * last key calls OnUnreferenced, which removes it or lists it with a due time; the list is acted
 * on only when CheckDelayRemoveAB is called. A removal unloads the record, which releases its
 * direct dependencies through ReleaseDependenciesOf and so may bring further records here.
 */
#include "resources/bundles/loaded_bundles.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/core/port.h"
#include "engine/core/time.h"
#include "resources/bundles/bundle_catalog.h"
#include "resources/ports.h"

namespace rivod {
namespace {

// False when no port is registered, so unused bundles without scenes then go to the delay list.
bool IsCollecting() {
    auto* scenes = engine::Port<SceneSwitchState>::Find();
    return scenes && scenes->IsGCInThisLoading();
}

}  // namespace

std::shared_ptr<LoadedAB> LoadedBundles::Add(std::shared_ptr<engine::Bundle> bundle, const std::string& key,
                                             LoadedABType type) {
    if (Find(bundle->Name())) {
        // No record takes over the refused bundle, so it is unloaded here.
        bundle->Unload(true);
        throw base::Error("a bundle named {0} is loaded already", bundle->Name());
    }
    const auto record = std::make_shared<LoadedAB>(*this, std::move(bundle), key, type);
    m_LoadedAssetBundles.emplace(record->Name(), record);
    if (type == LoadedABType::RESIDENT) record->LoadAllAssets();
    return record;
}

std::shared_ptr<LoadedAB> LoadedBundles::Find(const std::string& name) const {
    const auto found = m_LoadedAssetBundles.find(name);
    return found == m_LoadedAssetBundles.end() ? nullptr : found->second;
}

std::shared_ptr<LoadedAB> LoadedBundles::GetLoadedAssetBundle(const std::string& name, const std::string& key) {
    const auto record = Find(name);
    if (!record) return nullptr;
    if (!key.empty()) record->AddDependenciesBy(key);
    for (const std::string& dependency : m_catalog.AllDependencies(name)) {
        if (!dependency.empty() && !Find(dependency)) return nullptr;
    }
    return record;
}

void LoadedBundles::ReleaseDependenceOnChangeScene() {
    // Walks a copy, since a release can erase entries of the table. Find skips a record that an
    // earlier step of the walk has already removed.
    for (const auto& [name, record] : std::map(m_LoadedAssetBundles)) {
        if (record->Type() == LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE && Find(name)) record->RemoveRootReference();
    }
}

void LoadedBundles::OnUnreferenced(LoadedAB& record) {
    if (record.HoldsScenes()) {
        RemoveAssetBundle(record.Name());
    } else if (m_releaseMode == AssetBundleReleaseMode::DELAY || !IsCollecting()) {
        // Released at 100 s, a bundle is due at 115; released again at 110, its entry moves to
        // 125.
        DelayRemoveAssetBundle(record, engine::Time::Realtime() + kDelayRemoveTime);
    } else if (CheckInDelayRemoveList(record)) {
        // Its entry is made due at once, and the next walk removes it if it is still unused.
        DelayRemoveAssetBundle(record, 0);
    } else {
        RemoveAssetBundle(record.Name());
    }
}

void LoadedBundles::ReleaseDependenciesOf(const LoadedAB& record) {
    for (const std::string& name : m_catalog.DirectDependencies(record.Name())) {
        // The empty key makes this a lookup that adds no reference.
        if (const auto dependency = GetLoadedAssetBundle(name, {})) dependency->RemoveDependenciesBy(record.Name());
    }
}

void LoadedBundles::DelayRemoveAssetBundle(const LoadedAB& record, double due) {
    for (Delayed& delayed : m_DelayRemoveList) {
        if (delayed.record.get() != &record) continue;
        delayed.due = due;
        return;
    }
    if (auto loaded = Find(record.Name())) m_DelayRemoveList.push_back({std::move(loaded), due});
}

bool LoadedBundles::CheckInDelayRemoveList(const LoadedAB& record) const {
    return std::ranges::any_of(m_DelayRemoveList,
                               [&](const Delayed& delayed) { return delayed.record.get() == &record; });
}

void LoadedBundles::CheckDelayRemoveAB() {
    const double now = engine::Time::Realtime();
    // A removal may append entries, which wait for the next walk.
    for (std::size_t i = m_DelayRemoveList.size(); i-- > 0;) {
        if (m_DelayRemoveList[i].due > now) continue;
        // This copy keeps the record alive once its entry is erased.
        const auto record = m_DelayRemoveList[i].record;
        m_DelayRemoveList.erase(m_DelayRemoveList.begin() + static_cast<std::ptrdiff_t>(i));
        // The entry of a bundle that has gained a key since is dropped without unloading, as is
        // one whose name now belongs to another record.
        if (record->IsNoDependenciesBy() && Find(record->Name()) == record) RemoveAssetBundle(record->Name());
    }
}

void LoadedBundles::RemoveAssetBundle(const std::string& name) {
    const auto record = Find(name);
    if (!record) return base::LogError("[RemoveAssetBundleBundle]no this loaded bundle:{0}", name);
    // Leaves the table before Unload, so lookups made while its dependencies are released no
    // longer find it.
    m_LoadedAssetBundles.erase(record->Name());
    record->Unload(false);
}

void LoadedBundles::Clear() {
    m_DelayRemoveList.clear();
    // Every record goes, so none needs to release its dependencies. The table is already empty
    // when the first one unloads.
    for (const auto& [name, record] : std::exchange(m_LoadedAssetBundles, {})) record->Unload(true);
}

}  // namespace rivod
