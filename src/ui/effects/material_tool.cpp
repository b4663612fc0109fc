/*
 * Loads package materials through a store shared by all callers, and lays materials over a model
 * or takes them off. AddMaterial and RemoveMaterial copy a renderer's list, change the copy and
 * set it back as a whole. MaterialHolder works apart from these: it puts one of its configured
 * materials on its own renderer.
 */
#include "ui/effects/material_tool.h"

#include "engine/render/renderer.h"
#include "resources/resource_manager.h"

namespace rivod {
namespace {

using engine::Material;

// A type of its own, so that the service looked up by this type is this store and not some other
// map of the same shape.
struct PackageMaterials : std::unordered_map<std::string, std::shared_ptr<Material>> {};

}  // namespace

std::shared_ptr<Material> MaterialTool::LoadFromResource(const std::string& path) {
    PackageMaterials& loaded = engine::Service<PackageMaterials>();
    // An entry can outlast its material. A dead one is loaded again and replaced.
    if (const auto found = loaded.find(path); found != loaded.end() && engine::IsAlive(found->second)) {
        return found->second;
    }
    const auto material = HostFramework::ResourceManager::LoadFromLocalRes<Material>(path);
    // A failed load is not kept, so the next call for the path tries again.
    if (material) loaded[path] = material;
    return material;
}

void MaterialTool::AddMaterial(engine::SceneObject& model, const std::shared_ptr<Material>& material) {
    if (!material) return;
    for (const auto renderer : model.GetComponentsInChildren<engine::Renderer>(true)) {
        if (std::ranges::count(renderer->SharedMaterials(), material) > 0) continue;
        auto materials = renderer->SharedMaterials();
        // A renderer without materials draws with its default, which an empty first entry stands for.
        if (materials.empty()) materials.emplace_back();
        materials.push_back(material);
        renderer->SetSharedMaterials(std::move(materials));
    }
}

void MaterialTool::RemoveMaterial(engine::SceneObject& model, const std::shared_ptr<Material>& material) {
    if (!material) return;
    for (const auto renderer : model.GetComponentsInChildren<engine::Renderer>(true)) {
        auto materials = renderer->SharedMaterials();
        // All copies of the material go at once, and a renderer without it is not touched. The
        // empty first entry that AddMaterial may have put in stays.
        if (std::erase(materials, material) > 0) renderer->SetSharedMaterials(std::move(materials));
    }
}

RIVOD_COMPONENT(MaterialHolder, "MaterialHolder");

void MaterialHolder::Describe(engine::Fields<MaterialHolder>& fields) {
    fields.Add("Render", &MaterialHolder::m_renderer).Add("Mats", &MaterialHolder::m_materials);
}

void MaterialHolder::SetRenderMat(int index) {
    if (m_renderer && index >= 0 && index < std::ssize(m_materials)) m_renderer->SetSharedMaterial(m_materials[index]);
}

}  // namespace rivod
