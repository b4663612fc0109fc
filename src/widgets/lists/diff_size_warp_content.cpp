/*
 * Shows a scrolling list of records with individual sizes and gives item objects only to those
 * around the view. AddItem puts a record into lstData or one of two queues. Refresh finds the
 * first record from the content's position, recycles objects outside the range and places those
 * inside. A drag that ends at an end of the scrollbar goes to Load, which asks a script for
 * records if that queue is empty, or passes the queue to Insert after a delay. Layout passes are
 * numbered, so that one overtaken from within a callback stops.
 */
#include "widgets/lists/diff_size_warp_content.h"

#include "base/numbers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scrollbar.h"
#include "engine/canvas/rect_geometry.h"

namespace rivod {
namespace {

constexpr float kLoadPause = 1;
constexpr float kInsertDelay = 0.2f;

}  // namespace

using engine::Axis;
using engine::Handle;
using engine::Vector2;

RIVOD_COMPONENT(UIDiffSizeWarpContent, "UIDiffSizeWarpContent");

void UIDiffSizeWarpContent::Describe(engine::Fields<UIDiffSizeWarpContent>& fields) {
    fields.Add("layout", &UIDiffSizeWarpContent::layout)
        .Add("alignment", &UIDiffSizeWarpContent::alignment)
        .Add("spacing", &UIDiffSizeWarpContent::spacing)
        .Add("needMoveTop", &UIDiffSizeWarpContent::needMoveTop)
        .Add("itemPrefab", &UIDiffSizeWarpContent::itemPrefab);
}

Handle<ReScrollRect> UIDiffSizeWarpContent::GetScrollRect() const {
    return GetComponent<ReScrollRect>();
}

Handle<engine::RectTransform> UIDiffSizeWarpContent::GetContent() const {
    const Handle<ReScrollRect> scroll = GetScrollRect();
    return scroll ? scroll->Content() : nullptr;
}

// ClearItems runs this again on a list already in use, so each step must bear repeating: old
// listeners go before the new one is added, and old records are dropped.
void UIDiffSizeWarpContent::Init() {
    const Handle<engine::RectTransform> content = GetContent();
    if (!content || !itemPrefab) throw base::Error("{0} needs a ReScrollRect with content, and an itemPrefab", Name());
    m_pool.OpenFor(*this, itemPrefab, content);

    ReScrollRect& scroll = *GetScrollRect();
    scroll.onValueChanged.RemoveAllListeners();
    scroll.onValueChanged.AddListener(engine::Bind(this, &UIDiffSizeWarpContent::OnScrolled));
    scroll.OnPointerDownWithParam = engine::Bind(this, &UIDiffSizeWarpContent::OnDragBegun);
    scroll.OnPointerUpWithParam = engine::Bind(this, &UIDiffSizeWarpContent::OnDragEnded);
    scroll.SetVertical(ScrollAxis() == Axis::Vertical);
    scroll.SetHorizontal(ScrollAxis() == Axis::Horizontal);
    Vector2 position = content->AnchoredPosition();
    // Only the scrolling axis goes back to the start; the offset across it is kept.
    Along(position, ScrollAxis()) = 0;
    content->SetAnchoredPosition(position);
    m_viewSize = scroll.Viewport()->Size();

    DropRecords();
    m_pool.RecycleAll();
}

void UIDiffSizeWarpContent::DropRecords() {
    // Marks a running Refresh as outdated before its lstData is emptied. The records move to a
    // local list first, so calls made during recycling find lstData already empty.
    m_layouts.Begin();
    for (const auto& record : std::exchange(lstData, {})) {
        if (record) m_pool.Recycle(record->ItemPoolCtrl);
    }
}

void UIDiffSizeWarpContent::AddItem(int index, float width, float height, int section) {
    // A NaN or infinite size would spread through the running sums to the offset of each later
    // record.
    if (!engine::IsFinite(Vector2(width, height))) throw base::Error("an item's size must be finite");
    if (!m_initialized) Init();
    // Set only after Init has returned, so when Init throws, the next AddItem tries it again.
    m_initialized = true;

    const auto record = std::make_shared<ListItemData>(ListItemData{index, {width, height}});
    if (section == kHistory) lstTopData.push_back(record);
    if (section == kNew) m_bottomData.push_back(record);
    if (section != kShown) return;
    lstData.push_back(record);
    // Works from the computed content size, not the one set on the object, so it can run first and
    // let Refresh lay out the new end at once.
    MoveToEnd();
    Refresh();
    UpdateContentSize();
}

void UIDiffSizeWarpContent::ClearItems() {
    Init();
    GetContent()->SetSizeDelta({GetContent()->SizeDelta().x, 0});
    Refresh();
}

void UIDiffSizeWarpContent::MoveToEnd() {
    // A content of 500 in a view of 300 moves to 200. In a horizontal list the computed height is
    // the view's own, so this is 0 and nothing moves.
    const float hidden = ContentSize().y - m_viewSize.y;
    if (needMoveTop && hidden > 0) GetContent()->SetAnchoredPosition({0, hidden});
}

void UIDiffSizeWarpContent::UpdateContentSize() {
    if (m_pool.IsOpen()) GetContent()->SetSizeDelta(ContentSize());
}

Axis UIDiffSizeWarpContent::ScrollAxis() const {
    return layout == Layout::Horizontal ? Axis::Horizontal : Axis::Vertical;
}

ListItemData& UIDiffSizeWarpContent::Record(int position) const {
    return base::Require(base::At(lstData, position));
}

float UIDiffSizeWarpContent::Stride(int position) const {
    return Along(Record(position).itemSize + spacing, ScrollAxis());
}

// Heights of 100 and 50 with a gap of 10 give 0, 110 and 170. The extra last entry is the
// content's length, including the gap after the last record; an empty list gives just 0.
std::vector<float> UIDiffSizeWarpContent::Offsets() const {
    std::vector<float> offsets(lstData.size() + 1);
    for (int i = 0; i < Count(); ++i) offsets[i + 1] = offsets[i] + Stride(i);
    return offsets;
}

Vector2 UIDiffSizeWarpContent::ItemPosition(int position, const std::vector<float>& offsets) const {
    // The entry before the last is where the last record starts, so larger positions are held
    // there. For an empty list that is -1, which the outer max lifts to 0.
    const float offset = offsets[std::max(std::min(position, static_cast<int>(offsets.size()) - 2), 0)];
    return ScrollAxis() == Axis::Vertical ? Vector2(0, -offset) : Vector2(offset, 0);
}

Vector2 UIDiffSizeWarpContent::ContentSize() const {
    Vector2 size = m_viewSize;
    Along(size, ScrollAxis()) = Offsets().back();
    return size;
}

int UIDiffSizeWarpContent::StartIndex() const {
    const Vector2 position = GetContent()->AnchoredPosition();
    const bool vertical = ScrollAxis() == Axis::Vertical;
    // Scrolling forward moves the content up, to a larger y, or left, to a smaller x.
    const float scrolled = vertical ? position.y : -position.x;
    float passedAt = vertical ? spacing.y : -spacing.x;
    for (int i = 0; i < Count(); ++i) {
        // In a vertical list with a gap of 10 and strides of 110 and 60, a scroll of 115 still
        // gives record 0, as 10 + 110 = 120 is beyond it; a scroll of 120 gives record 1.
        passedAt += Stride(i);
        if (passedAt > scrolled) return i;
    }
    return 0;
}

int UIDiffSizeWarpContent::ItemsThatFit(int start) const {
    int count = 0;
    for (float filled = 0; start + count < Count() && filled < Along(m_viewSize, ScrollAxis()); ++count) {
        filled += Stride(start + count);
    }
    // One more than fills the view, since the first record may be partly scrolled out. With
    // strides of 110 and a view of 300, three records reach 330 and the result is 4. It can exceed
    // what is left of the list, which ShownCount cuts.
    return count + 1;
}

int UIDiffSizeWarpContent::ShownCount(int start) const {
    return std::min({ItemsThatFit(start), Count() - start, kMaxItemObjects});
}

void UIDiffSizeWarpContent::OnScrolled(Vector2) {
    if (StartIndex() != m_lastStartIndex) Refresh();
}

void UIDiffSizeWarpContent::Refresh() {
    const unsigned pass = m_layouts.Begin();
    const int start = m_lastStartIndex = StartIndex();
    // The loop treats this as inclusive: a start of 2 with 4 shown keeps objects on records 2 to
    // 6.
    const int last = start + ShownCount(start);
    // With 10 records of which 4 fit, this is 8, and a start of 3 reports a progress of 4 / 8 =
    // 0.5. The lower bound of 1 keeps the division valid for short lists.
    const int steps = std::max(Count() + 2 - ItemsThatFit(start), 1);
    const std::vector<float> offsets = Offsets();
    for (int i = 0; i < Count(); ++i) {
        // A copy of the pointer, which keeps the record alive if a callback removes it from
        // lstData.
        const std::shared_ptr<ListItemData> record = lstData[i];
        if (i < start || i > last) {
            m_pool.Recycle(base::Require(record).ItemPoolCtrl);
        } else {
            // Placed by the record's own index, not by i, so a wrongly numbered record lands in
            // another one's place.
            Show(base::Require(record), ItemPosition(record->index, offsets), pass);
        }
        // Recycling or filling may have led to a newer layout or changed lstData, which makes this
        // pass's range and offsets stale.
        if (!m_layouts.IsLatest(pass)) return;
    }
    OnProgress(engine::Clamp01(static_cast<float>(start + 1) / static_cast<float>(steps)));
}

void UIDiffSizeWarpContent::Show(ListItemData& record, Vector2 position, unsigned pass) {
    ItemPool::Item& item = record.ItemPoolCtrl;
    // The object is stored in the record before the callback runs, so a Refresh from inside it
    // sees the record as filled and takes no second object.
    if (!item && (item = m_pool.TakeNumbered(record.index))) {
        FillItem(onInitializeItem, onInitializeItemLua, script::OptionalSelf{m_self}, item->Object(), record.index);
    }
    // The callback may have had the object recycled or begun a newer pass, whose position must not
    // be overwritten.
    if (item && m_layouts.IsLatest(pass))
        item->GetTransform().As<engine::RectTransform>()->SetAnchoredPosition(position);
}

void UIDiffSizeWarpContent::OnDragBegun(engine::PointerEventData& event) {
    m_dragBegin = event.position;
}

void UIDiffSizeWarpContent::OnDragEnded(engine::PointerEventData& event) {
    m_dragEnd = event.position;
    const ReScrollRect& scroll = *GetScrollRect();
    const Handle<engine::Scrollbar> scrollbar =
        ScrollAxis() == Axis::Vertical ? scroll.VerticalScrollbar() : scroll.HorizontalScrollbar();
    if (!scrollbar) return;
    const float value = scrollbar->Value();
    if (value == 0 || value == 1) Load(value == 1 ? kHistory : kNew);
}

void UIDiffSizeWarpContent::Load(Section end) {
    bool& mayLoad = end == kHistory ? m_mayLoadHistory : m_mayLoadNew;
    // Closes the gate for this end until the pause is over, even when the queue is empty and only
    // the script gets called.
    if (!std::exchange(mayLoad, false)) return;
    // Delayed calls outlast a hidden panel: a routine would leave the gate shut and the block lost.
    CallLater(kLoadPause, [&mayLoad] { mayLoad = true; });

    Records& queue = end == kHistory ? lstTopData : m_bottomData;
    if (queue.empty()) Notify(end == kHistory ? onLoadHistoryItemLua : onLoadNewItemLua, script::OptionalSelf{m_self});
    // The script may have filled the queue during Notify, so it is tested again. While nothing is
    // shown yet, a filled queue stays for a later drag.
    if (!m_initialized || lstData.empty() || queue.empty()) return;
    // The queue is emptied now, so records added during the delay form the next block.
    CallLater(kInsertDelay, [this, end, block = std::exchange(queue, {})] { Insert(block, end); });
}

void UIDiffSizeWarpContent::Insert(const Records& block, Section end) {
    const auto heightOf = [this](const std::shared_ptr<ListItemData>& record) {
        return base::Require(record).itemSize.y + spacing.y;
    };
    float height = 0;
    for (const auto& record : block) height += heightOf(record);

    const bool atTop = end == kHistory;
    const Records& moved = atTop ? lstData : block;
    const auto shift = static_cast<double>(atTop ? block.size() : lstData.size());
    // A history block of 3 before ten shown records turns their 0 to 9 into 3 to 12. A new block
    // of 3 behind them has its own 0 to 2 turned into 10 to 12. The sum is made in double, so it
    // saturates instead of overflowing.
    for (const auto& record : moved) record->index = base::Saturate<int>(base::Require(record).index + shift);
    lstData.insert(atTop ? lstData.begin() : lstData.end(), block.begin(), block.end());
    Notify(atTop ? onHistoryAddLua : onNewItemAddLua, script::OptionalSelf{m_self});
    UpdateContentSize();
    Refresh();

    const float dragged = std::abs(m_dragEnd.y - m_dragBegin.y);
    // Three history records of 100 with a gap of 10 push the content on by 330, less a drag of 40,
    // so 290, which makes up for the rows added above. At the other end it moves by one stride
    // plus the drag, 110 + 40 = 150. The call to front() relies on Load never passing an empty
    // block.
    const Vector2 correction(0, atTop ? height - dragged : heightOf(block.front()) + dragged);
    if (m_pool.IsOpen()) GetContent()->SetAnchoredPosition(GetContent()->AnchoredPosition() + correction);
}

void UIDiffSizeWarpContent::OnPointerClick(engine::PointerEventData& event) {
    // Only Init checks that there is a scroll rectangle with content, so nothing below may run
    // before it.
    if (!m_initialized) return;
    const Handle<engine::Canvas> canvas = GetComponentInParent<engine::Canvas>();
    const Vector2 corner = engine::WorldPointToScreenPoint(GetScrollRect()->GetRectTransform()->WorldCorners()[1],
                                                           canvas ? canvas->EventCamera() : nullptr);
    const engine::RectTransform& content = *GetContent();
    const Vector2 point =
        event.position - corner - content.AnchoredPosition() + Vector2::Scale(content.Size(), {-0.5f, 0.5f});

    const std::vector<float> offsets = Offsets();
    const int start = StartIndex();
    for (int i = start, end = start + ShownCount(start); i < end; ++i) {
        const Vector2 away = point - ItemPosition(i, offsets);
        const Vector2 reach = Record(i).itemSize / 2;
        if (std::abs(away.x) <= reach.x && std::abs(away.y) <= reach.y) return OnClick(i);
    }
}

void UIDiffSizeWarpContent::OnDestroy() {
    // Objects go back while the pool is still open.
    DropRecords();
    m_pool.Close();
}

}  // namespace rivod
