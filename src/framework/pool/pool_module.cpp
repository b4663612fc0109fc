/*
 * Keeps pools by name, creates them on demand and drops those that lie idle. CreateObject runs the
 * whole path: it finds or makes the pool, spawns an instance, and gives its PoolCtrl the way back
 * to that pool. Templates loaded here by name are held under ReferenceKey until Clear releases
 * them. OnUpdate starts the idle collection, which removes pools through the same Clear.
 */
#include "framework/pool/pool_module.h"

#include "base/log.h"
#include "engine/core/time.h"
#include "framework/ports.h"

namespace rivod::GameBase {
namespace {

PoolModule::Object LoadTemplate(const std::string& name) {
    GameContent* content = engine::Port<GameContent>::Find();
    const PoolModule::Object prefab = content ? content->LoadTemplate(name, PoolModule::ReferenceKey) : nullptr;
    if (!prefab) base::LogError("ResourceManager.Load:null == kPrefab : {0}", name);
    return prefab;
}

}  // namespace

PoolModule::Pool PoolModule::CreatePool(const std::string& name, Object prefab, int initialCount,
                                        bool setActiveRecursively, Object parent,
                                        GameObjectPool::InitializeFunc initialize) {
    Pool pool = m_kPools.Get(name);
    if (pool) {
        // The template of an existing pool may have been destroyed since; the given one replaces
        // it, or else it is loaded again by name.
        if (!pool->Prefab()) pool->SetPrefab(prefab ? prefab : LoadTemplate(name));
        ++pool->RefCount;
    } else {
        const bool fromBundle = !prefab;
        if (fromBundle) prefab = LoadTemplate(name);
        // Nothing is stored on failure, so the next call for this name tries to load again.
        if (!prefab) return nullptr;
        pool = std::make_shared<GameObjectPool>(name, prefab, initialCount, std::move(initialize), setActiveRecursively,
                                                parent, fromBundle);
        m_kPools.Set(name, pool);
    }
    pool->LastUseTime = engine::Time::Now();
    return pool;
}

void PoolModule::CreateGameObjectPool(const std::string& name, Object prefab, int initialCount,
                                      bool setActiveRecursively, Object parent,
                                      GameObjectPool::InitializeFunc initialize, bool isCreateFromAB) {
    if (!prefab) return base::LogError("CreateGameObjectPool[{0}]: null == _kPrefab", name);
    const auto pool = std::make_shared<GameObjectPool>(name, prefab, initialCount, std::move(initialize),
                                                       setActiveRecursively, parent, isCreateFromAB);
    // Stored before the callbacks run, so they can already find the pool by name. CreatePool runs
    // no callbacks.
    m_kPools.Set(name, pool);
    pool->LastUseTime = engine::Time::Now();
    InvokeCreateCallback(name, pool);
}

PoolModule::Object PoolModule::CreateObject(const std::string& name, Object prefab, bool setActiveRecursively,
                                            engine::Vector3 position, engine::Quaternion rotation, Object parent) {
    // The parent counts only when this call makes the pool; an existing pool keeps its own.
    const Pool pool = CreatePool(name, prefab, 0, setActiveRecursively, parent ? parent : PoolRoot());
    if (!pool) {
        base::LogError("CreatePool null : {0}", name);
        return {};
    }
    const Object instance = pool->Spawn(position, rotation);
    if (!instance) {
        base::LogError("CreateObject null : {0}", name);
        return {};
    }
    const engine::Handle<PoolCtrl> control = instance->GetOrAddComponent<PoolCtrl>();
    control->SetReleaseFunc(pool->UnSpawnFunc());
    // Also clears a countdown left from the instance's previous use, which would otherwise return
    // it early.
    control->Initialize(false);
    return instance;
}

bool PoolModule::AddCreateCallback(const std::string& name, const CreateCallback& callback) {
    // Asked before the next line, because indexing creates the entry.
    const bool first = !m_kCreateCallback.Contains(name);
    m_kCreateCallback[name] += callback;
    return first;
}

void PoolModule::InvokeCreateCallback(const std::string& name, const Pool& pool) {
    const CreateCallback waiting = m_kCreateCallback.Get(name);
    // Removed before the call, so a callback that registers again for this name waits for the next
    // pool instead of being lost.
    m_kCreateCallback.Remove(name);
    base::Guarded([&] { waiting(pool); });
}

void PoolModule::Clear(bool immediately) {
    for (const std::string& name : m_kPools.Keys()) Clear(immediately, name);
}

void PoolModule::Clear(bool immediately, const std::string& name) {
    // This reference keeps the pool alive after its removal from the map. The release below uses
    // the pool's own name, since GCPool passes one that refers to the map's entry.
    const Pool pool = m_kPools.Get(name);
    if (!pool) return;
    m_kPools.Remove(name);
    pool->ClearAll(immediately);
    GameContent* content = engine::Port<GameContent>::Find();
    if (content && pool->IsCreateFromAB()) content->ReleaseTemplate(pool->Name(), ReferenceKey);
}

void PoolModule::Release() {
    for (const auto& entry : m_kPools) entry.second->UnSpawnAll();
}

void PoolModule::GCPool(float idleTime) {
    for (const auto& [name, pool] : m_kPools) {
        // Tested before each pool, so collection stops at the limit: with GCAbove at 5 and seven
        // idle pools, two go. cmp_less_equal compares by value, so a negative GCAbove is not
        // turned into a huge unsigned number.
        if (std::cmp_less_equal(m_kPools.Size(), GCAbove)) return;
        // LastUseTime is set when the module hands out the pool, not by Spawn or UnSpawn, so the
        // idle time can include time in which instances were in use.
        const bool idle = pool->GetActiveCount() == 0 && engine::Time::Now() - pool->LastUseTime > idleTime;
        if (idle) Clear(GCImmediately, name);
    }
}

void PoolModule::OnUpdate() {
    const float now = engine::Time::Now();
    // The time of the last run does not advance while there are too few pools, so a run can follow
    // as soon as the limit is passed. After a run at 100 with an interval of 30, the next is
    // possible from 130.
    if (!GCPoolActive || std::cmp_less_equal(m_kPools.Size(), GCAbove) || now - m_fLastGCTime < GCInterval) return;
    m_fLastGCTime = now;
    GCPool(GCTime);
}

PoolModule::Object PoolModule::PoolRoot() {
    // The handle is empty at first and after the root was destroyed; an object of that name in the
    // scene is then preferred to a new one.
    if (!m_kPoolRoot) m_kPoolRoot = engine::SceneObject::Find("PoolRoot");
    if (!m_kPoolRoot) {
        m_kPoolRoot = engine::SceneObject::Create("PoolRoot");
        // The pools outlive scenes, so their free instances must too.
        engine::KeepAcrossLoads(m_kPoolRoot);
    }
    return m_kPoolRoot;
}

}  // namespace rivod::GameBase
