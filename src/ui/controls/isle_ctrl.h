#pragma once

#include <optional>

#include "engine/core/core.h"
#include "framework/pool/game_object_pool.h"

namespace rivod::engine {
class ScrollRect;
}

namespace rivod {

/// For a map of cells that scrolls: lends markers from a pool, and tells a script when the map moves.
class UIIsleCtrl : public engine::Component {
public:
    using Pointer = engine::Handle<engine::SceneObject>;

    static void Describe(engine::Fields<UIIsleCtrl>& fields);

    /// Empty until the component is created.
    Pointer GetPointer() { return m_pool ? m_pool->Spawn() : nullptr; }
    void ReleasePointer(Pointer pointer);

    base::Action<> CellScrolledAction;

private:
    void OnCreate() override;

    void OnScrolled(engine::Vector2) { CellScrolledAction(); }

    Pointer m_pointerParent, m_pointerPrefab;
    engine::Handle<engine::ScrollRect> m_cellScroll;
    std::optional<GameBase::GameObjectPool> m_pool;
};

}  // namespace rivod
