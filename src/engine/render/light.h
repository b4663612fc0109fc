#pragma once

#include "engine/core/component.h"
#include "engine/core/finite.h"

namespace rivod::engine {

/// A directional light, shining along its transform's +z. Of those that reach a layer, the brightest three count.
class Light final : public Component {
public:
    static void Describe(Fields<Light>& fields);

    Color GetColor() const { return m_color; }
    void SetColor(Color color) {
        if (AcceptsFinite(Name(), "colour", color)) m_color = color;
    }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) {
        if (AcceptsFinite(Name(), "intensity", intensity)) m_intensity = intensity;
    }
    LayerMask CullingMask() const { return m_cullingMask; }
    void SetCullingMask(LayerMask mask) { m_cullingMask = mask; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Color m_color{1, 1, 1, 1};
    float m_intensity = 1;
    LayerMask m_cullingMask = LayerMask::Everything();
};

}  // namespace rivod::engine
