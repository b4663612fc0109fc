/*
 * Shows groups of rows, each under a header that opens and closes it, and gives objects only to
 * rows in view. Init stores the requested counts and asks for a build; Build opens the pools and
 * appends the groups. Renumber has to follow a change of group sizes, as it renews the indices,
 * the content's height and the layout. setUpdateRectItem walks all groups from the top with a
 * running offset and shows or hides each row. Callbacks may start another layout, so a walk gives
 * up once a later one has begun.
 */
#include "widgets/lists/group_warp_content.h"

#include <algorithm>

namespace rivod {
namespace {

constexpr int kInitialHeaders = 2;
/// A fill callback may ask for a refresh, but the callbacks of that one may not: they would never end.
constexpr int kDeepestRefresh = 2;

void CheckCount(int count, std::int64_t itemsBefore) {
    // The sum is made in 64 bits, so a huge count can't wrap round and pass the test.
    if (count < 0 || itemsBefore + count > kMaxListRecords) {
        throw base::Error("a group can't have {0} items: a list holds from 0 to {1}", count, kMaxListRecords);
    }
}

}  // namespace

RIVOD_COMPONENT(UIGroupWarpContent, "UIGroupWarpContent");

void UIGroupWarpContent::Describe(engine::Fields<UIGroupWarpContent>& fields) {
    fields.Include<SnappingList>()
        .Add("goHeaderPrefab", &UIGroupWarpContent::m_headerPrefab)
        .Add("topHover", &UIGroupWarpContent::m_topHover)
        .Add("heightSpace", &UIGroupWarpContent::m_heightSpace)
        .Add("viewPixel", &UIGroupWarpContent::m_viewPixel)
        .Add("cellHeight", &UIGroupWarpContent::cellHeight)
        .Add("headerHeight", &UIGroupWarpContent::headerHeight);
}

void UIGroupWarpContent::Init(std::vector<int> counts) {
    std::int64_t total = 0;
    // The exchange passes the total before this group and adds the group to it in one step. All
    // counts are checked before one is stored, so a throw leaves the earlier request in place.
    for (const int count : counts) CheckCount(count, std::exchange(total, total + count));
    m_requestedCounts = std::move(counts);
    RequestBuild();
}

void UIGroupWarpContent::Build() {
    if (!m_scrollRect || !content || !m_itemPrefab || !m_headerPrefab) {
        return base::LogError(
            "异常:请检测<{0}>对象上UIGroupWarpContent对应ScrollRect、Content、GoItemPrefab、GoHeaderPrefab "
            "是否存在值...."
            "{1} _{2}_{3}_{4}",
            Name(), NameOf(m_scrollRect), NameOf(content), NameOf(m_itemPrefab), NameOf(m_headerPrefab));
    }
    // An empty request returns before DropGroups, so groups already there stay.
    if (m_requestedCounts.empty()) return;
    m_itemPool.Open(m_itemPrefab->Name(), m_itemPrefab, ItemPool::kInitialItems, content);
    m_headerPool.Open(m_headerPrefab->Name(), m_headerPrefab, kInitialHeaders, content);
    DropGroups();
    for (const int count : m_requestedCounts) AppendGroup(count, false);
    FollowScrolling();
    Renumber();
}

void UIGroupWarpContent::AddHeader(int count) {
    if (m_groups.empty()) throw base::Error("UIGroupWarpContent.AddHeader: {0} has not been initialised", Name());
    CheckCount(count, ItemCount());
    AppendGroup(count, true);
    Renumber();
}

void UIGroupWarpContent::AddItem(int group, int count) {
    if (!HasGroup(group) || count <= 0) return;
    CheckCount(count, ItemCount());
    Resize(m_groups[group], GetGroupCount(group) + count);
    Renumber();
}

void UIGroupWarpContent::DelItem(int group, int count) {
    // An unknown group counts as -1, below the positive count, so this test turns it away too.
    if (count <= 0 || GetGroupCount(group) < count) return;
    Resize(m_groups[group], GetGroupCount(group) - count);
    Renumber();
}

void UIGroupWarpContent::AppendGroup(int count, bool open) {
    const GroupWarpItemData header{.Index = static_cast<int>(m_groups.size()), .Height = headerHeight};
    m_groups.push_back({.header = header, .boundY = headerHeight, .open = open});
    Resize(m_groups.back(), count);
}

void UIGroupWarpContent::Resize(Group& group, int count) {
    std::vector<ItemPool::Item> surplus;
    // The handles are copied out and the list is resized before the first one is recycled, so
    // calls made during recycling meet a group that already has its new size. Going from 5 items
    // to 3 recycles items 4 and 3, in that order.
    for (auto i = std::ssize(group.items); i > count; --i) surplus.push_back(group.items[i - 1].ItemPoolCtrl);
    group.items.resize(count, {.Height = cellHeight});
    for (ItemPool::Item& item : surplus) m_itemPool.Recycle(item);
}

void UIGroupWarpContent::DropGroups() {
    // A walk in progress holds references into m_groups, so it must be outdated before they go.
    m_layouts.Begin();
    for (Group& group : std::exchange(m_groups, {})) {
        Resize(group, 0);
        m_headerPool.Recycle(group.header.ItemPoolCtrl);
    }
}

/// After any change of the groups' sizes.
void UIGroupWarpContent::Renumber() {
    int index = 0;
    for (Group& group : m_groups) {
        // Closed groups are numbered as well: sizes 3, 0 and 2 give first indices of 0, 3 and 3,
        // and items 0 to 4.
        group.firstIndex = index;
        for (GroupWarpItemData& item : group.items) item.Index = index++;
    }
    UpdateContentSize();
    setUpdateRectItem();
}

void UIGroupWarpContent::UpdateContentSize() {
    if (!content) return;
    // Each row below brings a gap with it, so one is taken off in advance: two closed headers of
    // 50 with a gap of 10 give -10 + 60 + 60 = 110.
    float height = -m_heightSpace;
    for (const Group& group : m_groups) {
        height += headerHeight + m_heightSpace;
        if (group.open) height += static_cast<float>(group.items.size()) * (cellHeight + m_heightSpace);
    }
    content->SetSizeDelta({content->SizeDelta().x, height});
}

int UIGroupWarpContent::ItemCount() const {
    // Right only after Renumber, which sets firstIndex.
    return m_groups.empty() ? 0 : m_groups.back().firstIndex + static_cast<int>(m_groups.back().items.size());
}

int UIGroupWarpContent::GetGroupCount(int group) const {
    return HasGroup(group) ? static_cast<int>(m_groups[group].items.size()) : -1;
}

int UIGroupWarpContent::GetItemGroupId(int index) const {
    if (index < 0 || index >= ItemCount()) return -1;
    // Finds the first group that starts beyond the index and steps back one. With first indices of
    // 0, 3 and 3, index 3 gives group 2, so the empty group 1 is passed over.
    return static_cast<int>(std::ranges::upper_bound(m_groups, index, {}, &Group::firstIndex) - m_groups.begin()) - 1;
}

int UIGroupWarpContent::GetItemIndexInGroup(int index) const {
    const int group = GetItemGroupId(index);
    return group < 0 ? -1 : index - m_groups[group].firstIndex;
}

void UIGroupWarpContent::ClickHeader(int group) {
    if (!HasGroup(group)) return;
    Group& toggled = m_groups[group];
    toggled.open = !toggled.open;
    // The group's full extent: a header of 50 with three open items of 30 and a gap of 10 gives 50
    // + 3 * 40 = 170.
    toggled.boundY = toggled.header.Height;
    if (toggled.open) {
        for (const GroupWarpItemData& item : toggled.items) toggled.boundY += item.Height + m_heightSpace;
    }
    // A header that keeps its object is not filled by the layout, so its new state is passed on
    // here. The callback may change m_groups, so toggled must not be used after this.
    RefreshHeader(group);
    setUpdateRectItem();
    UpdateContentSize();
}

void UIGroupWarpContent::SetGroupOpen(int group, bool open) {
    // Sets the flag alone; the rows follow at the next layout.
    if (HasGroup(group)) m_groups[group].open = open;
}

void UIGroupWarpContent::ResetPos() {
    m_scrollRect->StopMovement();
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
}

void UIGroupWarpContent::setUpdateRectItem() {
    const unsigned pass = m_layouts.Begin();
    if (!content) return;
    Walk walk{.pass = pass, .scrolled = content->AnchoredPosition().y};
    for (Group& group : m_groups) {
        if (!LayOutHeader(walk, group) || !LayOutItems(walk, group)) return;
    }
}

bool UIGroupWarpContent::IsInView(const Walk& walk, float extent) const {
    // Distance below the view's top edge. An offset of 60 at a scroll of 100 gives -40, so a row
    // of 50 still shows its last 10. Once kMaxItemObjects rows are shown, further ones count as
    // out of view.
    const float top = walk.offset - walk.scrolled;
    return top + extent >= 0 && top <= m_viewPixel && walk.shown < kMaxItemObjects;
}

bool UIGroupWarpContent::LayOutHeader(Walk& walk, Group& group) {
    GroupWarpItemData& header = group.header;
    // Tested with the group's extent instead of the header's height, so a pinned header stays
    // while its items are in view.
    if (IsInView(walk, group.boundY)) {
        // Pinned to the view's top, until the group's end pushes it out.
        const float lowest = walk.offset + group.boundY - header.Height;
        // For a header of 50 in a group at 200 with an extent of 170, lowest is 320. A scroll of
        // 250 pins the header at 250; a scroll of 340 leaves it at 320, already 20 above the edge.
        const float offset = m_topHover && group.open ? engine::Clamp(walk.scrolled, walk.offset, lowest) : walk.offset;
        if (!Show(walk, m_headerPool, header, offset, group.open)) return false;
    } else if (!Hide(walk, m_headerPool, header)) {
        return false;
    }
    walk.offset += header.Height + m_heightSpace;
    return true;
}

bool UIGroupWarpContent::LayOutItems(Walk& walk, Group& group) {
    const bool open = group.open;
    for (GroupWarpItemData& item : group.items) {
        // Items of a closed group are hidden and take no room, yet are still visited so that their
        // objects get recycled.
        const bool isShown = open && IsInView(walk, item.Height);
        if (!(isShown ? Show(walk, m_itemPool, item, walk.offset, false) : Hide(walk, m_itemPool, item))) return false;
        if (open) walk.offset += item.Height + m_heightSpace;
    }
    return true;
}

// Returns false only when a later layout has begun; the caller must then drop its references into
// m_groups.
bool UIGroupWarpContent::Show(Walk& walk, ItemPool& pool, GroupWarpItemData& row, float offset, bool open) {
    ++walk.shown;
    if (!row.ItemPoolCtrl) {
        // An item's own components may call scripts as it is activated.
        ItemPool::Item item = pool.Take();
        // The row may no longer exist here, so the object goes back through the local handle and
        // the row is not touched.
        if (!m_layouts.IsLatest(walk.pass)) {
            pool.Recycle(item);
            return false;
        }
        // A pool that gives no object leaves a blank row, and the walk goes on.
        if (!item) return true;
        row.ItemPoolCtrl = item;
        // Headers are drawn over items.
        &pool == &m_headerPool ? item->GetTransform()->SetAsLastSibling() : item->GetTransform()->SetAsFirstSibling();
        // The row already holds its object, so a layout begun by the callback does not take
        // another for it.
        Fill(pool, row, open);
        // Must come before row is read again, since the callback may have rebuilt the groups.
        if (!m_layouts.IsLatest(walk.pass)) return false;
    }
    if (row.ItemPoolCtrl) {
        engine::Transform& transform = *row.ItemPoolCtrl->GetTransform();
        transform.SetLocalPosition(transform.LocalPosition().WithY(-offset));
    }
    return true;
}

bool UIGroupWarpContent::Hide(const Walk& walk, const ItemPool& pool, GroupWarpItemData& row) const {
    pool.Recycle(row.ItemPoolCtrl);
    return m_layouts.IsLatest(walk.pass);
}

// Takes the row by value, so its index and handle outlast a callback that drops the groups.
void UIGroupWarpContent::Fill(const ItemPool& pool, GroupWarpItemData row, bool open) {
    if (!row.ItemPoolCtrl) return;
    ++m_fillDepth;
    FillItem(onInitializeItem, onInitializeItemLua, script::OptionalSelf{m_self}, row.ItemPoolCtrl->Object(),
             pool.TemplateName(), row.Index, open);
    --m_fillDepth;
}

void UIGroupWarpContent::RefreshHeader(int group) {
    // In a callback started by a layout the depth is 1 and a refresh is let through; in the
    // callbacks of that refresh it is 2, and a further one is ignored.
    if (HasGroup(group) && m_fillDepth < kDeepestRefresh)
        Fill(m_headerPool, m_groups[group].header, m_groups[group].open);
}

void UIGroupWarpContent::RefreshGroup(int group) {
    if (m_fillDepth >= kDeepestRefresh) return;
    // The count is read anew on each turn and is -1 once the group is gone, so a callback may
    // shrink or drop it during the loop.
    for (int i = 0; i < GetGroupCount(group); ++i) Fill(m_itemPool, m_groups[group].items[i], false);
    RefreshHeader(group);
}

void UIGroupWarpContent::RefreshAll() {
    for (int group = 0; HasGroup(group); ++group) {
        RefreshHeader(group);
        RefreshGroup(group);
    }
}

void UIGroupWarpContent::OnDestroy() {
    // Rows must return their objects before the pools close.
    DropGroups();
    m_itemPool.Close();
    m_headerPool.Close();
}

}  // namespace rivod
