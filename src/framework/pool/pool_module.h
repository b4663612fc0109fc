#pragma once

#include <memory>
#include <string>

#include "base/ordered_map.h"
#include "framework/game/game_module.h"
#include "framework/pool/game_object_pool.h"
#include "framework/pool/pool_root_type.h"

namespace rivod::GameBase {

/// The named pools. Reach it as GameManager::Module<PoolModule>().
class PoolModule : public GameModule {
public:
    using Object = engine::Handle<engine::SceneObject>;
    using Pool = std::shared_ptr<GameObjectPool>;
    using CreateCallback = base::Action<Pool>;

    /// The key under which pools hold their templates' bundles.
    static constexpr const char* ReferenceKey = "_Pool";

    /// The pool of that name; an existing one keeps its count, parent and initialiser. Without a template it loads
    /// that of the bundle of the same name at once, and gives null when there is none.
    Pool CreatePool(const std::string& name, Object prefab, int initialCount, bool setActiveRecursively, Object parent,
                    GameObjectPool::InitializeFunc initialize = {});
    /// Stores a new pool in place of any of that name, and runs the callbacks that wait for it.
    void CreateGameObjectPool(const std::string& name, Object prefab, int initialCount, bool setActiveRecursively,
                              Object parent, GameObjectPool::InitializeFunc initialize, bool isCreateFromAB);
    /// An instance with an initialised PoolCtrl, from a pool under `parent` or else under "PoolRoot".
    Object CreateObject(const std::string& name, Object prefab, bool setActiveRecursively, engine::Vector3 position,
                        engine::Quaternion rotation, Object parent = {});

    bool CheckPoolExist(std::string_view name) const { return m_kPools.Contains(name); }
    const base::OrderedMap<std::string, Pool>& GetPools() const { return m_kPools; }

    /// Waits for a pool to be made. True for the first to wait for that name.
    bool AddCreateCallback(const std::string& name, const CreateCallback& callback);
    /// Runs and forgets what waits for the name.
    void InvokeCreateCallback(const std::string& name, const Pool& pool);

    /// Destroys every pool with its instances, and gives their bundles back.
    void Clear(bool immediately);
    void Clear(bool immediately, const std::string& name);
    /// Returns every instance to its pool.
    void Release();

    /// Drops pools that have been unused for longer than `idleTime`, down to GCAbove of them.
    void GCPool(float idleTime);
    void GCNow() { GCPool(0); }
    void OnUpdate() override;

    /// Has GCPool(GCTime) run every GCInterval seconds of game time.
    bool GCPoolActive = false;
    bool GCImmediately = true;
    int GCAbove = 5;
    float GCInterval = 30;
    float GCTime = 30;

private:
    Object PoolRoot();

    base::OrderedMap<std::string, Pool> m_kPools;
    base::OrderedMap<std::string, CreateCallback> m_kCreateCallback;
    Object m_kPoolRoot;
    float m_fLastGCTime = 0;
};

}  // namespace rivod::GameBase
