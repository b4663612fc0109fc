/*
 * Places a panel beside a reference object so that it stays on the screen. Both are measured in
 * the space of the canvas scaler's transform, then the placements are tried in turn and the first
 * that fits is used. The screen's area is worked out on the first call and kept while that root
 * exists.
 */
#include "ui/adaptation/ui_screen_adapter.h"

#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/platform/screen.h"

namespace rivod {
namespace {

using engine::Axis;
using engine::Vector2;

// Points of a box, in half sizes from its centre.
constexpr Vector2 kTopLeft{-1, 1}, kTop{0, 1}, kTopRight{1, 1};
constexpr Vector2 kLeft{-1, 0}, kRight{1, 0};
constexpr Vector2 kBottomLeft{-1, -1}, kBottom{0, -1}, kBottomRight{1, -1};

/// A point of the reference, and the points of the panel to try on it.
struct AnchorData {
    Vector2 onReference;
    std::array<Vector2, 3> onPanel;
    /// Along this axis the panel must fit without being shifted.
    Axis mustFit;
};

// The order is the priority. The first try puts the panel's top left corner on the reference's top
// right, so it lies to the right with the tops level.
constexpr AnchorData kPlacements[] = {
    {kTopRight, {kTopLeft, kLeft, kBottomLeft}, Axis::Horizontal},
    {kRight, {kTopLeft, kLeft, kBottomLeft}, Axis::Horizontal},
    {kBottomRight, {kTopLeft, kLeft, kBottomLeft}, Axis::Horizontal},
    {kTopLeft, {kTopRight, kRight, kBottomRight}, Axis::Horizontal},
    {kLeft, {kTopRight, kRight, kBottomRight}, Axis::Horizontal},
    {kBottomLeft, {kTopRight, kRight, kBottomRight}, Axis::Horizontal},
    {kTop, {kBottom, kBottomLeft, kBottomRight}, Axis::Vertical},
    {kBottom, {kTop, kTopLeft, kTopRight}, Axis::Vertical},
};

/// The shift that brings a box into an area round the origin.
Vector2 GetOverScreenSize(const engine::Rect& area, Vector2 centre, Vector2 extents) {
    Vector2 shift;
    for (const Axis axis : engine::kAxes) {
        const float below = Along(area.Min() - (centre - extents), axis);
        const float beyond = Along(centre + extents - area.Size() / 2, axis);
        // In an area from -400 to 400, a box centred on 350 with extent 100 reaches 450 and gets
        // -50. If it sticks out at both ends, the lower edge is the one brought in.
        Along(shift, axis) = below > 0 ? below : -std::max(beyond, 0.0f);
    }
    return shift;
}

}  // namespace

RIVOD_COMPONENT(UIScreenAdapter, "UIScreenAdapter");

void UIScreenAdapter::MeasureScreen() {
    if (m_root) return;
    const auto scaler = GetComponentInParent<engine::CanvasScaler>(true);
    if (!scaler) return;
    m_root = scaler->GetTransform();
    const Vector2 screen = engine::Screen::Size();
    // Only a match of exactly 1 scales by height; any blend counts as width. A reference height of
    // 1080 on 2160 pixels gives 0.5 units per pixel.
    const Axis matched = scaler->MatchWidthOrHeight() == 1 ? Axis::Vertical : Axis::Horizontal;
    const float unitsPerPixel = Along(scaler->ReferenceResolution(), matched) / Along(screen, matched);
    const Vector2 half{std::floor(screen.x / 2), std::floor(screen.y / 2)};
    m_area = {-half * unitsPerPixel, screen * unitsPerPixel};
}

void UIScreenAdapter::AdaptScreen(engine::SceneObject& reference) {
    MeasureScreen();
    if (!m_root) return base::LogError("root is null");
    const engine::Bounds target = engine::RelativeRectBounds(*m_root, *reference.GetTransform());
    const Vector2 extents = engine::RelativeRectBounds(*m_root, *GetTransform()).extents.XY();
    for (const AnchorData& placement : kPlacements) {
        const Vector2 anchor = target.center.XY() + Vector2::Scale(target.extents.XY(), placement.onReference);
        for (const Vector2 point : placement.onPanel) {
            // Solves for the centre that puts `point` on the anchor: with the anchor at 100,
            // extent 50 and a left point of -1, it is 150.
            const Vector2 centre = anchor - Vector2::Scale(extents, point);
            const Vector2 shift = GetOverScreenSize(m_area, centre, extents);
            // A shift along this axis could push the panel over the reference, so the next point
            // is tried; the other axis may slide. When nothing fits, the panel stays where it was.
            if (Along(shift, placement.mustFit) != 0) continue;
            return GetComponent<engine::RectTransform>()->SetAnchoredPosition(centre + shift);
        }
    }
}

}  // namespace rivod
