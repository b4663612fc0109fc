/*
 * Divides the rectangle's size by the columns and rows once, at the start, and gives the result to
 * the grid as its cell size.
 */
#include "ui/layout/auto_layout_grid_view.h"

#include "engine/canvas/layout/grid_layout_group.h"

namespace rivod {

RIVOD_COMPONENT(AutoLayoutGridView, "AutoLayoutGridView");

void AutoLayoutGridView::Describe(engine::Fields<AutoLayoutGridView>& fields) {
    fields.Add("col", &AutoLayoutGridView::m_columns).Add("row", &AutoLayoutGridView::m_rows);
}

void AutoLayoutGridView::OnStart() {
    // A count of 0 would divide by zero below.
    if (m_columns < 1 || m_rows < 1) return base::LogError("{0} needs at least one column and one row", Name());
    const auto grid = GetComponent<engine::GridLayoutGroup>();
    const engine::Vector2 size = grid->GetRectTransform()->Size();
    grid->SetCellSize({size.x / static_cast<float>(m_columns), size.y / static_cast<float>(m_rows)});
}

}  // namespace rivod
