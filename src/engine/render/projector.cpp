/*
 * Keeps enabled projectors in the render world's list and works out where each one reaches. `Aim`
 * combines the transform and the lens into one matrix, stores it for the shader and returns the
 * frustum made of that same matrix, so culling and drawing agree.
 */
#include "engine/render/projector.h"

#include "engine/core/transform.h"
#include "engine/render/render_world.h"

namespace rivod::engine {
namespace {

constexpr PropertyId kMatrixProperty = "_Projector";
/// How many of its own depths an orthographic projector reaches.
constexpr float kOrthographicReach = 4;

}  // namespace

RIVOD_COMPONENT(Projector, "HostEngine.Projector");

void Projector::Describe(Fields<Projector>& fields) {
    fields.Add("material", &Projector::m_material)
        .Add("ignoreLayers", &Projector::m_ignoreLayers)
        .Add("orthographic", &Projector::m_orthographic)
        .Add("orthographicSize", &Projector::m_orthographicSize)
        .Add("fieldOfView", &Projector::m_fieldOfView)
        .Add("aspect", &Projector::m_aspect)
        .Add("nearClipPlane", &Projector::m_nearClipPlane)
        .Add("farClipPlane", &Projector::m_farClipPlane);
}

Frustum Projector::Aim() {
    const Matrix4 view = WorldToEye(*GetTransform());
    Lens lens =
        Lens{m_orthographic, m_orthographicSize, m_fieldOfView, m_aspect, m_nearClipPlane, m_farClipPlane}.Mended();
    // Only the local lens is stretched; the far plane set by the user stays. With planes at 0.1
    // and 100 the reach ends at 0.1 + 4 * 99.9 = 399.7.
    if (m_orthographic) lens.farClipPlane = LerpUnclamped(lens.nearClipPlane, lens.farClipPlane, kOrthographicReach);
    const Matrix4 worldToClip = lens.Projection() * view;
    m_properties.SetMatrix(kMatrixProperty, worldToClip);
    return Frustum(worldToClip);
}

void Projector::OnEnable() {
    Service<RenderWorld>().projectors.push_back(this);
}

void Projector::OnDisable() {
    // The list holds plain pointers, so a disabled projector must leave it.
    std::erase(Service<RenderWorld>().projectors, this);
}

}  // namespace rivod::engine
