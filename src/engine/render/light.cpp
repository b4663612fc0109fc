/*
 * Keeps the render world's list of lights in step with the enabled light components, as plain
 * pointers that OnDisable must take out again.
 */
#include "engine/render/light.h"

#include "engine/render/render_world.h"

namespace rivod::engine {

RIVOD_COMPONENT(Light, "HostEngine.Light");

void Light::Describe(Fields<Light>& fields) {
    fields.Add("color", &Light::m_color)
        .Add("intensity", &Light::m_intensity)
        .Add("cullingMask", &Light::m_cullingMask);
}

void Light::OnEnable() {
    Service<RenderWorld>().lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(Service<RenderWorld>().lights, this);
}

}  // namespace rivod::engine
