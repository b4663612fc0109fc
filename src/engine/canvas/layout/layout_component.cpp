/*
 * Queues a layout for the component's rectangle, also when an active component changes parents.
 */
#include "engine/canvas/layout/layout_component.h"

namespace rivod::engine {

void LayoutComponent::MarkDirty() {
    MarkLayoutDirty(GetRectTransform());
}

void LayoutComponent::OnParentChanged() {
    if (IsActiveAndEnabled()) MarkDirty();
}

}  // namespace rivod::engine
