#pragma once

#include "engine/canvas/controls/scroll_rect.h"
#include "script/values.h"
#include "widgets/scroll/snap.h"

namespace rivod {

/// Beside a scroll rectangle: a short list, without recycling, that comes to rest with an item on an anchor object.
class ScrollViewLayout : public engine::Component,
                         public engine::BeginDragHandler,
                         public engine::DragHandler,
                         public engine::EndDragHandler {
public:
    static void Describe(engine::Fields<ScrollViewLayout>& fields);

    /// The function is called whenever a snap has ended.
    void SetRefreshFunc(ScriptFunctionRef function) { m_refreshFunc = std::move(function); }
    /// Appends an item of itemPrefab, and hands it to the function.
    void Create(const ScriptFunctionRef& function);
    /// The same with another template and as the first item; the list is then repositioned.
    void CreateWithGameobject(engine::Handle<engine::SceneObject> prefab, const ScriptFunctionRef& function);

    /// Jumps so that a child of the content lies on the anchor. Throws Error when there is no such child.
    void LerpToIndex(int index);
    /// Waits for the layout, goes to the top and repeats the last jump.
    engine::Routine Reposition();
    /// -1 for an empty content.
    int getClosestIndex() const { return Nearest().index; }

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override { m_snapping = true; }

    engine::Handle<engine::SceneObject> itemPrefab;
    engine::Handle<engine::Transform> LayoutParent;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::SceneObject> anchorObject;
    bool CanLerp = false;
    LerpType lerpType = LerpType::Grid;
    /// The child that a snap last found nearest to the anchor.
    int anchorIndex = 0;
    ScriptFunctionRef startDragFunc;
    // Kept for scripts: the list reads neither.
    int currentSelectIndex = 0;
    ScriptFunctionRef onDraggingFunc;

private:
    void OnStart() override;
    void OnLateUpdate() override;

    bool IsComplete() const { return scroll && scroll->Content() && anchorObject; }
    NearestChild Nearest() const;
    void Snap(engine::Vector3 offset);
    engine::Handle<engine::SceneObject> MakeItem(engine::Handle<engine::SceneObject> prefab) const;

    ScriptFunctionRef m_refreshFunc;
    engine::Vector3 m_lastPosition;
    int m_lerpIndex = 0;
    /// From the start, or the end of a drag, until the content has come to rest.
    bool m_snapping = false;
};

}  // namespace rivod
