/*
 * Gathers and measures the children for the groups derived from it, and gives them the shared
 * arithmetic of padding, alignment and placing. Measuring an axis refreshes the item list and then
 * stores that axis's sizes, so it has to come before the sizes are read or the items placed.
 */
#include "engine/canvas/layout/layout_group.h"

#include "engine/canvas/layout/layout_element.h"
#include "engine/core/scene_object.h"

namespace rivod::engine {

RIVOD_COMPONENT(LayoutGroup, "HostEngine.UI.LayoutGroup");

void Padding::Describe(Fields<Padding>& fields) {
    fields.Add("left", &Padding::left)
        .Add("right", &Padding::right)
        .Add("top", &Padding::top)
        .Add("bottom", &Padding::bottom);
}

void LayoutGroup::Describe(Fields<LayoutGroup>& fields) {
    fields.Add("padding", &LayoutGroup::m_padding).Add("childAlignment", &LayoutGroup::m_childAlignment);
}

void LayoutGroup::MeasureLayout(Axis axis) {
    CollectItems();
    m_measured[static_cast<std::size_t>(axis)] = Measure(axis);
}

void LayoutGroup::CollectItems() {
    m_items.clear();
    for (const SceneObject* child : Object()->ChildView()) {
        const Handle<RectTransform> rect = child->GetTransform().As<RectTransform>();
        if (!rect || !child->ActiveInHierarchy()) continue;
        const Handle<LayoutElement> element = child->GetComponent<LayoutElement>();
        // A disabled element has no say, so its ignore flag then doesn't take the child out.
        if (!element || !element->IsEnabled() || !element->IgnoresLayout()) m_items.push_back(rect);
    }
}

void LayoutGroup::OnRectChanged() {
    if (IsActiveAndEnabled()) MarkDirty();
}

void LayoutGroup::OnChildrenChanged() {
    if (IsActiveAndEnabled()) MarkDirty();
}

float LayoutGroup::InnerSize(Axis axis) const {
    return Along(GetRectTransform()->Size(), axis) - m_padding.Total(axis);
}

float LayoutGroup::Alignment(Axis axis) const {
    const int anchor = static_cast<int>(m_childAlignment);
    // The anchors are numbered row by row in threes: number 5 gives 5 % 3 = 2, so 1 horizontally,
    // and 5 / 3 = 1, so 0.5 vertically.
    return static_cast<float>(axis == Axis::Horizontal ? anchor % 3 : anchor / 3) / 2;
}

float LayoutGroup::StartOf(Axis axis, float blockSize) const {
    // A centred block of 60 in an inner size of 100 starts 20 past the padding.
    return m_padding.Before(axis) + (InnerSize(axis) - blockSize) * Alignment(axis);
}

void LayoutGroup::Place(RectTransform& item, Axis axis, float offset, float size) {
    item.SetInsetFromEdge(axis == Axis::Horizontal ? Edge::Left : Edge::Top, offset, size);
}

}  // namespace rivod::engine
