/*
 * Keeps two lists for one template: every instance made, and those that are free. Spawn takes from
 * the front of the free list or instantiates when it is empty, and UnSpawn appends to its end.
 * Each new instance passes through Adopt, which records it and runs the initialiser. Handing an
 * instance out leaves it in the full list, so the active count is the difference between the two
 * sizes.
 */
#include "framework/pool/game_object_pool.h"

#include "base/log.h"
#include "framework/lua/lua_manager.h"

namespace rivod::GameBase {

GameObjectPool::GameObjectPool(std::string name, Instance prefab, int initialCount, InitializeFunc initialize,
                               bool setActiveRecursively, engine::Handle<engine::SceneObject> parent,
                               bool isCreateFromAB)
    : m_sName(std::move(name)),
      m_kInitializeFunc(std::move(initialize)),
      m_bSetActiveRecursively(setActiveRecursively),
      m_kParent(parent),
      m_isCreateFromAB(isCreateFromAB),
      m_unSpawn([weak = std::weak_ptr(m_self)](Instance instance) {
          // m_self is declared before m_unSpawn and so is already set when captured. Locking it
          // shows that the pool still exists, but does not keep the pool alive.
          const auto pool = weak.lock();
          return pool && (*pool)->UnSpawn(instance);
      }) {
    SetPrefab(prefab);
    for (int i = 0; i < initialCount; ++i) {
        const Instance instance =
            prefab ? engine::Instantiate(prefab, {}, engine::Quaternion::Identity(), ParentTransform()) : nullptr;
        if (!instance) {
            base::LogError("GameObjectPool null == kObject");
            continue;
        }
        Adopt(instance);
        m_kUnspawnObjects.push_back(instance);
        SetActive(instance, false);
    }
}

void GameObjectPool::SetPrefab(Instance prefab) {
    m_kPrefab = prefab;
    // Assigning the pin lets go of the one for the previous template. Instances already made are
    // not changed.
    m_prefabPin = prefab ? prefab->Pin() : nullptr;
}

GameObjectPool::Instance GameObjectPool::Spawn(engine::Vector3 position, engine::Quaternion rotation) {
    Instance instance;
    if (m_kUnspawnObjects.empty()) {
        if (m_kPrefab) instance = engine::Instantiate(m_kPrefab, position, rotation);
        if (!instance) {
            base::LogError("Spawnnull == kObject AvailableObjects.Count:{0}", GetAvailableCount());
            return {};
        }
        instance->GetTransform()->SetParent(ParentTransform());
        Adopt(instance);
    } else {
        instance = m_kUnspawnObjects.front();
        // The entry leaves the list even if its instance was destroyed. With a destroyed one in
        // front of two live ones, this call returns empty and the next hands out the first live
        // one.
        m_kUnspawnObjects.erase(m_kUnspawnObjects.begin());
        if (!instance) return {};
        instance->GetTransform()->SetPosition(position);
        instance->GetTransform()->SetRotation(rotation);
    }
    SetActive(instance, true);
    return instance;
}

bool GameObjectPool::UnSpawn(Instance instance) {
    if (!instance) return false;
    // The instance must come from this pool: only a double return is detected here, not a foreign
    // object.
    if (std::ranges::find(m_kUnspawnObjects, instance) != m_kUnspawnObjects.end()) {
        base::LogError("Object has UnSpawn!{0}", instance->Name());
        HostFramework::LuaManager::LogScriptTrace(base::LogLevel::Error);
        return false;
    }
    // Listed before it is deactivated, so a second return raised by the deactivation is refused as
    // a duplicate.
    m_kUnspawnObjects.push_back(instance);
    instance->GetTransform()->SetParent(ParentTransform());
    SetActive(instance, false);
    return true;
}

void GameObjectPool::UnSpawnAll() {
    for (const Instance instance : std::vector(m_kAllObjects)) {
        if (!instance) {
            base::LogError("[UnSpawnAll]error:{0}", m_sName);
        } else if (instance->ActiveSelf()) {
            UnSpawn(instance);
        }
    }
}

void GameObjectPool::ClearAll(bool immediately) {
    // The list is emptied before the first destruction, so code that runs during the loop does not
    // meet half-destroyed entries in it.
    for (const Instance instance : std::exchange(m_kAllObjects, {})) {
        immediately ? engine::DestroyImmediate(instance) : engine::Destroy(instance);
    }
    m_kUnspawnObjects.clear();
}

void GameObjectPool::PrePopulate(int count) {
    std::vector<Instance> spawned;
    // All are taken before any is returned, or the same instance would be taken repeatedly. With
    // one free and a count of 3, this takes that one, makes two, and leaves three free.
    for (int i = 0; i < count; ++i) SetActive(spawned.emplace_back(Spawn()), false);
    for (const Instance instance : spawned) UnSpawn(instance);
}

void GameObjectPool::SetActive(Instance instance, bool active) const {
    if (!instance) return;
    instance->SetActive(active);
    // Only activation descends to the children. The loop tests the handle and the child count at
    // each step, because activating a child can change both.
    if (!active || !m_bSetActiveRecursively) return;
    for (int i = 0; instance && i < instance->GetTransform()->ChildCount(); ++i) {
        SetActive(instance->GetTransform()->Child(i)->Object(), true);
    }
}

void GameObjectPool::ForEach(const std::function<void(Instance)>& action, bool activeOnly) const {
    // Works on a copy, so the action may spawn or clear. An instance destroyed by an earlier
    // action is skipped at its turn.
    for (const Instance instance : std::vector(m_kAllObjects)) {
        if (instance && (!activeOnly || instance->ActiveInHierarchy())) action(instance);
    }
}

engine::Handle<engine::Transform> GameObjectPool::ParentTransform() const {
    return m_kParent ? m_kParent->GetTransform() : nullptr;
}

void GameObjectPool::Adopt(Instance instance) {
    // Recorded before the initialiser runs, so ClearAll also reaches an instance whose initialiser
    // failed.
    m_kAllObjects.push_back(instance);
    base::Guarded([&] { m_kInitializeFunc(instance); });
}

}  // namespace rivod::GameBase
