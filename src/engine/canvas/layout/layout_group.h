#pragma once

#include <array>
#include <vector>

#include "engine/canvas/layout/layout_component.h"
#include "engine/text/text_settings.h"

namespace rivod::engine {

/// Room left free inside a group's rectangle.
struct Padding {
    static void Describe(Fields<Padding>& fields);

    /// The left or the top.
    float Before(Axis axis) const { return axis == Axis::Horizontal ? left : top; }
    float Total(Axis axis) const { return axis == Axis::Horizontal ? left + right : top + bottom; }
    bool operator==(const Padding&) const = default;

    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

/// Places the active children of its object, which it anchors to its upper left corner.
class LayoutGroup : public LayoutComponent, public LayoutInput, public LayoutController {
public:
    static void Describe(Fields<LayoutGroup>& fields);

    const Padding& GetPadding() const { return m_padding; }
    void SetPadding(const Padding& padding) { Change(m_padding, padding); }
    /// Where the children lie when they don't fill the rectangle.
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { Change(m_childAlignment, alignment); }

    void MeasureLayout(Axis axis) final;
    float MinSize(Axis axis) const override { return Measured(axis).min; }
    float PreferredSize(Axis axis) const override { return Measured(axis).preferred; }
    float FlexibleSize(Axis axis) const override { return Measured(axis).flexible; }
    bool ControlsChildren() const override { return true; }
    void OnRectChanged() override;

protected:
    struct Sizes {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };

    const Sizes& Measured(Axis axis) const { return m_measured[static_cast<std::size_t>(axis)]; }
    /// The children that take part, as of the last measuring.
    const std::vector<Handle<RectTransform>>& Items() const { return m_items; }
    /// The rectangle's size inside the padding.
    float InnerSize(Axis axis) const;
    /// 0 at the left or top, 1 at the right or bottom.
    float Alignment(Axis axis) const;
    /// How far from the left or top edge a block of that size starts.
    float StartOf(Axis axis, float blockSize) const;
    /// `offset` counts from the left or top edge.
    static void Place(RectTransform& item, Axis axis, float offset, float size);

private:
    /// What the items need, padding included.
    virtual Sizes Measure(Axis axis) const = 0;

    void OnChildrenChanged() override;
    void CollectItems();

    Padding m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    std::array<Sizes, 2> m_measured;
    std::vector<Handle<RectTransform>> m_items;
};

}  // namespace rivod::engine
