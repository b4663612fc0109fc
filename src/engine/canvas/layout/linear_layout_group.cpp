/*
 * Places children in a row or a column. Measuring adds their sizes up along the main axis and
 * takes the largest across it, and applying shares out the rectangle by the same per-item sizes.
 * Placing along the main axis also reads the totals stored by the last measuring, so an axis has
 * to be measured before it is applied.
 */
#include "engine/canvas/layout/linear_layout_group.h"

#include <algorithm>

namespace rivod::engine {

RIVOD_COMPONENT(HorizontalLayoutGroup, "HostEngine.UI.HorizontalLayoutGroup");
RIVOD_COMPONENT(VerticalLayoutGroup, "HostEngine.UI.VerticalLayoutGroup");

void LinearLayoutGroup::Describe(Fields<LinearLayoutGroup>& fields) {
    fields.Include<LayoutGroup>()
        .Add("spacing", &LinearLayoutGroup::m_spacing)
        .Add("childControlWidth", &LinearLayoutGroup::m_controlWidth)
        .Add("childControlHeight", &LinearLayoutGroup::m_controlHeight)
        .Add("childForceExpandWidth", &LinearLayoutGroup::m_expandWidth)
        .Add("childForceExpandHeight", &LinearLayoutGroup::m_expandHeight);
}

void LinearLayoutGroup::SetControlChildSize(Axis axis, bool control) {
    Change(axis == Axis::Horizontal ? m_controlWidth : m_controlHeight, control);
}

void LinearLayoutGroup::SetExpandChildren(Axis axis, bool expand) {
    Change(axis == Axis::Horizontal ? m_expandWidth : m_expandHeight, expand);
}

LayoutGroup::Sizes LinearLayoutGroup::SizesOf(const RectTransform& item, Axis axis) const {
    const float own = Along(item.Size(), axis);
    Sizes sizes = ControlsChildSize(axis) ? Sizes{LayoutMinSize(item, axis), LayoutPreferredSize(item, axis),
                                                  LayoutFlexibleSize(item, axis)}
                                          : Sizes{own, own, 0};
    // Only a share below 1 is raised, so a child that asks for 3 still gets three times as much as
    // one that asks for nothing.
    if (ExpandsChildren(axis)) sizes.flexible = std::max(sizes.flexible, 1.f);
    return sizes;
}

LayoutGroup::Sizes LinearLayoutGroup::Measure(Axis axis) const {
    const bool along = axis == m_mainAxis;
    const auto combine = [along](float a, float b) { return along ? a + b : std::max(a, b); };
    Sizes total;
    for (const Handle<RectTransform> item : Items()) {
        const Sizes sizes = SizesOf(*item, axis);
        total = {combine(total.min, sizes.min), combine(total.preferred, sizes.preferred),
                 combine(total.flexible, sizes.flexible)};
    }
    // The count is unsigned, so without the check for an empty list the subtraction would wrap
    // around to a huge number.
    const float gaps = along && !Items().empty() ? m_spacing * static_cast<float>(Items().size() - 1) : 0;
    const float fixed = gaps + GetPadding().Total(axis);
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

void LinearLayoutGroup::ApplyLayout(Axis axis) {
    if (axis == m_mainAxis) {
        PlaceAlong();
    } else {
        PlaceAcross(axis);
    }
}

void LinearLayoutGroup::PlaceAlong() {
    const Axis axis = m_mainAxis;
    const Sizes total = Measured(axis);
    // The padding stays in, because the measured totals include it too.
    const float room = Along(GetRectTransform()->Size(), axis);
    // With a total minimum of 100, a total preferred size of 200 and room for 150, growth is 0.5
    // and each item ends halfway between its own two sizes.
    const float growth = InverseLerp(total.min, total.preferred, room);
    const float surplus = std::max(0.f, room - total.preferred);
    // A surplus of 90 over shares of 1 and 2 makes 30 per share, so the items gain 30 and 60.
    const float perShare = total.flexible > 0 ? surplus / total.flexible : 0;

    // Flexible items use up the whole surplus, which leaves nothing to align.
    float offset = GetPadding().Before(axis) + (total.flexible > 0 ? 0 : surplus * Alignment(axis));
    for (const Handle<RectTransform> item : Items()) {
        const Sizes sizes = SizesOf(*item, axis);
        const float cell = Lerp(sizes.min, sizes.preferred, growth) + sizes.flexible * perShare;
        PlaceInCell(*item, axis, offset, cell);
        offset += cell + m_spacing;
    }
}

void LinearLayoutGroup::PlaceAcross(Axis axis) {
    for (const Handle<RectTransform> item : Items()) {
        const Sizes sizes = SizesOf(*item, axis);
        // With a minimum of 50 and a preferred size of 80, an inner size of 200 gives a cell of
        // 80, or of 200 if the item is flexible. The minimum holds even where the room is smaller.
        const float cell = Clamp(InnerSize(axis), sizes.min, sizes.flexible > 0 ? kInfinity : sizes.preferred);
        PlaceInCell(*item, axis, StartOf(axis, cell), cell);
    }
}

void LinearLayoutGroup::PlaceInCell(RectTransform& item, Axis axis, float offset, float cellSize) const {
    // An item that keeps its own size is aligned inside its cell instead: 40 units centred in a
    // cell of 100 move in by 30.
    const float size = ControlsChildSize(axis) ? cellSize : Along(item.Size(), axis);
    Place(item, axis, offset + (cellSize - size) * Alignment(axis), size);
}

}  // namespace rivod::engine
