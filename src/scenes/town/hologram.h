#pragma once

#include <memory>

#include "engine/core/scene_object.h"

namespace rivod::engine {
class Material;
}

namespace rivod {

// A statue's body is every renderer on an active object with "Body" in its name. No statue is ignored.
void AddMaterialToBody(engine::Handle<engine::SceneObject> statue, const std::shared_ptr<engine::Material>& material);
/// Only the last material of that name, from each renderer.
void RemoveMaterialFromBody(engine::Handle<engine::SceneObject> statue, std::string_view materialName);

/// Lays a hologram material over statues, and takes it off again.
class GameTownShaderControl : public engine::Component {
public:
    static void Describe(engine::Fields<GameTownShaderControl>& fields);
    static engine::Handle<GameTownShaderControl> GetInst();

    void AddHologramMaterial(engine::Handle<engine::SceneObject> statue) { AddMaterialToBody(statue, m_hologramMat); }
    void RemoveHologramMaterial(engine::Handle<engine::SceneObject> statue);

private:
    void OnCreate() override;

    std::shared_ptr<engine::Material> m_hologramMat;
};

/// Names the object that scripts highlight for this one.
class HighLightHelper : public engine::Component {
public:
    static void Describe(engine::Fields<HighLightHelper>& fields);

    engine::Handle<engine::SceneObject> highlight_obj;
};

}  // namespace rivod
