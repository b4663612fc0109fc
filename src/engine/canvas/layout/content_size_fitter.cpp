/*
 * Resizes the component's own rectangle, one axis at a time, to the minimum or preferred size that
 * the layout inputs on the same object ask for.
 */
#include "engine/canvas/layout/content_size_fitter.h"

namespace rivod::engine {

RIVOD_COMPONENT(ContentSizeFitter, "HostEngine.UI.ContentSizeFitter");

void ContentSizeFitter::Describe(Fields<ContentSizeFitter>& fields) {
    fields.Add("horizontalFit", &ContentSizeFitter::m_horizontalFit)
        .Add("verticalFit", &ContentSizeFitter::m_verticalFit);
}

void ContentSizeFitter::ApplyLayout(Axis axis) {
    const FitMode mode = axis == Axis::Horizontal ? m_horizontalFit : m_verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rect = *GetRectTransform();
    // The anchors stay put and the size delta takes up the difference to the parent's span.
    rect.SetSizeKeepingAnchors(axis,
                               mode == FitMode::MinSize ? LayoutMinSize(rect, axis) : LayoutPreferredSize(rect, axis));
}

void ContentSizeFitter::OnRectChanged() {
    if (IsActiveAndEnabled()) MarkDirty();
}

}  // namespace rivod::engine
