/*
 * Holds what a graphic looks like and reports each change by the cheapest route that covers it.
 * Colour, content and size queue a Rebuild, which fills the mesh through OnPopulateMesh and then
 * passes it through the mesh effects. Material, masking and clipping go to CanvasBatcher as a
 * change of the tree, while tint and movement only have it update the vertices. Requests for a
 * mesh or layout are dropped while the graphic is inactive, and OnEnable makes up for them by
 * marking everything dirty.
 */
#include "engine/canvas/graphics/graphic.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_batcher.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/enabled_components.h"
#include "engine/canvas/graphics/masks.h"
#include "engine/canvas/graphics/mesh_effects.h"
#include "engine/canvas/layout_pass.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/core/finite.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/material.h"

namespace rivod::engine {

RIVOD_COMPONENT(Graphic, "HostEngine.UI.Graphic");

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Add("color", &Graphic::m_color)
        .Add("material", &Graphic::m_material)
        .Add("raycastTarget", &Graphic::m_raycastTarget)
        .Add("maskable", &Graphic::m_maskable);
}

Graphic::Graphic() {
    WatchTransform();
}

void Graphic::SetColor(Color color) {
    if (!AcceptsFinite(Name(), "colour", color)) return;
    if (!std::exchange(m_color, color).Equals(color)) SetVerticesDirty();
}

void Graphic::SetTint(Color tint) {
    if (!AcceptsFinite(Name(), "tint", tint)) return;
    // A fade left running would overwrite this tint in the next frame.
    if (std::exchange(m_fadingTo, std::nullopt)) StopRoutine(m_fade);
    ApplyTint(tint);
}

// Kept apart from SetTint because FadeTint calls it for each step, and SetTint would stop that
// very fade.
void Graphic::ApplyTint(Color tint) {
    if (!std::exchange(m_tint, tint).Equals(tint)) CanvasBatcher::VerticesChanged(*this);
}

void Graphic::CrossFadeTint(Color tint, float duration) {
    // Written as a negation so that a NaN duration also counts as none. A tint that is already
    // reached still goes through SetTint, which stops a fade heading elsewhere.
    if (!(duration > 0) || !IsActiveAndEnabled() || tint == m_tint) return SetTint(tint);
    // `m_fadingTo` has a value just as long as `m_fade` is running, so the old value tells whether
    // there is a routine to stop.
    if (std::exchange(m_fadingTo, tint)) StopRoutine(m_fade);
    m_fade = StartRoutine(FadeTint(tint, duration));
}

Routine Graphic::FadeTint(Color target, float duration) {
    const Color start = m_tint;
    for (float passed = 0; passed < duration;) {
        co_await NextFrame{};
        passed += Time::UnscaledDelta();
        // The last step sets the target itself, not a blend. A fade of 0.1 seconds at 0.04 a frame
        // goes to shares 0.4 and 0.8, then to the exact target.
        ApplyTint(passed < duration ? Color::Lerp(start, target, passed / duration) : target);
    }
    m_fadingTo.reset();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    // The argument is copied into the field, not moved, since the comparison still needs it.
    if (std::exchange(m_material, material) != material) SetMaterialDirty();
}

void Graphic::SetMaskable(bool maskable) {
    if (std::exchange(m_maskable, maskable) != maskable) SetMaterialDirty();
}

void Graphic::EnableRectClipping(const Rect& canvasRect) {
    if (std::exchange(m_ownClip, canvasRect) != canvasRect) SetMaterialDirty();
}

void Graphic::DisableRectClipping() {
    if (std::exchange(m_ownClip, std::nullopt)) SetMaterialDirty();
}

Handle<Canvas> Graphic::GetCanvas() const {
    return Canvas::Of(*Object());
}

bool Graphic::HitTest(Vector2 screenPoint, Handle<Camera> camera) const {
    if (!m_raycastTarget || !IsActiveAndEnabled()) return false;
    if (!RectContainsScreenPoint(*GetRectTransform(), screenPoint, camera)) return false;
    if (!CanvasGroup::AllowsHits(*Object())) return false;

    bool accepted = true;
    // Goes upwards until a filter refuses or a canvas with its own sorting is reached. Filters on
    // that canvas's object are still asked, those above it are not.
    for (const SceneObject* object = Object().Get(); object && accepted; object = object->ParentView()) {
        ForEachEnabled<RaycastFilter>(*object, [&](const RaycastFilter& filter) {
            // An unmaskable graphic is drawn outside its masks and so can be hit there, but other
            // kinds of filter still apply to it.
            const bool isMask = dynamic_cast<const Mask*>(&filter) || dynamic_cast<const RectMask2D*>(&filter);
            if (m_maskable || !isMask) accepted = accepted && filter.IsRaycastLocationValid(screenPoint, camera);
        });
        const Canvas* canvas = FindEnabled<Canvas>(*object);
        if (canvas && canvas->OverridesSorting()) break;
    }
    return accepted;
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetMaterialDirty();
    SetVerticesDirty();
}

void Graphic::SetLayoutDirty() {
    if (IsActiveAndEnabled()) MarkLayoutDirty(GetRectTransform());
}

void Graphic::SetVerticesDirty() {
    if (!IsActiveAndEnabled()) return;
    Service<CanvasUpdater>().Queue(*this, RebuildStage::Graphics);
    verticesDirtied();
}

void Graphic::SetMaterialDirty() {
    CanvasBatcher::TreeChangedFor(*this);
}

// Takes the point to the screen, rounds it there and brings it back, so (10.3, 20.6) lands on
// pixel (10, 21).
Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
    const Handle<Canvas> canvas = GetCanvas();
    if (!canvas || !canvas->IsPixelPerfect()) return point;
    const Handle<Camera> camera = canvas->EventCamera();
    const RectTransform& rect = *GetRectTransform();
    const Vector2 pixel = WorldPointToScreenPoint(rect.TransformPoint(point.XYZ()), camera);
    const Vector2 whole(std::round(pixel.x), std::round(pixel.y));
    constexpr float kOnTheGrid = 0.01f;
    // A point already on the grid is returned as it came, which spares it the rounding errors of
    // the way back.
    if (Vector2::Distance(pixel, whole) < kOnTheGrid) return point;
    return ScreenPointToLocalPoint(rect, whole, camera).value_or(point);
}

Rect Graphic::PixelAdjustedRect() const {
    const Rect rect = GetRectTransform()->LocalRect();
    const Handle<Canvas> canvas = GetCanvas();
    if (!canvas || !canvas->IsPixelPerfect()) return rect;
    // The corners are rounded separately, so the size can change too: edges at 10.4 and 20.6 go to
    // 10 and 21, making 11 pixels of 10.2.
    return Rect::MinMax(PixelAdjustPoint(rect.Min()), PixelAdjustPoint(rect.Max()));
}

void Graphic::SetFixedSize(Vector2 size) {
    const Handle<RectTransform> rect = GetRectTransform();
    // With both anchors at one point the parent's size drops out, and the size delta is the whole
    // size.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
}

void Graphic::OnPopulateMesh(VertexBuffer& mesh) {
    mesh.AddRect(PixelAdjustedRect(), m_color);
}

void Graphic::Rebuild(RebuildStage stage) {
    // The request that OnTransformChanged queued ends here: it becomes an ordinary mesh rebuild,
    // and the listeners are told now.
    if (stage == RebuildStage::BeforeLayout) SetVerticesDirty();
    if (stage != RebuildStage::Graphics) return;
    const Handle<Canvas> canvas = GetCanvas();
    // Remembered for OnTransformChanged, which needs a new mesh after a move only if the last one
    // was fitted to the pixels.
    m_pixelAdjusted = canvas && canvas->IsPixelPerfect();
    // Comes before the early return, so that the batcher also learns of a mesh that has become
    // empty.
    CanvasBatcher::VerticesChanged(*this);
    m_mesh.Clear();
    const Vector2 size = GetRectTransform()->Size();
    if (size.x < 0 || size.y < 0) return;
    OnPopulateMesh(m_mesh);
    if (IsActiveAndEnabled())
        ForEachEnabled<MeshEffect>(*Object(), [&](MeshEffect& effect) { effect.ModifyMesh(m_mesh); });
}

void Graphic::OnCreate() {
    GetRectTransform();
}

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    // A fade cut short jumps to its end, so the graphic doesn't come back half faded.
    if (m_fadingTo) SetTint(*m_fadingTo);
    CanvasBatcher::TreeChangedFor(*this);
    MarkLayoutDirty(GetTransform().As<RectTransform>());
}

void Graphic::OnParentChanged() {
    if (IsActiveAndEnabled()) SetAllDirty();
}

void Graphic::OnTransformChanged() {
    CanvasBatcher::VerticesChanged(*this);
    // Such a mesh depends on the pose, but listeners must not run from here.
    if (m_pixelAdjusted && IsActiveAndEnabled()) Service<CanvasUpdater>().Queue(*this, RebuildStage::BeforeLayout);
}

void Graphic::OnRectChanged() {
    if (IsActiveAndEnabled()) SetVerticesDirty();
}

void Graphic::OnCanvasChanged() {
    if (!IsActiveAndEnabled()) return;
    // Both can depend on the canvas: Image, for one, uses its reference pixels per unit for the
    // preferred size and for the width of sliced borders.
    SetLayoutDirty();
    SetVerticesDirty();
}

}  // namespace rivod::engine
