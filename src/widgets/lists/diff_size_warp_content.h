#pragma once

#include <memory>
#include <vector>

#include "widgets/lists/item_callbacks.h"
#include "widgets/lists/item_pool.h"
#include "widgets/scroll/re_scroll_rect.h"

namespace rivod {

/// One entry of a UIDiffSizeWarpContent.
struct ListItemData {
    /// Its position among the shown records; in a queue, its position in that block.
    int index = 0;
    engine::Vector2 itemSize;
    /// Empty while it is off screen.
    ItemPool::Item ItemPoolCtrl;
};

/// A recycling list of items that each have their own size, on the object of a ReScrollRect. A drag that ends with
/// the scrollbar at its top or bottom loads that end's queue. Items hang by their top left corner from the content's.
class UIDiffSizeWarpContent : public engine::Component, public engine::PointerClickHandler {
public:
    enum class Layout { Vertical, Horizontal };
    enum class Alignment { Left, Mid, Right, Top, Bottom };
    using Records = std::vector<std::shared_ptr<ListItemData>>;
    using OnInitializeItem = base::Delegate<void(engine::Handle<engine::SceneObject>, int), struct DiffSizeItemTag>;
    using OnLoadHistoryItem = base::Delegate<void(), struct LoadHistoryItemTag>;

    /// Where AddItem puts a record; any other number drops it.
    enum Section : int { kHistory, kShown, kNew };

    static void Describe(engine::Fields<UIDiffSizeWarpContent>& fields);

    void SetSelf(ScriptTableRef self) { m_self = std::move(self); }
    /// The first call sets the list up, which takes over the scroll rectangle's listeners. Number the shown records
    /// consecutively, and each queued block from 0.
    void AddItem(int index, float width, float height, int section = kShown);
    void AddItem(int index, engine::Vector2 size, int section = kShown) { AddItem(index, size.x, size.y, section); }
    /// Lays out again; items that stay in view are not filled again.
    void Refresh();
    /// Leaves the two queues as they are.
    void ClearItems();

    engine::Handle<ReScrollRect> GetScrollRect() const;
    engine::Handle<engine::RectTransform> GetContent() const;
    /// The first record that reaches into the view.
    int StartIndex() const;

    void OnPointerClick(engine::PointerEventData& event) override;
    // Hooks for derived lists.
    virtual void OnClick(int /*index*/) {}
    virtual void OnProgress(float /*progress*/) {}

    Layout layout = Layout::Vertical;
    /// Kept for scripts: the list does not read it.
    Alignment alignment = Alignment::Left;
    engine::Vector2 spacing;
    /// Scrolls to the last item whenever one is added.
    bool needMoveTop = true;
    engine::Handle<engine::SceneObject> itemPrefab;
    Records lstData;
    Records lstTopData;

    /// Fills an item as it comes into view.
    OnInitializeItem onInitializeItem;
    ScriptFunctionRef onInitializeItemLua;
    ScriptFunctionRef onLoadHistoryItemLua;
    ScriptFunctionRef onHistoryAddLua;
    ScriptFunctionRef onLoadNewItemLua;
    ScriptFunctionRef onNewItemAddLua;

private:
    void OnDestroy() override;

    void Init();
    void OnScrolled(engine::Vector2 position);
    void OnDragBegun(engine::PointerEventData& event);
    void OnDragEnded(engine::PointerEventData& event);
    void Load(Section end);
    void Insert(const Records& block, Section end);

    void Show(ListItemData& record, engine::Vector2 position, unsigned pass);
    void DropRecords();
    void MoveToEnd();
    void UpdateContentSize();

    engine::Axis ScrollAxis() const;
    int Count() const { return static_cast<int>(lstData.size()); }
    ListItemData& Record(int position) const;
    /// A record's size along the axis, with the gap after it.
    float Stride(int position) const;
    /// How far along the axis each record starts, and where the last one ends.
    std::vector<float> Offsets() const;
    engine::Vector2 ItemPosition(int position, const std::vector<float>& offsets) const;
    engine::Vector2 ContentSize() const;
    int ItemsThatFit(int start) const;
    int ShownCount(int start) const;

    Records m_bottomData;
    ItemPool m_pool;
    PassCounter m_layouts;
    ScriptTableRef m_self;
    engine::Vector2 m_viewSize;
    engine::Vector2 m_dragBegin;
    engine::Vector2 m_dragEnd;
    int m_lastStartIndex = 0;
    bool m_initialized = false;
    bool m_mayLoadHistory = true;
    bool m_mayLoadNew = true;
};

constexpr auto EnumNames(UIDiffSizeWarpContent::Layout) {
    using enum UIDiffSizeWarpContent::Layout;
    return engine::Names<UIDiffSizeWarpContent::Layout>({{"Vertical", Vertical}, {"Horizontal", Horizontal}});
}

constexpr auto EnumNames(UIDiffSizeWarpContent::Alignment) {
    using enum UIDiffSizeWarpContent::Alignment;
    return engine::Names<UIDiffSizeWarpContent::Alignment>(
        {{"Left", Left}, {"Mid", Mid}, {"Right", Right}, {"Top", Top}, {"Bottom", Bottom}});
}

}  // namespace rivod
