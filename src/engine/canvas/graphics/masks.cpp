/*
 * Two components that limit where the graphics below them show and take hits. Nothing is clipped
 * here: switching either on or off, or changing a setting that affects drawing, reports the object
 * to CanvasBatcher as a changed tree. Hit tests check the screen point against the component's own
 * rectangle.
 */
#include "engine/canvas/graphics/masks.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_batcher.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/core/scene_object.h"

namespace rivod::engine {

RIVOD_COMPONENT(Mask, "HostEngine.UI.Mask");
RIVOD_COMPONENT(RectMask2D, "HostEngine.UI.RectMask2D");

void Mask::Describe(Fields<Mask>& fields) {
    fields.Add("showMaskGraphic", &Mask::m_showMaskGraphic);
}

void Mask::SetShowMaskGraphic(bool show) {
    if (std::exchange(m_showMaskGraphic, show) != show) CanvasBatcher::TreeChangedAt(*Object());
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, Handle<Camera> camera) const {
    return RectContainsScreenPoint(*GetRectTransform(), screenPoint, camera);
}

void Mask::OnEnable() {
    CanvasBatcher::TreeChangedAt(*Object());
}

void Mask::OnDisable() {
    CanvasBatcher::TreeChangedAt(*Object());
}

Rect RectMask2D::CanvasRect() const {
    const Handle<Canvas> canvas = Canvas::Of(*Object());
    if (!canvas) return {};
    const RectTransform& rect = *GetRectTransform();
    const Matrix4 toRoot = canvas->Root()->GetTransform()->WorldToLocal() * rect.LocalToWorld();
    // Transforming the bounds encloses all four corners, so a turned rectangle yields its upright
    // box: 100 by 100 turned by 45 degrees gives about 141 by 141.
    const Bounds bounds = Bounds(rect.LocalRect().Center().XYZ(), rect.Size().XYZ()).Transformed(toRoot);
    return {bounds.Min().XY(), bounds.Size().XY()};
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, Handle<Camera> camera) const {
    return RectContainsScreenPoint(*GetRectTransform(), screenPoint, camera);
}

void RectMask2D::OnCreate() {
    GetRectTransform();
    WatchTransform();
}

void RectMask2D::OnEnable() {
    CanvasBatcher::TreeChangedAt(*Object());
}

void RectMask2D::OnDisable() {
    CanvasBatcher::TreeChangedAt(*Object());
}

void RectMask2D::OnTransformChanged() {
    // Moves while it is off go unreported, which loses nothing, as OnEnable reports the tree
    // again.
    if (IsActiveAndEnabled()) CanvasBatcher::TreeChangedAt(*Object());
}

void RectMask2D::OnRectChanged() {
    OnTransformChanged();
}

}  // namespace rivod::engine
