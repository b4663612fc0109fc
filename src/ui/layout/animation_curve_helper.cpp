/*
 * Stacks the active children in a column round a middle height, then shifts them sideways in every
 * update by a curve read at their nearness to that height. SetAnimationCurveData measures and
 * places the rows and records them. OnUpdate works from those records and leaves the heights
 * alone, so rows that are moved up or down keep bending.
 */
#include "ui/layout/animation_curve_helper.h"

#include "engine/canvas/rect_transform.h"
#include "engine/platform/screen.h"

namespace rivod {
namespace {

struct Measures {
    /// Of a column of more than kShortColumn items.
    int rowsAbove;
    float gap;
    float shiftLeft;
};

constexpr Measures kTablet{3, 0.15f, 1.5f};
constexpr Measures kPhone{4, 0.2f, 1.7f};
constexpr float kTabletAspect = 1.3333334f;
constexpr int kShortColumn = 6;
constexpr float kCanvasUnitsPerWorldUnit = 100;
constexpr float kDrop = 0.05f;
constexpr float kReach = 5;

const Measures& MeasuresOfScreen() {
    const engine::Vector2 screen = engine::Screen::Size();
    return screen.x / screen.y <= kTabletAspect ? kTablet : kPhone;
}

}  // namespace

RIVOD_COMPONENT(AnimationCurveHelper, "AnimationCurveHelper");

void AnimationCurveHelper::Describe(engine::Fields<AnimationCurveHelper>& fields) {
    fields.Add("positionCurve", &AnimationCurveHelper::positionCurve).Add("DebugMode", &AnimationCurveHelper::m_debug);
}

void AnimationCurveHelper::SetAnimationCurveData(engine::SceneObject& middle) {
    m_middleY = middle.GetTransform()->Position().y;
    m_items.clear();
    auto column = GetTransform()->Children();
    std::erase_if(column, [](auto child) { return !child->Object()->ActiveSelf(); });
    // With no active child the records stay empty, and front() below may only be called on a
    // column that has an element.
    if (column.empty()) return;

    const Measures& measures = MeasuresOfScreen();
    const int count = static_cast<int>(column.size());
    // A short column rises by about half its rows: 2 items give 1, 3 give 2 and 6 give 4. From 7
    // items on, the screen's fixed number is used.
    const int rowsAbove = count > kShortColumn ? measures.rowsAbove : count / 2 + (count > 2 ? 1 : 0);
    const float height = column.front()->GetComponent<engine::RectTransform>()->Size().y / kCanvasUnitsPerWorldUnit;
    float y = m_middleY + height * static_cast<float>(rowsAbove) - kDrop;
    for (const auto node : column) {
        const float x = node->Position().x;
        node->SetPosition({x, y, 0});
        m_items.push_back({node, x - measures.shiftLeft});
        y -= height + measures.gap;
    }
    if (m_debug) base::Log("{0}: {1} items round the height {2}", Name(), count, m_middleY);
}

void AnimationCurveHelper::OnUpdate() {
    for (const Item& item : m_items) {
        if (!item.node) continue;
        const float y = item.node->Position().y;
        // A row 2.5 units off has a nearness of 0.5, so the curve is read at 0.5 * 0.25 = 0.125.
        const float nearness = 1 - engine::Clamp01(std::abs(y - m_middleY) / kReach);
        item.node->SetPosition({item.restX + positionCurve.Evaluate(0.5f * nearness * nearness), y, 0});
    }
}

}  // namespace rivod
