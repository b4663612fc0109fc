#include "widgets/lists/warp_content.h"

#include "engine/canvas/controls/scrollbar.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/grid_layout_group.h"

namespace rivod {
namespace {

constexpr int kLargestCount = std::numeric_limits<int>::max();

}  // namespace

using engine::Vector2;
using engine::Vector3;

RIVOD_COMPONENT(UIWarpContent, "UIWarpContent");

void UIWarpContent::Describe(engine::Fields<UIWarpContent>& fields) {
    fields.Include<SnappingList>()
        .Add("arrangement", &UIWarpContent::m_arrangement)
        .Add("visibleCount", &UIWarpContent::m_visibleCount)
        .Add("offsetForVisible", &UIWarpContent::m_offsetForVisible)
        .Add("notIndexingAuto", &UIWarpContent::m_notIndexingAuto)
        .Add("ChangeItemSize", &UIWarpContent::m_changeItemSize)
        .Add("gridLayoutGroup", &UIWarpContent::m_gridLayoutGroup)
        .Add("maxPerLine", &UIWarpContent::maxPerLine)
        .Add("cellWidth", &UIWarpContent::cellWidth)
        .Add("cellHeight", &UIWarpContent::cellHeight)
        .Add("cellWidthSpace", &UIWarpContent::cellWidthSpace)
        .Add("cellHeightSpace", &UIWarpContent::cellHeightSpace)
        .Add("viewCount", &UIWarpContent::viewCount)
        .Add("FixMaxCount", &UIWarpContent::FixMaxCount);
}

void UIWarpContent::Init(int count) {
    m_requestedCount = std::max(count, 0);
    RequestBuild();
}

void UIWarpContent::Build() {
    if (!m_scrollRect || !content || !m_itemPrefab) {
        return base::LogError(
            "异常:请检测<{0}>对象上UIWarpContent对应ScrollRect、Content、GoItemPrefab 是否存在值....{1} _{2}_{3}",
            Name(), NameOf(m_scrollRect), NameOf(content), NameOf(m_itemPrefab));
    }
    m_pool.OpenFor(*this, m_itemPrefab, content);
    ClearItems();
    setDataCount(m_requestedCount);
    FollowScrolling();
    if (m_arrangement != Arrangement::Ignore) SetScrolled(0);
    setUpdateRectItem(0);
    SwitchToGridLayout();
}

void UIWarpContent::SwitchToGridLayout() {
    if (m_gridLayoutGroup || !content) return;
    m_gridLayoutGroup = content->GetComponent<engine::GridLayoutGroup>();
    if (!m_gridLayoutGroup) return;
    const bool scrolls = m_requestedCount > FixMaxCount;
    m_gridLayoutGroup->SetEnabled(!scrolls);
    m_scrollRect->SetEnabled(scrolls);
    if (const auto viewport = GetComponent<engine::Image>()) viewport->SetRaycastTarget(scrolls);
}

void UIWarpContent::setDataCount(int count) {
    m_dataCount = std::max(count, 0);
    UpdateContentSize();
}

void UIWarpContent::UpdateContentSize() {
    if (!content || m_arrangement == Arrangement::Ignore) return;
    const auto lines = static_cast<float>(std::ceil(static_cast<double>(m_dataCount) / PerLine()));
    const float length = lines * LinePitch() - (IsVertical() ? cellHeightSpace : 0);
    if (!engine::IsFinite(length)) return;
    Vector2 size = content->SizeDelta();
    Along(size, ScrollAxis()) = length;
    content->SetSizeDelta(size);
}

Vector3 UIWarpContent::getLocalPositionByIndex(int index) const {
    if (m_arrangement == Arrangement::Ignore) return {};
    const auto line = static_cast<float>(index / PerLine());
    const auto place = static_cast<float>(index % PerLine());
    return Vector2::Scale(Pitch(), IsVertical() ? Vector2(place, -line) : Vector2(line, -place)).XYZ();
}

float UIWarpContent::Scrolled() const {
    const Vector2 position = content->AnchoredPosition();
    return IsVertical() ? position.y : -position.x;
}

void UIWarpContent::SetScrolled(float distance) {
    Vector2 position = content->AnchoredPosition();
    Along(position, ScrollAxis()) = IsVertical() ? distance : -distance;
    content->SetAnchoredPosition(position);
}

int UIWarpContent::CurrentLine() const {
    if (m_arrangement == Arrangement::Ignore || !(LinePitch() > 0)) return 0;
    return engine::FloorToInt(std::max(Scrolled(), 0.0f) / LinePitch());
}

void UIWarpContent::OnScrolled(Vector2) {
    if (const int line = CurrentLine(); line != m_firstLine) setUpdateRectItem(line);
}

void UIWarpContent::setUpdateRectItem(int line) {
    if (line < 0) return;
    m_firstLine = line;
    const unsigned pass = m_layouts.Begin();
    const std::int64_t first = std::int64_t{line} * PerLine();
    const std::int64_t length = std::min<std::int64_t>(std::int64_t{viewCount} * PerLine(), kMaxItemObjects);
    const std::int64_t end = std::min<std::int64_t>(first + length, m_dataCount);

    RecycleBetween(0, first);
    for (std::int64_t index = first; index < end && m_layouts.IsLatest(pass); ++index) Show(static_cast<int>(index));
    if (m_layouts.IsLatest(pass)) RecycleBetween(end, kLargestCount);
}

void UIWarpContent::Show(int index) {
    ItemPool::Item item = m_shown[index];
    if (!item) {
        item = m_shown[index] = m_pool.TakeNumbered(index);
        if (!item) return;
        if (const auto rect = item->GetTransform().As<engine::RectTransform>(); rect && m_changeItemSize) {
            rect->SetSizeDelta({cellWidth, cellHeight});
        }
        Fill(index, item);
        const auto kept = m_shown.find(index);
        if (!item || kept == m_shown.end() || kept->second != item) return;
    }
    item->GetTransform()->SetLocalPosition(getLocalPositionByIndex(index));
    if (!m_notIndexingAuto) item->GetTransform()->SetSiblingIndex(index);
}

void UIWarpContent::Fill(int index, ItemPool::Item item) const {
    if (item) FillItem(onInitializeItem, onInitializeItemLua, script::OptionalSelf{m_self}, item->Object(), index);
}

void UIWarpContent::RecycleBetween(std::int64_t first, std::int64_t end) {
    const int from = static_cast<int>(std::clamp<std::int64_t>(first, 0, kLargestCount));
    for (auto at = m_shown.lower_bound(from); at != m_shown.end() && at->first < end; at = m_shown.lower_bound(from)) {
        m_pool.Recycle(m_shown.extract(at).mapped());
    }
}

void UIWarpContent::AddItem(int index) {
    if (!m_pool.IsOpen()) throw base::Error("UIWarpContent.AddItem: {0} has not been initialised", Name());
    if (index >= 0 && index <= m_dataCount && m_dataCount < kLargestCount) ChangeCountAt(index, 1);
}

void UIWarpContent::DelItem(int index) {
    if (index < 0 || index >= m_dataCount) return;
    RecycleBetween(m_dataCount - 1, kLargestCount);
    ChangeCountAt(index, -1);
}

void UIWarpContent::ChangeCountAt(int index, int change) {
    setDataCount(m_dataCount + change);
    m_dirty |= m_shown.lower_bound(index) != m_shown.end();
    setUpdateRectItem(CurrentLine());
}

void UIWarpContent::UpdateItem(int index) {
    m_dirty |= m_shown.contains(index);
}

void UIWarpContent::ClearItems() {
    m_dataCount = 0;
    m_layouts.Begin();
    RecycleBetween(0, kLargestCount);
}

void UIWarpContent::Refresh() {
    const unsigned pass = m_refills.Begin();
    for (const auto& [index, item] : std::map(m_shown)) {
        if (!m_refills.IsLatest(pass)) return;
        if (const auto now = m_shown.find(index); now != m_shown.end()) Fill(index, now->second);
    }
}

void UIWarpContent::ResetPos() {
    m_scrollRect->StopMovement();
    const Vector3 position = content->LocalPosition();
    content->SetLocalPosition(m_arrangement == Arrangement::Horizontal ? Vector3(0, position.y, 0)
                                                                       : Vector3(position.x, 0, 0));
    if (m_dataCount != 0) setUpdateRectItem(0);
}

void UIWarpContent::AimAtFirstPos(int number) {
    Aim(number, (static_cast<float>(number) - 1) * LinePitch());
}

void UIWarpContent::AimAtEndPos(int number) {
    Aim(number, m_offsetForVisible + (static_cast<float>(number) - static_cast<float>(m_visibleCount)) * LinePitch());
}

void UIWarpContent::AimAtCenterPos(int number) {
    Aim(number, (static_cast<float>(number) - std::ceil(static_cast<float>(m_visibleCount) / 2)) * LinePitch());
}

void UIWarpContent::AimAtLastPos(int oldNumber, int number, Vector2 position) {
    const float target = position.x + (static_cast<float>(oldNumber) - static_cast<float>(number)) * Pitch().x;
    Aim(number, IsVertical() ? target : -target);
}

void UIWarpContent::Aim(int number, float distance) {
    if (m_dataCount < number) return;
    if (m_arrangement == Arrangement::Ignore) {
        if (m_dataCount >= m_visibleCount) base::LogError("not support type {0}", engine::NameOf(m_arrangement));
        return;
    }
    const auto scrollTo = [this](float position) {
        IsVertical() ? m_scrollRect->SetVerticalNormalizedPosition(position)
                     : m_scrollRect->SetHorizontalNormalizedPosition(position);
    };
    if (m_dataCount < m_visibleCount) return scrollTo(0);

    const float hiddenLines = static_cast<float>(m_dataCount) - static_cast<float>(m_visibleCount);
    const float extent = m_offsetForVisible + hiddenLines * LinePitch() + (IsVertical() ? 0 : cellWidthSpace);
    if (!(extent > 0)) return;
    const float share = engine::Clamp01(distance / extent);
    scrollTo(IsVertical() ? 1 - share : share);
    if (IsVertical() && engine::Approximately(1 - share, 1)) setUpdateRectItem(0);
}

void UIWarpContent::SetItemInView(int number) {
    if (number < viewCount) return;
    if (m_arrangement != Arrangement::Ignore) {
        const float passed = (static_cast<float>(number) - static_cast<float>(viewCount)) * LinePitch();
        const float window =
            static_cast<float>(viewCount) * LinePitch() - (IsVertical() ? cellHeightSpace : cellWidthSpace);
        const float view = Along(GetRectTransform()->Size(), ScrollAxis());
        if (Scrolled() <= passed) SetScrolled(Scrolled() + passed + window - view);
    }
    setUpdateRectItem(CurrentLine());
}

void UIWarpContent::TellScriptOfStop() const {
    engine::Handle<engine::Scrollbar> scrollbar;
    if (m_scrollRect && m_arrangement != Arrangement::Ignore) {
        scrollbar = IsVertical() ? m_scrollRect->VerticalScrollbar() : m_scrollRect->HorizontalScrollbar();
    }
    onStopLua.CallIfSet(scrollbar ? scrollbar->Value() : 0.0f);
}

void UIWarpContent::OnUpdate() {
    SnappingList::OnUpdate();
    if (!m_dirty) return;
    Refresh();
    m_dirty = false;
}

void UIWarpContent::OnLateUpdate() {
    UpdateContentSize();
    SnappingList::OnLateUpdate();
}

void UIWarpContent::OnDestroy() {
    ClearItems();
    m_pool.Close();
}

}  // namespace rivod
