#pragma once

#include "engine/canvas/layout/layout_group.h"
#include "engine/core/finite.h"

namespace rivod::engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
constexpr auto EnumNames(GridCorner) {
    using enum GridCorner;
    return Names<GridCorner>(
        {{"UpperLeft", UpperLeft}, {"UpperRight", UpperRight}, {"LowerLeft", LowerLeft}, {"LowerRight", LowerRight}});
}

/// Flexible makes the lines as long as the rectangle allows.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
constexpr auto EnumNames(GridConstraint) {
    using enum GridConstraint;
    return Names<GridConstraint>(
        {{"Flexible", Flexible}, {"FixedColumnCount", FixedColumnCount}, {"FixedRowCount", FixedRowCount}});
}

/// Puts the children into cells of one size, filling line after line along the start axis.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(Fields<GridLayoutGroup>& fields);

    Vector2 CellSize() const { return m_cellSize; }
    Vector2 Spacing() const { return m_spacing; }
    GridCorner StartCorner() const { return m_startCorner; }
    Axis StartAxis() const { return m_startAxis; }
    GridConstraint Constraint() const { return m_constraint; }
    /// At least 1.
    int ConstraintCount() const { return std::max(1, m_constraintCount); }
    void SetCellSize(Vector2 size) {
        if (AcceptsFinite(Name(), "cell size", size)) Change(m_cellSize, size);
    }
    void SetSpacing(Vector2 spacing) {
        if (AcceptsFinite(Name(), "spacing", spacing)) Change(m_spacing, spacing);
    }
    void SetStartCorner(GridCorner corner) { Change(m_startCorner, corner); }
    void SetStartAxis(Axis axis) { Change(m_startAxis, axis); }
    void SetConstraint(GridConstraint constraint) { Change(m_constraint, constraint); }
    void SetConstraintCount(int count) { Change(m_constraintCount, count); }

    void ApplyLayout(Axis axis) override;

private:
    Sizes Measure(Axis axis) const override;
    /// How many columns (horizontal) or rows (vertical) hold items.
    int CellsAlong(Axis axis) const;
    /// The axis whose number of cells is given, by the constraint or by the room; the other one grows.
    Axis LimitedAxis() const;
    float Span(Axis axis, int cells) const;

    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing;
    GridCorner m_startCorner = GridCorner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace rivod::engine
