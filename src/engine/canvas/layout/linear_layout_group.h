#pragma once

#include "engine/canvas/layout/layout_group.h"
#include "engine/core/finite.h"

namespace rivod::engine {

/// Lines the children up along one axis. Each gets its minimum size first, then all grow alike towards their preferred
/// sizes, and what is left goes to the flexible ones by their shares.
class LinearLayoutGroup : public LayoutGroup {
public:
    static void Describe(Fields<LinearLayoutGroup>& fields);

    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) {
        if (AcceptsFinite(Name(), "spacing", spacing)) Change(m_spacing, spacing);
    }
    /// When off, which is the default, the children keep their own sizes along that axis.
    bool ControlsChildSize(Axis axis) const { return axis == Axis::Horizontal ? m_controlWidth : m_controlHeight; }
    void SetControlChildSize(Axis axis, bool control);
    /// When on, every child counts as flexible along that axis.
    bool ExpandsChildren(Axis axis) const { return axis == Axis::Horizontal ? m_expandWidth : m_expandHeight; }
    void SetExpandChildren(Axis axis, bool expand);

    void ApplyLayout(Axis axis) override;

protected:
    explicit LinearLayoutGroup(Axis mainAxis) : m_mainAxis(mainAxis) {}

private:
    Sizes Measure(Axis axis) const override;
    Sizes SizesOf(const RectTransform& item, Axis axis) const;
    void PlaceAlong();
    void PlaceAcross(Axis axis);
    void PlaceInCell(RectTransform& item, Axis axis, float offset, float cellSize) const;

    Axis m_mainAxis;
    float m_spacing = 0;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
    bool m_expandWidth = false;
    bool m_expandHeight = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

}  // namespace rivod::engine
