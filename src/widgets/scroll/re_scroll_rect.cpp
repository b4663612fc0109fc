#include "widgets/scroll/re_scroll_rect.h"

namespace rivod {

RIVOD_COMPONENT(ReScrollRect, "ReScrollRect");

void ReScrollRect::OnBeginDrag(engine::PointerEventData& event) {
    ScrollRect::OnBeginDrag(event);
    OnPointerDown();
    OnPointerDownWithParam(event);
}

void ReScrollRect::OnDrag(engine::PointerEventData& event) {
    ScrollRect::OnDrag(event);
    OnPointerDrag();
    OnPointerDragWithParam(event);
}

void ReScrollRect::OnEndDrag(engine::PointerEventData& event) {
    ScrollRect::OnEndDrag(event);
    OnPointerUp();
    OnPointerUpWithParam(event);
}

void ReScrollRect::OnPointerExit(engine::PointerEventData& event) {
    OnExit();
    OnExitWithParam(event);
}

}  // namespace rivod
