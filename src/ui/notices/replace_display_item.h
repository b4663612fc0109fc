#pragma once

#include <deque>

#include "engine/core/core.h"
#include "framework/timer/timer_mgr.h"

namespace rivod {

/// Shows several requested items at once, newest last, each for a time. When it is full, the oldest makes room early.
class UIReplaceDisplayItem : public engine::Component {
public:
    using Item = engine::Handle<engine::SceneObject>;

    static void Describe(engine::Fields<UIReplaceDisplayItem>& fields);

    void AddOne();
    /// Lets a waiting item take its place. An item that is not shown is ignored.
    void ForceHide(Item item);

    int MaxCount = 0;
    float RemainSeconds = 0;
    /// How long an item stays although others wait.
    float MinSeconds = 0;
    Item Prefab;
    base::Action<Item> OnShowNext;
    base::Action<Item> OnHide;

private:
    struct Record {
        Item item;
        double startTime;
        std::shared_ptr<GameBase::Timer> timer;
    };

    void OnUpdate() override;

    bool HasRoom() const { return std::ssize(m_shown) < MaxCount; }
    void ShowNext();
    void ReplaceOldest();
    void Hide(std::vector<Record>::iterator record);
    Item TakeItem();

    /// Oldest first.
    std::vector<Record> m_shown;
    std::deque<Item> m_spare;
    int m_waiting = 0;
    GameBase::TimerMgr m_timers;
};

}  // namespace rivod
