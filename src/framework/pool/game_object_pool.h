#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/pool/pool_ctrl.h"

namespace rivod::GameBase {

/// The instances of one template. Free ones lie inactive under the parent, and are handed out oldest first.
/// Every failure is logged, none thrown. The instances outlive the pool unless ClearAll is called.
class GameObjectPool {
public:
    using Instance = engine::Handle<engine::SceneObject>;
    /// Runs once on every instance, when it is made.
    using InitializeFunc = base::Action<Instance>;

    GameObjectPool(std::string name, Instance prefab, int initialCount, InitializeFunc initialize,
                   bool setActiveRecursively, engine::Handle<engine::SceneObject> parent, bool isCreateFromAB = false);
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    const std::string& Name() const { return m_sName; }
    Instance Prefab() const { return m_kPrefab; }
    void SetPrefab(Instance prefab);
    /// Whether the pool module holds the template's bundle for this pool.
    bool IsCreateFromAB() const { return m_isCreateFromAB; }

    /// An active instance at that world pose. Empty when the template is gone, or the free instance was destroyed.
    Instance Spawn(engine::Vector3 position = {}, engine::Quaternion rotation = engine::Quaternion::Identity());
    /// False for an instance that is free already.
    bool UnSpawn(Instance instance);
    /// UnSpawn for PoolCtrl::SetReleaseFunc. It gives false once the pool is gone.
    const PoolCtrl::ReleaseFunc& UnSpawnFunc() const { return m_unSpawn; }
    /// Returns every instance that is active itself.
    void UnSpawnAll();
    /// Destroys every instance, at once or at the end of the frame. The pool stays usable.
    void ClearAll(bool immediately);
    /// Makes sure that `count` instances are free.
    void PrePopulate(int count);
    void SetActive(Instance instance, bool active) const;

    int GetActiveCount() const { return GetAllCount() - GetAvailableCount(); }
    int GetAvailableCount() const { return static_cast<int>(m_kUnspawnObjects.size()); }
    int GetAllCount() const { return static_cast<int>(m_kAllObjects.size()); }
    const std::vector<Instance>& GetUnspawnObjects() const { return m_kUnspawnObjects; }
    const std::vector<Instance>& GetAllObjects() const { return m_kAllObjects; }
    /// In order of creation; `activeOnly` leaves out those that are not active in the hierarchy.
    void ForEach(const std::function<void(Instance)>& action, bool activeOnly) const;

    /// How often the pool module has handed this pool out again.
    int RefCount = 0;
    /// The game time at which it last did.
    float LastUseTime = 0;

private:
    engine::Handle<engine::Transform> ParentTransform() const;
    void Adopt(Instance instance);

    std::string m_sName;
    Instance m_kPrefab;
    std::shared_ptr<void> m_prefabPin;
    std::vector<Instance> m_kUnspawnObjects;
    std::vector<Instance> m_kAllObjects;
    InitializeFunc m_kInitializeFunc;
    bool m_bSetActiveRecursively;
    engine::Handle<engine::SceneObject> m_kParent;
    bool m_isCreateFromAB;
    /// Expires with the pool, for callbacks that may outlive it.
    std::shared_ptr<GameObjectPool*> m_self = std::make_shared<GameObjectPool*>(this);
    PoolCtrl::ReleaseFunc m_unSpawn;
};

}  // namespace rivod::GameBase
