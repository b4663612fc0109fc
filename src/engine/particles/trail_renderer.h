#pragma once

#include <vector>

#include "engine/core/finite.h"
#include "engine/particles/gradient.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace rivod::engine {

/// A ribbon, facing the camera, along the way that its object has come. Disabling it clears it.
class TrailRenderer final : public Renderer {
public:
    static void Describe(Fields<TrailRenderer>& fields);

    /// The scaled seconds that a point lasts.
    float Lifetime() const { return m_lifetime; }
    void SetLifetime(float seconds) {
        if (AcceptsFinite(Name(), "lifetime", seconds)) m_lifetime = seconds;
    }
    void Clear() { m_points.clear(); }
    int PointCount() const { return static_cast<int>(m_points.size()); }

    Bounds WorldBounds() const override;

private:
    struct Point {
        Vector3 position;
        double born;
    };

    void OnLateUpdate() override;
    int UpdateOrder() const override;
    void OnDisable() override;
    void Prepare(DrawItem& item, const DrawQueue& queue) override;
    std::string_view DefaultShader() const override { return standard_shader::kParticlesBlended; }

    float m_lifetime = 0.5f;
    float m_startWidth = 0.3f;
    float m_endWidth = 0;
    float m_minVertexDistance = 0.1f;
    Gradient m_color;

    /// Oldest first.
    std::vector<Point> m_points;
    Mesh m_mesh;
};

}  // namespace rivod::engine
