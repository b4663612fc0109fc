#pragma once

#include "engine/canvas/controls/scroll_rect.h"

namespace rivod {

/// A scroll rectangle that reports its drags: after its own handling, first to the plain listener, then to the one
/// that takes the event. In spite of their names, "down" and "up" are the begin and the end of a drag.
class ReScrollRect : public engine::ScrollRect, public engine::PointerExitHandler {
public:
    using OnScrollBeginDrag = base::Delegate<void(), struct ScrollBeginDragTag>;
    using OnScrollEndDrag = base::Delegate<void(), struct ScrollEndDragTag>;
    using OnScrollDrag = base::Delegate<void(), struct ScrollDragTag>;
    using OnScrollExit = base::Delegate<void(), struct ScrollExitTag>;
    using OnScrollBeginDragWithParam = base::Delegate<void(engine::PointerEventData&), ScrollBeginDragTag>;
    using OnScrollEndDragWithParam = base::Delegate<void(engine::PointerEventData&), ScrollEndDragTag>;
    using OnScrollDragWithParam = base::Delegate<void(engine::PointerEventData&), ScrollDragTag>;
    using OnScrollExitWithParam = base::Delegate<void(engine::PointerEventData&), ScrollExitTag>;

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;

    OnScrollBeginDrag OnPointerDown;
    OnScrollBeginDragWithParam OnPointerDownWithParam;
    OnScrollEndDrag OnPointerUp;
    OnScrollEndDragWithParam OnPointerUpWithParam;
    OnScrollDrag OnPointerDrag;
    OnScrollDragWithParam OnPointerDragWithParam;
    OnScrollExit OnExit;
    OnScrollExitWithParam OnExitWithParam;
};

}  // namespace rivod
