#pragma once

#include <cstdint>
#include <map>

#include "widgets/lists/item_pool.h"
#include "widgets/lists/snapping_list.h"

namespace rivod {
namespace engine {
class GridLayoutGroup;
}

/// A recycling list of equal cells, on a scroll view's viewport. Only `viewCount` lines have item objects, and only
/// those have records, so neither time nor memory depends on the number of data items.
class UIWarpContent : public SnappingList {
public:
    enum class Arrangement { Horizontal, Vertical, Ignore };
    using OnInitializeItem = base::Delegate<void(engine::Handle<engine::SceneObject>, int), struct WarpItemTag>;
    using OnStopFun = base::Delegate<void(), struct WarpStopTag>;
    using OnStartDragFun = base::Delegate<void(), struct WarpStartDragTag>;

    static void Describe(engine::Fields<UIWarpContent>& fields);

    /// Starts afresh with that many items, from the first line.
    void Init(int count);
    void setDataCount(int count);
    /// Shows the lines from that one on, and recycles the rest.
    void setUpdateRectItem(int line);
    /// The first line that is shown; -1 before the first layout.
    int GetCurrentScrollPerLineIndex() const { return m_firstLine; }
    engine::Vector3 getLocalPositionByIndex(int index) const;

    // The caller changes its own data at that index; what is shown is filled again in the next frame.
    // An index out of range is ignored.
    void AddItem(int index);
    void DelItem(int index);
    void UpdateItem(int index);
    void ClearItems();
    /// Fills every shown item again, at once.
    void Refresh();

    void ResetPos();
    // These count items from 1, and reckon with "visibleCount" lines in view.
    void AimAtFirstPos(int number);
    void AimAtEndPos(int number);
    void AimAtCenterPos(int number);
    /// Goes to a saved position, shifted by the cells between the two numbers. On either axis it reads x and widths.
    void AimAtLastPos(int oldNumber, int number, engine::Vector2 position);
    /// Scrolls forward only, by what brings the item to the far edge when the content stands at its start.
    void SetItemInView(int number);

    int maxPerLine = 1;
    float cellWidth = 200;
    float cellHeight = 200;
    float cellWidthSpace = 0;
    float cellHeightSpace = 0;
    int viewCount = 5;
    /// When the first Init has no more items than this, a grid layout on the content places them, and nothing scrolls.
    int FixMaxCount = 5;

    OnInitializeItem onInitializeItem;

private:
    void Build() override;
    void OnScrolled(engine::Vector2 position) override;
    void TellScriptOfStop() const override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void SwitchToGridLayout();
    void UpdateContentSize();
    void ChangeCountAt(int index, int change);
    void Show(int index);
    void Fill(int index, ItemPool::Item item) const;
    /// Those from the first index up to, but without, the second.
    void RecycleBetween(std::int64_t first, std::int64_t end);
    /// `distance` is how far from its start the content is to be scrolled.
    void Aim(int number, float distance);

    bool IsVertical() const { return m_arrangement == Arrangement::Vertical; }
    engine::Axis ScrollAxis() const { return IsVertical() ? engine::Axis::Vertical : engine::Axis::Horizontal; }
    int PerLine() const { return std::max(maxPerLine, 1); }
    /// From one cell to the next, on both axes and along the scroll axis.
    engine::Vector2 Pitch() const { return {cellWidth + cellWidthSpace, cellHeight + cellHeightSpace}; }
    float LinePitch() const { return Along(Pitch(), ScrollAxis()); }
    /// How far the content has been scrolled from its start.
    float Scrolled() const;
    void SetScrolled(float distance);
    int CurrentLine() const;

    Arrangement m_arrangement = Arrangement::Horizontal;
    int m_visibleCount = 1;
    float m_offsetForVisible = 0;
    bool m_notIndexingAuto = false;
    bool m_changeItemSize = false;
    engine::Handle<engine::GridLayoutGroup> m_gridLayoutGroup;

    ItemPool m_pool;
    /// By data index.
    std::map<int, ItemPool::Item> m_shown;
    PassCounter m_layouts;
    PassCounter m_refills;
    int m_requestedCount = 0;
    int m_dataCount = 0;
    int m_firstLine = -1;
    bool m_dirty = true;
};

constexpr auto EnumNames(UIWarpContent::Arrangement) {
    using enum UIWarpContent::Arrangement;
    return engine::Names<UIWarpContent::Arrangement>(
        {{"Horizontal", Horizontal}, {"Vertical", Vertical}, {"Ignore", Ignore}});
}

}  // namespace rivod
