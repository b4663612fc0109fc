#pragma once

#include "engine/canvas/events/handlers.h"
#include "script/values.h"

namespace rivod {

/// An object that is dragged sideways along a fixed height, and tells a script how the drag went. A release without a
/// drag reaches it only beside a control that takes the press.
class MyDragObject : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler,
                     public engine::PointerUpHandler {
public:
    using Value = script::Variant;

    static void Describe(engine::Fields<MyDragObject>& fields);

    void OnEnable() override { isTrigger = false; }
    void OnBeginDrag(engine::PointerEventData&) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;

    base::Action<Value> StartDragFunc;
    Value StartFuncParam1;

    // At the end of a drag each of these two gets `currPos`, and sends the object back. Only with the first does it
    // follow the finger.
    base::Action<engine::Vector3> DragUpFunc;
    base::Action<engine::Vector3, Value, Value> DistanceFunc;
    Value DistanceFuncParam1, DistanceFuncParam2;
    engine::Vector3 currPos;

    // At the end of a drag, and at a release. Whichever comes first sets `isTrigger`, which silences both.
    base::Action<Value, Value> DestroyFunc;
    Value DestroyFuncParam1, DestroyFuncParam2;
    base::Action<Value> MouseUpFunc;
    Value MouseUpParam;
    bool isTrigger = false;

    /// Only scripts use it.
    float DropGoBackTime = 0.5f;

private:
    engine::Vector3 m_start;
};

}  // namespace rivod
