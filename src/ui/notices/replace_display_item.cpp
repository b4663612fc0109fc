/*
 * Shows requested items, oldest first in m_shown, and keeps hidden ones for reuse. A request takes
 * free room at once. Without room it waits until the oldest item has had its minimum time and is
 * replaced, or until an item's time runs out or a call to ForceHide makes room.
 */
#include "ui/notices/replace_display_item.h"

namespace rivod {

RIVOD_COMPONENT(UIReplaceDisplayItem, "UIReplaceDisplayItem");

void UIReplaceDisplayItem::Describe(engine::Fields<UIReplaceDisplayItem>& fields) {
    fields.Add("MaxCount", &UIReplaceDisplayItem::MaxCount)
        .Add("RemainSeconds", &UIReplaceDisplayItem::RemainSeconds)
        .Add("MinSeconds", &UIReplaceDisplayItem::MinSeconds)
        .Add("Prefab", &UIReplaceDisplayItem::Prefab);
}

void UIReplaceDisplayItem::OnUpdate() {
    m_timers.OnUpdate(engine::Time::Delta());
    ReplaceOldest();
}

void UIReplaceDisplayItem::AddOne() {
    ++m_waiting;
    HasRoom() ? ShowNext() : ReplaceOldest();
}

void UIReplaceDisplayItem::ForceHide(Item item) {
    const auto record = std::ranges::find(m_shown, item, &Record::item);
    if (record == m_shown.end()) return;
    Hide(record);
    ShowNext();
}

void UIReplaceDisplayItem::ShowNext() {
    if (m_waiting == 0 || !HasRoom()) return;
    --m_waiting;
    const Item item = TakeItem();
    const auto timer = m_timers.Wait(RemainSeconds, [this, item] { ForceHide(item); });
    // Recorded before the handler runs, so that a handler that hides this item finds it. Adding at
    // the end keeps the oldest in front.
    m_shown.push_back({item, engine::Time::PreciseNow(), timer});
    item->GetTransform()->SetAsLastSibling();
    item->SetActive(true);
    OnShowNext(item);
}

void UIReplaceDisplayItem::ReplaceOldest() {
    // Counted beforehand, because the handlers may go on asking for more.
    for (int turns = m_waiting; turns > 0 && m_waiting > 0 && !m_shown.empty(); --turns) {
        // When the front item is too young, so are all those behind it.
        if (engine::Time::PreciseNow() - m_shown.front().startTime < MinSeconds) return;
        Hide(m_shown.begin());
        ShowNext();
    }
}

void UIReplaceDisplayItem::Hide(std::vector<Record>::iterator record) {
    // Copied because the erase below ends the record. The handler comes last, when the item is
    // already spare and its place is free.
    const Item item = record->item;
    record->timer->Stop();
    m_shown.erase(record);
    if (!item) return;
    item->SetActive(false);
    m_spare.push_back(item);
    OnHide(item);
}

UIReplaceDisplayItem::Item UIReplaceDisplayItem::TakeItem() {
    while (!m_spare.empty()) {
        const Item spare = m_spare.front();
        m_spare.pop_front();
        // A spare may have been destroyed in the meantime; such handles are dropped.
        if (spare) return spare;
    }
    const Item item = engine::Instantiate(Prefab, GetTransform());
    item->GetTransform()->SetLocalScale(engine::Vector3::One());
    item->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    return item;
}

}  // namespace rivod
