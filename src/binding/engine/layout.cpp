/*
 * Exposes the canvas layout system to scripts under HostEngine.UI names. A single binding block
 * registers the enums first, then the free functions, then the classes with LayoutGroup ahead of
 * the groups derived from it. Properties mostly hand an engine getter and setter straight to the
 * class builder. The sizes of LayoutElement take a detour through small templates that fix the
 * axis at compile time, so that one engine accessor pair yields two script properties.
 */
#include "binding/binding.h"
#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/canvas/layout/grid_layout_group.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/layout/linear_layout_group.h"

namespace rivod::binding {

using namespace engine;

namespace {

// The engine takes the axis as an argument where scripts have a variable for each.
template <auto kGet, Axis kAxis>
float SizeAlong(const LayoutElement& element) {
    // The parentheses are required: a call binds tighter than .*, so without them this would try
    // to call kGet itself.
    return (element.*kGet)(kAxis);
}

// With the axis as a template argument, each instantiation is a plain function of element and
// size, the shape a property setter needs, with nothing to capture.
template <auto kSet, Axis kAxis>
void SetSizeAlong(LayoutElement& element, float size) {
    (element.*kSet)(kAxis, size);
}

// Adds two properties to the builder it is given. With MinSize, "minWidth" reads
// MinSize(Axis::Horizontal) and "minHeight" reads MinSize(Axis::Vertical).
template <auto kGet, auto kSet>
void BindSizes(Class<LayoutElement, CanvasComponent>& element, std::string_view width, std::string_view height) {
    // Both names are string views, so passing them in the wrong order would still compile and swap
    // the axes for scripts.
    element.Property<SizeAlong<kGet, Axis::Horizontal>, SetSizeAlong<kSet, Axis::Horizontal>>(width);
    element.Property<SizeAlong<kGet, Axis::Vertical>, SetSizeAlong<kSet, Axis::Vertical>>(height);
}

}  // namespace

RIVOD_BINDING(HostEngine_UI_LayoutWrap) {
    Enum<FitMode>(state, "HostEngine.UI.FitMode").Named();
    Enum<GridCorner>(state, "HostEngine.UI.GridCorner").Named();
    Enum<GridConstraint>(state, "HostEngine.UI.GridConstraint").Named();
    Library(state, "HostEngine.UI.Layout")
        .Function<MarkLayoutDirty>("MarkDirty")
        .Function<RebuildLayoutNow>("RebuildNow")
        .Function<LayoutPreferredSize>("GetPreferredSize");
    // The braces in New fill Padding by position and all four values are floats, so a changed
    // order would compile and silently swap edges.
    Class<Padding>(state, "HostEngine.UI.Padding")
        .Function("New",
                  [](float left, float right, float top, float bottom) {
                      return Padding{left, right, top, bottom};
                  })
        .Field<&Padding::left>("left")
        .Field<&Padding::right>("right")
        .Field<&Padding::top>("top")
        .Field<&Padding::bottom>("bottom");
    Class<LayoutGroup, CanvasComponent>(state, "HostEngine.UI.LayoutGroup")
        .Property<&LayoutGroup::GetPadding, &LayoutGroup::SetPadding>("padding")
        .Property<&LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment>("childAlignment");
    Class<LinearLayoutGroup, LayoutGroup>(state, "HostEngine.UI.LinearLayoutGroup")
        .Function<&LinearLayoutGroup::SetControlChildSize>("SetControlChildSize")
        .Function<&LinearLayoutGroup::SetExpandChildren>("SetExpandChildren")
        .Property<&LinearLayoutGroup::Spacing, &LinearLayoutGroup::SetSpacing>("spacing");
    Class<HorizontalLayoutGroup, LinearLayoutGroup>(state, "HostEngine.UI.HorizontalLayoutGroup");
    Class<VerticalLayoutGroup, LinearLayoutGroup>(state, "HostEngine.UI.VerticalLayoutGroup");
    // The grid derives from LayoutGroup and not from LinearLayoutGroup, so it binds a spacing of
    // its own.
    Class<GridLayoutGroup, LayoutGroup>(state, "HostEngine.UI.GridLayoutGroup")
        .Property<&GridLayoutGroup::CellSize, &GridLayoutGroup::SetCellSize>("cellSize")
        .Property<&GridLayoutGroup::Spacing, &GridLayoutGroup::SetSpacing>("spacing")
        .Property<&GridLayoutGroup::StartCorner, &GridLayoutGroup::SetStartCorner>("startCorner")
        .Property<&GridLayoutGroup::StartAxis, &GridLayoutGroup::SetStartAxis>("startAxis")
        .Property<&GridLayoutGroup::Constraint, &GridLayoutGroup::SetConstraint>("constraint")
        .Property<&GridLayoutGroup::ConstraintCount, &GridLayoutGroup::SetConstraintCount>("constraintCount");
    Class<ContentSizeFitter, CanvasComponent>(state, "HostEngine.UI.ContentSizeFitter")
        .Property<&ContentSizeFitter::HorizontalFit, &ContentSizeFitter::SetHorizontalFit>("horizontalFit")
        .Property<&ContentSizeFitter::VerticalFit, &ContentSizeFitter::SetVerticalFit>("verticalFit");

    // This builder has a name because BindSizes takes it by non-const reference, which a temporary
    // cannot bind to.
    Class<LayoutElement, CanvasComponent> element(state, "HostEngine.UI.LayoutElement");
    element.Property<&LayoutElement::IgnoresLayout, &LayoutElement::SetIgnoreLayout>("ignoreLayout");
    BindSizes<&LayoutElement::MinSize, &LayoutElement::SetMinSize>(element, "minWidth", "minHeight");
    BindSizes<&LayoutElement::PreferredSize, &LayoutElement::SetPreferredSize>(element, "preferredWidth",
                                                                               "preferredHeight");
    BindSizes<&LayoutElement::FlexibleSize, &LayoutElement::SetFlexibleSize>(element, "flexibleWidth",
                                                                             "flexibleHeight");
}

}  // namespace rivod::binding
