/*
 * Turns a circle of items towards a target angle and keeps objects only for the indices near the
 * current one. A drag moves m_targetTurn; the late update lets SpringBack correct that target,
 * eases m_turn to it and calls UpdateItemPostion, which rotates the content and has ShowAround
 * make, place or destroy items. m_slots and m_dataCount can differ in length, so ShowAround checks
 * both. Filling an item runs host and script code that may change the list, and m_layouts then
 * ends the outdated walk.
 */
#include "widgets/lists/ring_wrap_content.h"

#include "base/numbers.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/core/time.h"

namespace rivod {
namespace {

/// Nearer to its target than this, and slower, the ring goes straight there; in degrees.
constexpr float kSettledAngle = 0.1f;
// In degrees; a smaller shift leaves the content's bound where it is.
constexpr float kBoundTolerance = 0.01f;

float AngleFromTop(engine::Vector2 point) {
    return engine::Vector2::Angle(engine::Vector2::Up(), point);
}

}  // namespace

using engine::Handle;
using engine::Vector2;

RIVOD_COMPONENT(UIRingWrapContent, "UIRingWrapContent");

void UIRingWrapContent::Describe(engine::Fields<UIRingWrapContent>& fields) {
    fields.Add("content", &UIRingWrapContent::m_content)
        .Add("viewport", &UIRingWrapContent::m_viewport)
        .Add("itemPrefab", &UIRingWrapContent::m_itemPrefab)
        .Add("elasticity", &UIRingWrapContent::m_elasticity)
        .Add("inertia", &UIRingWrapContent::m_inertia)
        .Add("direction", &UIRingWrapContent::m_direction)
        .Add("showType", &UIRingWrapContent::m_showType)
        .Add("Radius", &UIRingWrapContent::Radius)
        .Add("ItemRadius", &UIRingWrapContent::ItemRadius)
        .Add("StartAngle", &UIRingWrapContent::StartAngle)
        .Add("StartOffsetAngle", &UIRingWrapContent::StartOffsetAngle)
        .Add("EndOffsetAngle", &UIRingWrapContent::EndOffsetAngle)
        .Add("OneItemAngle", &UIRingWrapContent::OneItemAngle)
        .Add("ItemOffsetAngle", &UIRingWrapContent::ItemOffsetAngle)
        .Add("ViewItemNum", &UIRingWrapContent::ViewItemNum);
}

void UIRingWrapContent::SetViewport(Handle<engine::RectTransform> viewport) {
    m_viewport = viewport;
    SetDirtyCaching();
}

void UIRingWrapContent::SetDirtyCaching() {
    UpdateBounds();
    UpdateItemPostion();
}

void UIRingWrapContent::InitItem(int count) {
    setDataCount(count);
    ReCreateAll();
}

void UIRingWrapContent::setDataCount(int count) {
    if (count > kMaxListRecords) throw base::Error("a ring holds at most {0} items", kMaxListRecords);
    m_dataCount = std::max(count, 0);
}

void UIRingWrapContent::ReCreateAll() {
    m_turn = m_targetTurn = 0;
    UpdateBounds();
    ClearItems();
    m_slots.resize(m_dataCount);
    ShowAround(0);
}

void UIRingWrapContent::AddItem() {
    // The count goes first: setDataCount throws at the limit, and no extra slot may be left behind
    // then.
    setDataCount(m_dataCount + 1);
    m_slots.emplace_back();
    UpdateBounds();
    ShowAround(CurrentIndex());
}

void UIRingWrapContent::DelItem(int index) {
    if (index < 0 || index >= m_dataCount) return;
    RemoveItem(index);
    --m_dataCount;
    UpdateBounds();
    ShowAround(0);
}

void UIRingWrapContent::RemoveItem(int index) {
    if (index < 0 || index >= std::ssize(m_slots)) return;
    m_slots[index].ReleaseItem();
    // Later slots move down by one index, so their items must be filled again: after index 2 is
    // removed, the old 3 is shown as 2.
    for (auto later = m_slots.erase(m_slots.begin() + index); later != m_slots.end(); ++later) later->DirtyFlag = true;
}

void UIRingWrapContent::ClearItems() {
    for (ItemData& slot : std::exchange(m_slots, {})) slot.ReleaseItem();
}

void UIRingWrapContent::UpdateItemData(int number, const ItemUpdate& update) {
    if (number < 1 || number > std::ssize(m_slots)) return;
    const Handle<engine::SceneObject> item = m_slots[number - 1].ItemObj;
    if (!item) return;
    if (update) return update(onInitializeItemLuaSelf, item, number - 1);
    Notify(onInitializeItemLua, onInitializeItemLuaSelf, item, number - 1);
}

void UIRingWrapContent::UpdateBounds() {
    if (ViewItemNum <= 0) return;
    const auto spanOf = [this](int items) {
        // No gap follows the last item: 4 items of 30 degrees with gaps of 10 span 4 * 40 - 10 =
        // 150.
        const float size = static_cast<float>(items) * (OneItemAngle + ItemOffsetAngle) - ItemOffsetAngle;
        return AngleBounds(StartAngle, StartAngle + size);
    };
    m_viewBound = spanOf(ViewItemNum);
    m_contentBound = spanOf(m_dataCount);
}

int UIRingWrapContent::CurrentIndex() const {
    const float pitch = OneItemAngle + ItemOffsetAngle;
    // The turn's sign does not matter: at a pitch of 40, turns of 90 and -90 both give index 2.
    return pitch == 0 ? 0 : base::Saturate<int>(std::abs(m_turn) / pitch);
}

engine::Vector3 UIRingWrapContent::ItemPosition(int index) const {
    const float along = StartOffsetAngle + static_cast<float>(index) * (OneItemAngle + ItemOffsetAngle);
    const float angle = (StartAngle + (m_direction == Direction::clockwise ? along : -along)) * engine::kDegToRad;
    return {Radius * std::cos(angle), Radius * std::sin(angle), 0};
}

void UIRingWrapContent::UpdateItemPostion() {
    if (!m_content || std::exchange(m_appliedTurn, m_turn) == m_turn) return;
    // The content turns first, or the items would be set upright against its old turn.
    m_content->SetRotation(engine::Quaternion::Euler(0, 0, m_turn));
    ShowAround(CurrentIndex());
}

void UIRingWrapContent::ShowAround(int current) {
    const unsigned pass = m_layouts.Begin();
    // The range includes both ends, so it holds one index more than ViewItemNum: for 4 items
    // around index 3 it runs from 2 to 6. The sums are 64-bit so that an index near the limit of
    // int cannot overflow them.
    const std::int64_t first = std::int64_t{current} - 1;
    const std::int64_t last = first + std::min(ViewItemNum, kMaxItemObjects);
    for (int i = 0; i < m_dataCount && i < std::ssize(m_slots) && m_layouts.IsLatest(pass); ++i) {
        i<first || i> last ? m_slots[i].ReleaseItem() : Show(i);
    }
}

void UIRingWrapContent::Show(int index) {
    if (ViewItemNum <= 0 || !m_content || !m_itemPrefab) return;
    Handle<engine::SceneObject> item = m_slots[index].ItemObj;
    // The exchange stands first so that it also runs for a missing item. The other way round, a
    // new item would keep its flag and be filled a second time when next shown.
    const bool needsFilling = std::exchange(m_slots[index].DirtyFlag, false) || !item;
    if (!item) {
        item = engine::Instantiate(m_itemPrefab, m_content);
        base::At(m_slots, index).ItemObj = item;
        item->SetName(m_itemPrefab->Name() + std::to_string(index));
        item->GetTransform()->SetLocalScale(engine::Vector3::One());
    }
    item->SetActive(true);
    item->GetTransform()->SetLocalPosition(ItemPosition(index));
    item->GetTransform()->SetRotation(engine::Quaternion::Identity());
    if (needsFilling) FillItem(onInitializeItem, onInitializeItemLua, onInitializeItemLuaSelf, item, index);
}

std::optional<Vector2> UIRingWrapContent::LocalPointer(const engine::PointerEventData& event) const {
    return engine::ScreenPointToLocalPoint(*viewRect(), event.position, event.PressEventCamera());
}

void UIRingWrapContent::OnBeginDrag(engine::PointerEventData& event) {
    if (!IsActive()) return;
    // A pointer that cannot be mapped is stored as zero, which makes OnDrag ignore the moves of
    // this drag.
    m_pointerAtDragBegin = LocalPointer(event).value_or(Vector2());
    m_turnAtDragBegin = m_turn;
    m_dragging = true;
}

void UIRingWrapContent::OnDrag(engine::PointerEventData& event) {
    const std::optional<Vector2> pointer = IsActive() ? LocalPointer(event) : std::nullopt;
    if (!pointer) return;
    const Vector2 before = *pointer - event.delta;
    // The pivot itself has no angle.
    if (*pointer == Vector2() || before == Vector2() || m_pointerAtDragBegin == Vector2()) return;
    // Measured from the start of the drag, not from the last event, so small errors do not add up:
    // a drag from 45 to 90 degrees that began at turn 10 gives the target 55.
    m_targetTurn = m_turnAtDragBegin + AngleFromTop(*pointer) - AngleFromTop(m_pointerAtDragBegin);
    m_velocity = AngleFromTop(before) - AngleFromTop(*pointer);
    UpdateItemPostion();
}

void UIRingWrapContent::SpringBack() {
    if (!m_viewBound) return;
    const float start = m_turn + StartAngle;
    // This runs before the return below, so the bound follows the turn during a drag too, and in a
    // ring that does not spring.
    if (std::abs(m_contentBound.min() - start) > kBoundTolerance) m_contentBound.SetMin(start);
    if (m_dragging || m_showType != ShowType::Normal || m_direction != Direction::clockwise) return;

    const float atFirst = m_viewBound->min() - StartAngle;
    const float end = m_viewBound->max() - EndOffsetAngle;
    if (m_contentBound.min() > m_viewBound->min()) {
        m_targetTurn = atFirst;
    } else if (m_contentBound.max() < end) {
        // Fewer items than the view holds stay at its start, or the two ends would pull against each other.
        m_targetTurn = std::min(atFirst, end - m_contentBound.size() - StartAngle);
    }
}

void UIRingWrapContent::OnLateUpdate() {
    if (!m_content) return;
    SpringBack();
    // Otherwise a target that is not finite would pass through SmoothDamp into m_turn, from which
    // later steps start.
    if (!engine::IsFinite(m_targetTurn)) m_targetTurn = m_turn;
    // Speed is tested as well as distance, so that a ring still moving fast is not stopped as it
    // passes its target.
    if (std::abs(m_velocity) > kSettledAngle || std::abs(m_targetTurn - m_turn) > kSettledAngle) {
        // Not the short way round: a whole turn of the ring shows other items.
        m_turn = engine::SmoothDamp(m_turn, m_targetTurn, m_velocity, m_elasticity, engine::kInfinity,
                                    engine::Time::UnscaledDelta());
    } else {
        m_turn = m_targetTurn;
    }
    UpdateItemPostion();
}

}  // namespace rivod
