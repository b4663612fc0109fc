#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/canvas_component.h"
#include "engine/canvas/events/handlers.h"
#include "widgets/lists/angle_bounds.h"
#include "widgets/lists/item_callbacks.h"

namespace rivod {

/// Upright items on a circle round the content's pivot, which a drag turns. Only those near the view exist: they are
/// made and destroyed, not pooled. A drag's angle is measured from straight up without a sign, so the items follow the
/// finger on the left half of the circle.
class UIRingWrapContent : public engine::CanvasComponent,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler {
public:
    enum class Direction { clockwise, contraclockwise };
    /// Loop only switches off the spring at the ends, which a contraclockwise ring lacks too.
    enum class ShowType { Normal, Loop };
    using OnInitializeItem = base::Delegate<void(engine::Handle<engine::SceneObject>, int), struct RingItemTag>;
    using ItemUpdate = base::Action<ScriptTableRef, engine::Handle<engine::SceneObject>, int>;

    static void Describe(engine::Fields<UIRingWrapContent>& fields);

    void SetDirection(int direction) { m_direction = static_cast<Direction>(direction); }
    void SetShowType(int type) { m_showType = static_cast<ShowType>(type); }
    bool IsActive() const { return static_cast<bool>(m_content); }
    /// The rectangle round whose pivot drags are measured.
    engine::Handle<engine::RectTransform> viewRect() const { return m_viewport ? m_viewport : GetRectTransform(); }
    void SetViewport(engine::Handle<engine::RectTransform> viewport);
    /// The content's turn, in degrees.
    float Turn() const { return m_turn; }

    void InitItem(int count);
    /// Takes effect with the next ReCreateAll. Throws Error for more than a list may hold.
    void setDataCount(int count);
    void ReCreateAll();
    void AddItem();
    void DelItem(int index);
    // These two leave the data count as it is.
    void RemoveItem(int index);
    void ClearItems();
    /// Has one existing item, counted from 1, filled by `update`, or without that by the script's function.
    void UpdateItemData(int number, const ItemUpdate& update);

    /// Applies the turn, if it has changed.
    void UpdateItemPostion();
    /// The same, after measuring the ring anew.
    void SetDirtyCaching();

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData&) override { m_dragging = false; }

    float Radius = 10;
    /// Kept for scripts: the ring does not read it.
    float ItemRadius = 10;
    float StartAngle = 0;
    /// From the start to the first item, and from where the last one may stop to the view's end.
    float StartOffsetAngle = 0;
    float EndOffsetAngle = 0;
    /// What one item takes, and the gap after it.
    float OneItemAngle = 0;
    float ItemOffsetAngle = 0;
    int ViewItemNum = 4;

    OnInitializeItem onInitializeItem;
    /// Always gets the self table first, nil when there is none.
    ScriptFunctionRef onInitializeItemLua;
    ScriptTableRef onInitializeItemLuaSelf;

private:
    /// Its position in the list is its data index.
    struct ItemData {
        engine::Handle<engine::SceneObject> ItemObj;
        /// To be filled when it is next shown.
        bool DirtyFlag = true;

        void ReleaseItem() { engine::Destroy(std::exchange(ItemObj, {})); }
    };

    void OnLateUpdate() override;
    void OnDestroy() override { ClearItems(); }

    void UpdateBounds();
    void SpringBack();
    int CurrentIndex() const;
    void ShowAround(int current);
    void Show(int index);
    engine::Vector3 ItemPosition(int index) const;
    std::optional<engine::Vector2> LocalPointer(const engine::PointerEventData& event) const;

    engine::Handle<engine::RectTransform> m_content;
    engine::Handle<engine::RectTransform> m_viewport;
    engine::Handle<engine::SceneObject> m_itemPrefab;
    float m_elasticity = 0.1f;
    /// Templates may give it, but the ring does not read it.
    bool m_inertia = true;
    Direction m_direction = Direction::clockwise;
    ShowType m_showType = ShowType::Normal;

    std::vector<ItemData> m_slots;
    PassCounter m_layouts;
    int m_dataCount = 0;
    std::optional<AngleBounds> m_viewBound;
    AngleBounds m_contentBound;
    float m_turn = 0;
    float m_appliedTurn = 0;
    float m_targetTurn = 0;
    float m_velocity = 0;
    bool m_dragging = false;
    float m_turnAtDragBegin = 0;
    engine::Vector2 m_pointerAtDragBegin;
};

constexpr auto EnumNames(UIRingWrapContent::Direction) {
    using enum UIRingWrapContent::Direction;
    return engine::Names<UIRingWrapContent::Direction>(
        {{"clockwise", clockwise}, {"contraclockwise", contraclockwise}});
}

constexpr auto EnumNames(UIRingWrapContent::ShowType) {
    using enum UIRingWrapContent::ShowType;
    return engine::Names<UIRingWrapContent::ShowType>({{"Normal", Normal}, {"Loop", Loop}});
}

}  // namespace rivod
