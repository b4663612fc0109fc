/*
 * Draws a rectangle with a hole that tracks a target, and can let touches through there. SetTarget
 * and each late update work out the hole, and a change marks the graphic dirty so that its mesh is
 * built anew. Touches are tested against the target's rectangle itself, not against the stored
 * hole.
 */
#include "ui/controls/hollow_out_mask.h"

#include "engine/canvas/rect_geometry.h"
#include "engine/core/scene_object.h"

namespace rivod {
namespace {

constexpr int kCorners = 4;

/// Clockwise from the upper left.
void AddCorners(engine::VertexBuffer& mesh, const engine::Rect& rect, engine::Color32 color) {
    using engine::Vector2;
    for (const Vector2 at :
         {Vector2(rect.XMin(), rect.YMax()), rect.Max(), Vector2(rect.XMax(), rect.YMin()), rect.Min()}) {
        mesh.AddVertex({.position = at.XYZ(), .color = color});
    }
}

}  // namespace

RIVOD_COMPONENT(HollowOutMask, "HostEngine.UI.HollowOutMask");
RIVOD_COMPONENT(NoDrawBlock, "NoDrawBlock");

void HollowOutMask::Describe(engine::Fields<HollowOutMask>& fields) {
    fields.Include<Graphic>()
        .Add("IsHollowEvent", &HollowOutMask::IsHollowEvent)
        .Add("m_Target", &HollowOutMask::m_target);
}

void HollowOutMask::SetTarget(engine::Handle<engine::RectTransform> target) {
    m_target = target;
    RefreshHole();
}

void HollowOutMask::OnLateUpdate() {
    if (m_target) RefreshHole();
}

void HollowOutMask::RefreshHole() {
    engine::Rect hole;
    if (m_target && m_target->LocalScale() != engine::Vector3::Zero()) {
        // A target at (100, 50) of size 40 x 20 with a centred pivot has a local minimum of (-20,
        // -10), so its hole starts at (80, 40).
        hole = {m_target->LocalPosition().XY() + m_target->LocalRect().Min(), m_target->LocalRect().Size()};
    }
    // Stores the new hole and compares the old one, so a target at rest costs no rebuild.
    if (std::exchange(m_hole, hole) != hole) SetAllDirty();
}

bool HollowOutMask::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Handle<engine::Camera> camera) const {
    return !IsHollowEvent || !m_target || !engine::RectContainsScreenPoint(*m_target, screenPoint, camera);
}

void HollowOutMask::OnPopulateMesh(engine::VertexBuffer& mesh) {
    if (m_hole == engine::Rect()) return Graphic::OnPopulateMesh(mesh);
    AddCorners(mesh, GetRectTransform()->LocalRect(), GetColor());
    AddCorners(mesh, m_hole, GetColor());
    // Vertices 0 to 3 are the outer corners, 4 to 7 those of the hole. Each side of the frame is
    // two triangles: corner 0 gives (4, 0, 1) and (4, 1, 5), and corner 3 wraps around to (7, 3,
    // 0) and (7, 0, 4).
    for (int corner = 0; corner < kCorners; ++corner) {
        const int next = (corner + 1) % kCorners;
        mesh.AddTriangle(kCorners + corner, corner, next);
        mesh.AddTriangle(kCorners + corner, next, kCorners + next);
    }
}

}  // namespace rivod
