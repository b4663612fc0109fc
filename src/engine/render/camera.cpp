/*
 * Holds a camera's settings and does the maths between world, viewport and screen points. While
 * enabled, a camera is listed in RenderWorld, where Main and All find it; drawing itself is left
 * to ScreenDrawer. The conversions rest on PixelRect for the pixels covered and on GetLens for the
 * extent seen at a depth. Screen points go through viewport points on their way to or from the
 * world.
 */
#include "engine/render/camera.h"

#include "engine/core/core.h"
#include "engine/core/finite.h"
#include "engine/platform/screen.h"
#include "engine/render/lens.h"
#include "engine/render/render_world.h"
#include "engine/render/screen_drawer.h"
#include "engine/render/shader.h"

namespace rivod::engine {

RIVOD_COMPONENT(Camera, "HostEngine.Camera");

// CopyFrom copies through this list too, so a field left out here needs its own line there.
void Camera::Describe(Fields<Camera>& fields) {
    fields.Add("depth", &Camera::m_depth)
        .Add("cullingMask", &Camera::m_cullingMask)
        .Add("clearFlags", &Camera::m_clearFlags)
        .Add("backgroundColor", &Camera::m_backgroundColor)
        .Add("orthographic", &Camera::m_orthographic)
        .Add("orthographicSize", &Camera::m_orthographicSize)
        .Add("fieldOfView", &Camera::m_fieldOfView)
        .Add("nearClipPlane", &Camera::m_nearClipPlane)
        .Add("farClipPlane", &Camera::m_farClipPlane)
        .Add("viewport", &Camera::m_viewport);
}

Handle<Camera> Camera::Main() {
    for (Camera* camera : Service<RenderWorld>().cameras) {
        if (camera->Object()->Tag() == kMainCameraTag) return camera;
    }
    return {};
}

// The result is a copy, so cameras may be enabled or disabled while a caller walks through it.
std::vector<Handle<Camera>> Camera::All() {
    const std::vector<Camera*>& cameras = Service<RenderWorld>().cameras;
    std::vector<Handle<Camera>> all(cameras.begin(), cameras.end());
    std::ranges::sort(all, &DrawsBefore);
    return all;
}

// The instance id settles equal depths, which std::sort alone would leave in no fixed order.
// SetDepth's finite check matters here: a NaN would break the ordering that the sort relies on.
bool Camera::DrawsBefore(Handle<Camera> first, Handle<Camera> second) {
    return std::pair(first->m_depth, first->InstanceId()) < std::pair(second->m_depth, second->InstanceId());
}

void Camera::OnEnable() {
    Service<RenderWorld>().cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Service<RenderWorld>().cameras, this);
}

void Camera::SetDepth(float depth) {
    if (AcceptsFinite(Name(), "depth", depth)) m_depth = depth;
}

// An m_aspect of 0 means that none is set. An empty rectangle gives 1 instead of a division by
// zero.
float Camera::Aspect() const {
    if (m_aspect > 0) return m_aspect;
    const Rect pixels = PixelRect();
    return pixels.IsEmpty() ? 1 : pixels.width / pixels.height;
}

void Camera::SetAspect(float aspect) {
    if (AcceptsFinite(Name(), "aspect", aspect)) m_aspect = aspect > 0 ? aspect : 0;
}

// The viewport is clipped to the target first: (0.5, 0, 1, 1) becomes (0.5, 0, 0.5, 1), which on
// 1000 by 500 pixels is (500, 0, 500, 500).
Rect Camera::PixelRect() const {
    const Vector2 size = IsAlive(m_target) ? Vector2(m_target->Width(), m_target->Height()) : Screen::Size();
    const Rect shown = m_viewport.Intersection({0, 0, 1, 1});
    return {Vector2::Scale(shown.Position(), size), Vector2::Scale(shown.Size(), size)};
}

int Camera::PixelWidth() const {
    return RoundToInt(PixelRect().width);
}

int Camera::PixelHeight() const {
    return RoundToInt(PixelRect().height);
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    m_replacement = std::move(shader);
    m_replacementTag = std::move(tag);
}

// The aspect and the target are not among the described fields. The raw m_aspect is copied, not
// Aspect(), so that an unset aspect stays unset and follows this camera's own rectangle.
void Camera::CopyFrom(const Camera& other) {
    FieldsOf<Camera>().Copy(&other, this);
    m_aspect = other.m_aspect;
    m_target = other.m_target;
    GetTransform()->SetPosition(other.GetTransform()->Position());
    GetTransform()->SetRotation(other.GetTransform()->Rotation());
    Object()->SetLayer(other.Object()->Layer());
}

void Camera::Render() {
    Service<ScreenDrawer>().DrawNow(*this);
}

// The setters check for finite numbers, not for sign or order, so the values pass through Mended
// before use. Take the lens from here rather than from the fields.
Lens Camera::GetLens() const {
    return Lens{m_orthographic, m_orthographicSize, m_fieldOfView, Aspect(), m_nearClipPlane, m_farClipPlane}.Mended();
}

Matrix4 Camera::WorldToCameraMatrix() const {
    return WorldToEye(*GetTransform());
}

Matrix4 Camera::ProjectionMatrix() const {
    return GetLens().Projection();
}

View Camera::GetView() const {
    return {WorldToCameraMatrix(), ProjectionMatrix(), GetTransform()->Position(), GetTransform()->Rotation(),
            m_orthographic};
}

// Undoes position and rotation but not scale, then measures against half the extent seen at that
// depth: 2 to the right where half the width is 4 gives 0.5 + 2 / 4 / 2 = 0.75.
Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 seen = GetTransform()->Rotation().Inverse() * (point - GetTransform()->Position());
    const Vector2 half = GetLens().HalfSizeAt(seen.z);
    // A perspective lens sees no extent at the camera's own position, and dividing by it must be
    // avoided.
    if (half.x == 0 || half.y == 0) return {0, 0, seen.z};
    return {0.5f + seen.x / half.x / 2, 0.5f + seen.y / half.y / 2, seen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    return ViewportToScreenPoint(WorldToViewportPoint(point));
}

// The inverse of WorldToViewportPoint: 0.75 becomes 0.5 of the half width, so 2 where that is 4.
Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    const Vector2 across = Vector2::Scale(point.XY() * 2 - Vector2::One(), GetLens().HalfSizeAt(point.z));
    return GetTransform()->Position() + GetTransform()->Rotation() * across.XYZ(point.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(point));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    const Rect pixels = PixelRect();
    return (pixels.Position() + Vector2::Scale(point.XY(), pixels.Size())).XYZ(point.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    const Rect pixels = PixelRect();
    if (pixels.IsEmpty()) return {0, 0, point.z};
    return {(point.x - pixels.x) / pixels.width, (point.y - pixels.y) / pixels.height, point.z};
}

// The half size at distance 1 is the sideways shift per unit of depth, so a perspective ray heads
// away from the camera through the point. Orthographic rays are parallel, with a slope of zero.
Ray Camera::ViewportPointToRay(Vector2 point) const {
    const Lens lens = GetLens();
    const Vector2 slope = m_orthographic ? Vector2() : Vector2::Scale(point * 2 - Vector2::One(), lens.HalfSizeAt(1));
    return {ViewportToWorldPoint(point.XYZ(lens.nearClipPlane)), GetTransform()->Rotation() * slope.XYZ(1)};
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    return ViewportPointToRay(ScreenToViewportPoint(point.XYZ()).XY());
}

}  // namespace rivod::engine
