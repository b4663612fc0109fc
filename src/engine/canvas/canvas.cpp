/*
 * Resolves what each canvas of a nest draws with, and keeps the topmost one fitted to the pixels
 * it covers. Getters climb the parents: Root() supplies mode, camera and scale, SortingCanvas()
 * supplies layer and order. Setters that affect layout or the tree store their value, refit and
 * then announce it. Fit measures the screen or camera, lets a scaler choose the scale, and then
 * drives the rectangle, which is computed from both. Drawing is left to the batcher, whose walk
 * also fills m_graphics.
 */
#include "engine/canvas/canvas.h"

#include "engine/canvas/canvas_batcher.h"
#include "engine/canvas/canvas_list.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/enabled_components.h"
#include "engine/core/finite.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"

namespace rivod::engine {
namespace {

// Both SetScaleFactor and Fit clamp to this range, so DriveRectangle can divide by the scale
// without meeting zero.
constexpr float kSmallestScale = 0.01f;
constexpr float kLargestScale = 100;

// World-space height of the view at that distance. A 60 degree field of view at distance 100 gives
// 2 * 100 * tan(30°), about 115.5; an orthographic view has the same height at any distance.
float ViewHeight(const Camera& camera, float distance) {
    if (camera.IsOrthographic()) return 2 * camera.OrthographicSize();
    return 2 * distance * std::tan(camera.FieldOfView() / 2 * kDegToRad);
}

}  // namespace

RIVOD_COMPONENT(Canvas, "HostEngine.Canvas");

void Canvas::Describe(Fields<Canvas>& fields) {
    fields.Add("renderMode", &Canvas::m_renderMode)
        .Add("worldCamera", &Canvas::m_worldCamera)
        .Add("planeDistance", &Canvas::m_planeDistance)
        .Add("pixelPerfect", &Canvas::m_pixelPerfect)
        .Add("overrideSorting", &Canvas::m_overrideSorting)
        .Add("sortingLayer", &Canvas::m_sortingLayer)
        .Add("sortingOrder", &Canvas::m_sortingOrder);
}

// Defined here, like the destructor, because the unique_ptr needs the complete CanvasBatcher type,
// which the header only declares.
Canvas::Canvas() : m_batcher(std::make_unique<CanvasBatcher>(*this)) {}
Canvas::~Canvas() = default;

Handle<Canvas> Canvas::Of(const SceneObject& object) {
    return object.GetComponentInParent<Canvas>(true);
}

// The search starts at the parent object, since starting at its own would find this canvas again.
Handle<Canvas> Canvas::ParentCanvas() const {
    const SceneObject* parent = Object()->ParentView();
    return parent ? Of(*parent) : nullptr;
}

bool Canvas::IsRoot() const {
    return !ParentCanvas();
}

// Ends at the canvas without a parent, which returns itself. The result is therefore not empty,
// and the getters below dereference it unchecked.
Handle<Canvas> Canvas::Root() const {
    const Handle<Canvas> parent = ParentCanvas();
    return parent ? parent->Root() : Handle<Canvas>::FromId(Id());
}

// An override stops the climb. With root A, an overriding B below it and a plain C below B, C
// sorts with B although its root is A.
Handle<Canvas> Canvas::SortingCanvas() const {
    const Handle<Canvas> parent = m_overrideSorting ? nullptr : ParentCanvas();
    return parent ? parent->SortingCanvas() : Handle<Canvas>::FromId(Id());
}

bool Canvas::IsShown() const {
    const Handle<Canvas> parent = ParentCanvas();
    return IsActiveAndEnabled() && (!parent || parent->IsShown());
}

RenderMode Canvas::GetRenderMode() const {
    return Root()->m_renderMode;
}

Handle<Camera> Canvas::WorldCamera() const {
    return Root()->m_worldCamera;
}

float Canvas::PlaneDistance() const {
    return Root()->m_planeDistance;
}

float Canvas::ScaleFactor() const {
    return Root()->m_scaleFactor;
}

float Canvas::ReferencePixelsPerUnit() const {
    return Root()->m_referencePixelsPerUnit;
}

bool Canvas::IsPixelPerfect() const {
    const Canvas& root = *Root();
    return root.m_pixelPerfect && root.m_renderMode != RenderMode::WorldSpace;
}

// Fit comes before Announce so that listeners find the new scale and rectangle. On a nested or
// disabled canvas Fit returns at once, but the change is still announced. Where a scaler is
// enabled, Fit replaces a scale factor set by hand.
template <class Value>
void Canvas::Change(Value& field, Value value) {
    if (field == value) return;
    field = value;
    Fit();
    Announce();
}

void Canvas::SetRenderMode(RenderMode mode) {
    Change(m_renderMode, mode);
}

void Canvas::SetWorldCamera(Handle<Camera> camera) {
    Change(m_worldCamera, camera);
}

void Canvas::SetPlaneDistance(float distance) {
    if (AcceptsFinite(Name(), "plane distance", distance)) Change(m_planeDistance, distance);
}

void Canvas::SetScaleFactor(float factor) {
    if (AcceptsFinite(Name(), "scale factor", factor))
        Change(m_scaleFactor, Clamp(factor, kSmallestScale, kLargestScale));
}

void Canvas::SetReferencePixelsPerUnit(float pixels) {
    if (AcceptsFinite(Name(), "pixels per unit", pixels) && pixels > 0) Change(m_referencePixelsPerUnit, pixels);
}

void Canvas::SetPixelPerfect(bool pixelPerfect) {
    Change(m_pixelPerfect, pixelPerfect);
}

// An overlay ignores an assigned camera. ScreenSpaceCamera without a camera also returns empty,
// which is how IsOverlay comes to treat it as an overlay.
Handle<Camera> Canvas::EventCamera() const {
    const Canvas& root = *Root();
    if (root.m_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root.m_renderMode == RenderMode::WorldSpace && !root.m_worldCamera ? Camera::Main() : root.m_worldCamera;
}

bool Canvas::IsOverlay() const {
    return GetRenderMode() != RenderMode::WorldSpace && !EventCamera();
}

// At least one pixel each way, because DriveRectangle divides by the height derived from this.
Vector2 Canvas::PixelSize() const {
    const Handle<Camera> camera = EventCamera();
    return Vector2::Max(camera ? camera->PixelRect().Size() : Screen::Size(), Vector2::One());
}

const std::string& Canvas::SortingLayerName() const {
    return SortingCanvas()->m_sortingLayer;
}

int Canvas::SortingLayerRank() const {
    return SortingLayers::ValueOf(SortingLayerName());
}

int Canvas::SortingOrder() const {
    return SortingCanvas()->m_sortingOrder;
}

void Canvas::SetOverrideSorting(bool overrides) {
    Change(m_overrideSorting, overrides);
}

// Layer and order skip Change: the batcher reads them on every Submit, so neither a refit nor a
// new walk is needed.
void Canvas::SetSortingLayerName(std::string name) {
    m_sortingLayer = std::move(name);
}

void Canvas::SetSortingOrder(int order) {
    m_sortingOrder = order;
}

// The sorting canvas's walk fills the lists of the nested canvases it draws, so its batcher is the
// one to update. A hidden canvas returns early because that walk doesn't reach it to clear an old
// list.
std::span<const Handle<Graphic>> Canvas::Graphics() {
    if (!IsShown()) return {};
    SortingCanvas()->m_batcher->UpdateOrder();
    return m_graphics;
}

int Canvas::BatchCount() const {
    return SortingCanvas()->m_batcher->BatchCount();
}

void Canvas::Fit() {
    if (!IsActiveAndEnabled() || !IsRoot()) return;
    const Vector2 pixelSize = m_renderMode == RenderMode::WorldSpace ? Vector2() : PixelSize();
    bool changed = !std::exchange(m_fittedPixelSize, pixelSize).Equals(pixelSize);

    if (const CanvasScaler* scaler = FindEnabled<CanvasScaler>(*Object())) {
        // A value that is not finite or not positive leaves the field as it was.
        const auto take = [&](float& field, float value) {
            if (IsFinite(value) && value > 0) changed |= std::exchange(field, value) != value;
        };
        take(m_scaleFactor, Clamp(scaler->ScaleFactorFor(*this), kSmallestScale, kLargestScale));
        take(m_referencePixelsPerUnit, scaler->ReferencePixelsPerUnit());
    }
    // Runs even when nothing changed, since the camera may have moved.
    if (m_renderMode != RenderMode::WorldSpace) DriveRectangle();
    if (changed) Announce();
}

// At 1920 by 1080 pixels and scale 2 the rectangle measures 960 by 540 units. As an overlay it is
// centred on (960, 540) with local scale 2, so one world unit is one pixel. Before a camera whose
// view is 115.5 high at the plane, the local scale is 115.5 / 540, about 0.214.
void Canvas::DriveRectangle() {
    RectTransform& rect = *GetRectTransform();
    const Vector2 pixels = m_fittedPixelSize;
    const Vector2 size = pixels / m_scaleFactor;
    const Handle<Camera> camera = EventCamera();
    const bool wasOverlay = std::exchange(m_placedAsOverlay, !camera);
    const auto placeAt = [&](Vector3 position, Quaternion rotation) {
        if (rect.Position() != position) rect.SetPosition(position);
        if (rect.Rotation() != rotation) rect.SetRotation(rotation);
    };

    if (!camera) {
        placeAt((pixels / 2).XYZ(), Quaternion::Identity());
        rect.SetLocalScale(Vector3::One() * m_scaleFactor);
    } else {
        const Transform& eye = *camera->GetTransform();
        // Following a camera that hangs below this rectangle would move the camera too, and push
        // both further on every Fit. Such a canvas keeps its pose, except that its overlay
        // position is reset once.
        if (!eye.IsChildOf(&rect)) {
            placeAt(eye.Position() + eye.Forward() * m_planeDistance, eye.Rotation());
        } else if (wasOverlay) {
            rect.SetLocalPosition({});
        }
        rect.SetLocalScale(Vector3::One() * (ViewHeight(*camera, m_planeDistance) / size.y));
    }
    rect.SetPivot({0.5f, 0.5f});
    // With both anchors at one point, the size delta is the whole size.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(size);
}

// Announces even if Fit found no change, because the graphics below may now belong to another
// batcher.
void Canvas::OnEnable() {
    GetRectTransform();
    Service<CanvasList>().Add(this);
    Fit();
    Announce();
}

void Canvas::OnDisable() {
    Service<CanvasList>().Remove(this);
    m_batcher->Clear();
    Announce();
}

void Canvas::OnDestroy() {
    // If it was disabled, what it hid comes back.
    Announce();
}

void Canvas::OnParentChanged() {
    m_batcher->MarkTreeChanged();
}

// Looks upwards from the parent, because the batcher that has to walk again is the one this canvas
// joins or leaves.
void Canvas::Announce() {
    if (!Object()) return;
    if (const SceneObject* parent = Object()->ParentView()) CanvasBatcher::TreeChangedAt(*parent);
    Service<CanvasList>().TreeChangedBelow(*Object());
    Broadcast(&CanvasComponent::OnCanvasChanged);
}

}  // namespace rivod::engine
