#pragma once

#include <optional>

#include "engine/core/core.h"
#include "framework/pool/game_object_pool.h"
#include "framework/timer/timer_mgr.h"

namespace rivod {

/// Shows requested items one at a time, each in place of the last and no sooner than an interval after it. While its
/// object is inactive the queue waits.
class UIDisplayOneByOne : public engine::Component {
public:
    using Item = engine::Handle<engine::SceneObject>;

    static void Describe(engine::Fields<UIDisplayOneByOne>& fields);

    void ShowOne();
    void Recycle(Item item);

    /// Read when the component is created.
    Item Prefab;
    float MiniInterval = 0;
    /// 0 or less leaves an item until the next one comes.
    float AutoRecycleTime = -1;
    base::Action<Item> OnShowItem;

private:
    void OnCreate() override;
    void OnUpdate() override;

    void ShowNextIfDue();

    std::optional<GameBase::GameObjectPool> m_pool;
    int m_waiting = 0;
    std::optional<double> m_lastShowTime;
    Item m_shown;
    /// Holds the shown item's recycling, if anything.
    GameBase::TimerMgr m_timers;
};

}  // namespace rivod
