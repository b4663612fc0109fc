#pragma once

#include <memory>
#include <string>

#include "framework/pool/pool_ctrl.h"

namespace rivod {
namespace GameBase {
class GameObjectPool;
}

/// A list's use of one named pool of the pool module. When the module drops that pool, it is made anew.
class ItemPool {
public:
    /// An item that is in use; empty for none.
    using Item = engine::Handle<GameBase::PoolCtrl>;

    /// Does nothing when it is open already. Throws Error when there is no pool module.
    void Open(std::string name, engine::Handle<engine::SceneObject> prefab, int initialCount,
              engine::Handle<engine::Transform> content);
    /// Opens a pool that belongs to `list` alone.
    void OpenFor(const engine::Component& list, engine::Handle<engine::SceneObject> prefab,
                 engine::Handle<engine::Transform> content);
    /// Has the module destroy the pool and its instances at the end of the frame.
    void Close();
    bool IsOpen() const { return m_pool != nullptr; }
    /// The template's name, as of the opening.
    const std::string& TemplateName() const { return m_templateName; }

    /// An active item at the content's origin; empty when the template is gone.
    Item Take();
    /// The same, named after the template and the index.
    Item TakeNumbered(int index);
    /// Returns the item, if there is one, under the template's name, and empties the handle.
    void Recycle(Item& item) const;
    /// Returns whatever is still out, whoever holds it.
    void RecycleAll() const;

    static constexpr int kInitialItems = 4;

private:
    /// Whether the module still holds the pool that this has.
    bool IsCurrent() const;
    void FetchPool();

    std::shared_ptr<GameBase::GameObjectPool> m_pool;
    std::string m_name;
    std::string m_templateName;
    engine::Handle<engine::SceneObject> m_prefab;
    engine::Handle<engine::Transform> m_content;
    int m_initialCount = 0;
};

}  // namespace rivod
