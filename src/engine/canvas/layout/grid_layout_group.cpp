/*
 * Arranges items of one fixed size in columns and rows. One axis has a limited number of cells,
 * set by the constraint or by the room in the rectangle, and the other grows until the items fit.
 * Measuring turns these counts into sizes, and applying turns an item's index into a column and a
 * row. Both use the item list gathered by the last measuring.
 */
#include "engine/canvas/layout/grid_layout_group.h"

namespace rivod::engine {
namespace {

/// Keeps rounding from pushing out a cell that fits exactly.
constexpr float kFitTolerance = 0.001f;

int DivideRoundingUp(int count, int by) {
    // `by` must be positive. 7 items in lines of 3 give (7 + 2) / 3 = 3 lines.
    return (count + by - 1) / by;
}

}  // namespace

RIVOD_COMPONENT(GridLayoutGroup, "HostEngine.UI.GridLayoutGroup");

void GridLayoutGroup::Describe(Fields<GridLayoutGroup>& fields) {
    fields.Include<LayoutGroup>()
        .Add("cellSize", &GridLayoutGroup::m_cellSize)
        .Add("spacing", &GridLayoutGroup::m_spacing)
        .Add("startCorner", &GridLayoutGroup::m_startCorner)
        .Add("startAxis", &GridLayoutGroup::m_startAxis)
        .Add("constraint", &GridLayoutGroup::m_constraint)
        .Add("constraintCount", &GridLayoutGroup::m_constraintCount);
}

Axis GridLayoutGroup::LimitedAxis() const {
    if (m_constraint == GridConstraint::Flexible) return m_startAxis;
    return m_constraint == GridConstraint::FixedColumnCount ? Axis::Horizontal : Axis::Vertical;
}

int GridLayoutGroup::CellsAlong(Axis axis) const {
    const int items = static_cast<int>(Items().size());
    if (items == 0) return 0;

    const Axis limited = LimitedAxis();
    int limit = ConstraintCount();
    if (m_constraint == GridConstraint::Flexible) {
        const float gap = Along(m_spacing, limited);
        const float pitch = Along(m_cellSize, limited) + gap;
        // N cells have only N - 1 gaps, so one gap is added to the room: 320 units with cells of
        // 100 and gaps of 10 give 330 / 110 = 3. Without a positive pitch there is nothing to
        // divide by, and the item count serves as the limit.
        limit = pitch > 0 ? FloorToInt((InnerSize(limited) + gap + kFitTolerance) / pitch) : items;
    }
    limit = Clamp(limit, 1, items);
    const int grown = DivideRoundingUp(items, limit);
    if (axis != limited) return grown;
    // Lines that run along the growing axis may need fewer of the allowed ones.
    return limited == m_startAxis ? limit : DivideRoundingUp(items, grown);
}

float GridLayoutGroup::Span(Axis axis, int cells) const {
    if (cells == 0) return 0;
    return static_cast<float>(cells) * (Along(m_cellSize, axis) + Along(m_spacing, axis)) - Along(m_spacing, axis);
}

LayoutGroup::Sizes GridLayoutGroup::Measure(Axis axis) const {
    int least = CellsAlong(axis);
    int preferred = least;
    // The room isn't consulted here: a flexible grid can do with one cell per line and prefers a
    // square, so 10 items ask for 4 cells.
    if (axis == LimitedAxis() && m_constraint == GridConstraint::Flexible) {
        least = 1;
        preferred = CeilToInt(std::sqrt(static_cast<float>(Items().size())));
    }
    const float padding = GetPadding().Total(axis);
    return {padding + Span(axis, least), padding + Span(axis, preferred), -1};
}

void GridLayoutGroup::ApplyLayout(Axis axis) {
    // The columns may depend on the final height, so the vertical pass places both ways.
    const int lineLength = CellsAlong(m_startAxis);
    for (const Axis placed : kAxes) {
        const int cells = CellsAlong(placed);
        const float size = Along(m_cellSize, placed);
        const float start = StartOf(placed, Span(placed, cells));
        const int corner = static_cast<int>(m_startCorner);
        // The enum's order encodes both directions: LowerLeft is 2, so 2 % 2 = 0 keeps the columns
        // and 2 / 2 = 1 reverses the rows.
        const bool reversed = (placed == Axis::Horizontal ? corner % 2 : corner / 2) == 1;

        for (int index = 0; const Handle<RectTransform> item : Items()) {
            int cell = placed == m_startAxis ? index % lineLength : index / lineLength;
            if (reversed) cell = cells - 1 - cell;
            Place(*item, placed, start + static_cast<float>(cell) * (size + Along(m_spacing, placed)), size);
            ++index;
        }
        if (placed == axis) break;
    }
}

}  // namespace rivod::engine
