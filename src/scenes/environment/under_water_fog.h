#pragma once

#include <memory>

#include "engine/render/camera.h"

namespace rivod::engine {
class Material;
}

namespace rivod {

/// A camera's full-screen fog below a water surface.
class UnderWaterFog : public engine::Component, public engine::ImageEffect {
public:
    static void Describe(engine::Fields<UnderWaterFog>& fields);

    /// Its alpha is the fog's strength.
    engine::Color fogColor{0.12f, 0.48f, 0.66f, 1};
    /// Of the surface, in the world.
    float height = 0;
    float heightDensity = 0.1f;
    float startDistance = 0;

private:
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

    std::shared_ptr<engine::Shader> m_fogShader;
    std::shared_ptr<engine::Material> m_fogMaterial;
};

/// Fades the fog in while the camera is at or below the surface, and out above it.
class FogControl : public engine::Component {
public:
    static void Describe(engine::Fields<FogControl>& fields);

private:
    void OnEnable() override { Init(); }
    void OnStart() override { Init(); }
    void OnUpdate() override;

    void Init();

    /// The seconds in which the rate grows by 1, and the rate's limit.
    float m_FadeSpeed = 10;
    /// The share of the way that the fade goes in a frame.
    float m_Rate = 1;
    // Both are looked for on this object when not given.
    engine::Handle<UnderWaterFog> m_fog;
    engine::Handle<engine::Camera> m_cam;
};

}  // namespace rivod
