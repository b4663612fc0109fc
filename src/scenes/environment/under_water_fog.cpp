/*
 * Lays a fog over the camera's image and fades it by the camera's height against the water
 * surface. FogControl changes the alpha of the fog's colour and switches the effect on and off,
 * while UnderWaterFog hands that colour to its shader with each image. The alpha is both the
 * strength now shown and the start of the next fading step.
 */
#include "scenes/environment/under_water_fog.h"

#include "engine/core/core.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"

namespace rivod {

using namespace engine;

RIVOD_COMPONENT(UnderWaterFog, "UnderWaterFog");
RIVOD_COMPONENT(FogControl, "FogControl");

void UnderWaterFog::Describe(Fields<UnderWaterFog>& fields) {
    fields.Add("fogColor", &UnderWaterFog::fogColor)
        .Add("height", &UnderWaterFog::height)
        .Add("heightDensity", &UnderWaterFog::heightDensity)
        .Add("startDistance", &UnderWaterFog::startDistance)
        .Add("fogShader", &UnderWaterFog::m_fogShader);
}

void UnderWaterFog::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    // Without a shader the image is still passed on, unchanged, so the destination gets its
    // picture.
    if (!m_fogShader) return Graphics::Blit(source, &destination);
    // The material is made once, but its values are set for each image, so a changed field shows
    // in the next one.
    if (!m_fogMaterial) m_fogMaterial = std::make_shared<Material>(m_fogShader);
    m_fogMaterial->SetColor("_FogColor", fogColor);
    m_fogMaterial->SetFloat("_Height", height);
    m_fogMaterial->SetFloat("_HeightDensity", heightDensity);
    m_fogMaterial->SetFloat("_StartDistance", startDistance);
    Graphics::Blit(source, &destination, m_fogMaterial.get());
}

void FogControl::Describe(Fields<FogControl>& fields) {
    fields.Add("fadeSpeed", &FogControl::m_FadeSpeed)
        .Add("rate", &FogControl::m_Rate)
        .Add("fog", &FogControl::m_fog)
        .Add("cam", &FogControl::m_cam);
}

void FogControl::Init() {
    if (!m_cam) m_cam = GetComponent<Camera>();
    if (!m_fog) m_fog = GetComponent<UnderWaterFog>();
    // At or above the surface the fog starts from nothing, instead of fading out from the colour's
    // own alpha.
    if (m_cam->GetTransform()->Position().y >= m_fog->height) m_fog->fogColor.a = 0;
}

void FogControl::OnUpdate() {
    constexpr float kInvisible = 0.01f;
    if (!m_cam || !m_fog) return;
    // A fade speed of zero or less would spoil the division; the rate is then 0 and the strength
    // stays as it is.
    m_Rate = m_FadeSpeed > 0 ? Clamp(m_Rate + Time::Delta() / m_FadeSpeed, 0, m_FadeSpeed) : 0;

    float& strength = m_fog->fogColor.a;
    if (m_cam->GetTransform()->Position().y <= m_fog->height) {
        m_fog->SetEnabled(true);
        strength = Lerp(strength, 1, m_Rate);
    } else {
        // Fading out takes twice the rate: at a rate of 0.1, a strength of 0.5 drops to 0.4.
        strength = Lerp(strength, 0, 2 * m_Rate);
        // Steps by a share of the rest may never reach 0, so a small remainder counts as gone.
        if (strength <= kInvisible) m_fog->SetEnabled(false);
    }
}

}  // namespace rivod
