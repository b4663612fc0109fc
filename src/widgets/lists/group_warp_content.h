#pragma once

#include <vector>

#include "widgets/lists/item_pool.h"
#include "widgets/lists/snapping_list.h"

namespace rivod {

/// A vertical recycling list of groups that open and close, each a header and its items. With "topHover" the header of
/// an open group stays at the top of the view while its items pass under it. Lists whose templates have the same name
/// share those templates' pools. A group index out of range is ignored.
class UIGroupWarpContent : public SnappingList {
public:
    /// Gets the row, its template's name, and either a header's group and state or an item's index over all groups.
    using OnInitializeItem =
        base::Delegate<void(engine::Handle<engine::SceneObject>, const std::string&, int, bool), struct GroupItemTag>;
    using OnStopFun = base::Delegate<void(), struct GroupStopTag>;
    using OnStartDragFun = base::Delegate<void(), struct GroupStartDragTag>;

    static void Describe(engine::Fields<UIGroupWarpContent>& fields);

    /// Starts afresh with closed groups of these sizes; without any it does nothing. Throws Error for a negative size.
    void Init(std::vector<int> counts);
    /// Appends an open group. Throws Error for a negative size, and before the list has been built.
    void AddHeader(int count);
    // At the group's end. Items that stay in view are not filled again, though their indices may have changed.
    void AddItem(int group, int count);
    void DelItem(int group, int count);

    // Each gives -1 for what the list does not hold.
    int GetGroupCount(int group) const;
    int GetItemGroupId(int index) const;
    int GetItemIndexInGroup(int index) const;

    /// Opens or closes the group. Only this lets its header be pinned.
    void ClickHeader(int group);
    /// Only notes the state, for the next layout.
    void SetGroupOpen(int group, bool open);
    void setUpdateRectItem();
    void ResetPos();

    // These fill what is shown again.
    void RefreshHeader(int group);
    void RefreshGroup(int group);
    void RefreshAll();

    float cellHeight = 0;
    float headerHeight = 0;
    OnInitializeItem onInitializeItem;

private:
    /// A header or an item.
    struct GroupWarpItemData {
        int Index = 0;
        float Height = 0;
        ItemPool::Item ItemPoolCtrl;
    };
    struct Group {
        GroupWarpItemData header;
        std::vector<GroupWarpItemData> items;
        /// The index of its first item.
        int firstIndex = 0;
        /// How far down it reaches, as of its last toggle.
        float boundY = 0;
        bool open = false;
    };
    /// How far a layout has come.
    struct Walk {
        unsigned pass;
        float scrolled;
        float offset = 0;
        int shown = 0;
    };

    void Build() override;
    void OnScrolled(engine::Vector2) override { setUpdateRectItem(); }
    void OnDestroy() override;

    bool HasGroup(int group) const { return group >= 0 && group < std::ssize(m_groups); }
    int ItemCount() const;
    void AppendGroup(int count, bool open);
    void Resize(Group& group, int count);
    void DropGroups();
    void Renumber();
    void UpdateContentSize();

    // These four give false when a callback has changed the list, which makes their references void.
    bool LayOutHeader(Walk& walk, Group& group);
    bool LayOutItems(Walk& walk, Group& group);
    bool Show(Walk& walk, ItemPool& pool, GroupWarpItemData& row, float offset, bool open);
    bool Hide(const Walk& walk, const ItemPool& pool, GroupWarpItemData& row) const;
    bool IsInView(const Walk& walk, float extent) const;
    void Fill(const ItemPool& pool, GroupWarpItemData row, bool open);

    engine::Handle<engine::SceneObject> m_headerPrefab;
    bool m_topHover = true;
    float m_heightSpace = 0;
    float m_viewPixel = 200;

    ItemPool m_itemPool;
    ItemPool m_headerPool;
    std::vector<int> m_requestedCounts;
    std::vector<Group> m_groups;
    PassCounter m_layouts;
    int m_fillDepth = 0;
};

}  // namespace rivod
