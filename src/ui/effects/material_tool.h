#pragma once

#include <memory>

#include "engine/core/core.h"

namespace rivod::engine {
class Material;
class Renderer;
}  // namespace rivod::engine

namespace rivod {

/// Lays a further material over a model, for a glow or a highlight.
namespace MaterialTool {

/// A material of the package, which is kept once it has been loaded. Null when there is none of that path.
std::shared_ptr<engine::Material> LoadFromResource(const std::string& path);
// Both act on every renderer of the model, inactive ones included. A renderer never gets the material twice.
void AddMaterial(engine::SceneObject& model, const std::shared_ptr<engine::Material>& material);
void RemoveMaterial(engine::SceneObject& model, const std::shared_ptr<engine::Material>& material);

}  // namespace MaterialTool

/// A renderer and the materials that it can be switched between.
class MaterialHolder : public engine::Component {
public:
    static void Describe(engine::Fields<MaterialHolder>& fields);

    /// An index out of range is ignored.
    void SetRenderMat(int index);

private:
    engine::Handle<engine::Renderer> m_renderer;
    std::vector<std::shared_ptr<engine::Material>> m_materials;
};

}  // namespace rivod
