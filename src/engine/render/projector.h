#pragma once

#include "engine/core/component.h"
#include "engine/render/lens.h"
#include "engine/render/material.h"

namespace rivod::engine {

/// Draws the opaque renderers in its frustum once more with its material, whose shader finds the projected
/// coordinates in "effects.glsl".
class Projector final : public Component {
public:
    static void Describe(Fields<Projector>& fields);

    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    LayerMask IgnoreLayers() const { return m_ignoreLayers; }
    void SetIgnoreLayers(LayerMask layers) { m_ignoreLayers = layers; }

    bool IsOrthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float Aspect() const { return m_aspect; }
    void SetAspect(float aspect) { m_aspect = aspect; }
    float NearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance) { m_nearClipPlane = distance; }
    float FarClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance) { m_farClipPlane = distance; }

    /// For the camera: brings the matrix in Properties() up to date and gives the space that is reached. An
    /// orthographic projector reaches on beyond its far plane, so that one fitted to a caster still finds the ground.
    Frustum Aim();
    const PropertyBlock& Properties() const { return m_properties; }

private:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<Material> m_material;
    LayerMask m_ignoreLayers;
    bool m_orthographic = true;
    float m_orthographicSize = 1;
    float m_fieldOfView = 60;
    float m_aspect = 1;
    float m_nearClipPlane = 0.1f;
    float m_farClipPlane = 100;
    PropertyBlock m_properties;
};

}  // namespace rivod::engine
