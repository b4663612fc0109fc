/*
 * Counts the requests and turns them into pooled items, one at a time. ShowOne tries at once when
 * nothing else waits; otherwise OnUpdate takes the next request when the interval is over. Recycle
 * hands an item back to the pool, whether it is called from outside, by the timer or by the next
 * show.
 */
#include "ui/notices/display_one_by_one.h"

#include "engine/canvas/rect_transform.h"

namespace rivod {
namespace {

constexpr int kInitialItems = 2;

void ResetPose(UIDisplayOneByOne::Item item) {
    item->GetTransform()->SetLocalScale(engine::Vector3::One());
    item->GetTransform()->SetLocalPosition({});
}

}  // namespace

RIVOD_COMPONENT(UIDisplayOneByOne, "UIDisplayOneByOne");

void UIDisplayOneByOne::Describe(engine::Fields<UIDisplayOneByOne>& fields) {
    fields.Add("Prefab", &UIDisplayOneByOne::Prefab)
        .Add("MiniInterval", &UIDisplayOneByOne::MiniInterval)
        .Add("AutoRecycleTime", &UIDisplayOneByOne::AutoRecycleTime);
}

void UIDisplayOneByOne::OnCreate() {
    m_pool.emplace("_", Prefab, kInitialItems, &ResetPose, false, Object());
}

void UIDisplayOneByOne::OnUpdate() {
    m_timers.OnUpdate(engine::Time::Delta());
    ShowNextIfDue();
}

void UIDisplayOneByOne::ShowOne() {
    if (++m_waiting == 1) ShowNextIfDue();
}

void UIDisplayOneByOne::ShowNextIfDue() {
    const double now = engine::Time::PreciseNow();
    if (m_waiting == 0 || !m_pool || (m_lastShowTime && now - *m_lastShowTime < MiniInterval)) return;
    --m_waiting;
    m_lastShowTime = now;
    // This must come before the new timer is set: recycling the shown item clears all timers and
    // would take the new one with it.
    Recycle(m_shown);
    const Item item = m_shown = m_pool->Spawn();
    if (!item) return;
    if (const auto rect = item->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition3D({});
    if (AutoRecycleTime > 0) m_timers.Wait(AutoRecycleTime, [this, item] { Recycle(item); });
    OnShowItem(item);
}

void UIDisplayOneByOne::Recycle(Item item) {
    // Any other item goes back without disturbing the shown one's timer.
    if (item == m_shown) {
        m_shown = nullptr;
        m_timers.Clear();
    }
    if (m_pool) m_pool->UnSpawn(item);
}

}  // namespace rivod
