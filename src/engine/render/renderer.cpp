/*
 * Implements what renderers share: their materials, their place in the render world and their
 * entry into the draw queue. While enabled, a renderer is listed in RenderWorld; Submit then asks
 * the derived class for a mesh through Prepare and queues one item per material. Shared materials
 * are used as they are, while the Own methods first swap them for private copies, tracked by
 * instance id.
 */
#include "engine/render/renderer.h"

#include "engine/core/core.h"
#include "engine/render/draw_queue.h"
#include "engine/render/mesh.h"
#include "engine/render/render_world.h"

namespace rivod::engine {

RIVOD_COMPONENT(Renderer, "HostEngine.Renderer");

void FieldKind<MaterialList>::Read(MaterialList& list, const base::Json& json, ReadContext& context) {
    if (json.IsArray()) {
        ReadValue(list.entries, json, context);
    } else {
        // A single value replaces the whole list: of three earlier entries, only the first remains
        // and is read into.
        list.entries.resize(1);
        ReadValue(list.entries.front(), json, context);
    }
}

void Renderer::Describe(Fields<Renderer>& fields) {
    fields.Add("material", &Renderer::m_materials)
        .Add("materials", &Renderer::m_materials)
        .Add("sortingLayer", &Renderer::m_sortingLayer)
        .Add("sortingOrder", &Renderer::m_sortingOrder)
        .Add("lightmapIndex", &Renderer::m_lightmapIndex)
        .Add("lightmapScaleOffset", &Renderer::m_lightmapScaleOffset);
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return m_materials.entries.empty() ? nullptr : m_materials.entries.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.entries.empty()) m_materials.entries.emplace_back();
    m_materials.entries.front() = std::move(material);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials.entries = std::move(materials);
}

std::shared_ptr<Material> Renderer::OwnMaterial() {
    return MakeOwn(0);
}

const std::vector<std::shared_ptr<Material>>& Renderer::OwnMaterials() {
    // Runs at least once, so an empty list gains one entry, a copy of the default material.
    for (std::size_t i = 0; i < std::max<std::size_t>(m_materials.entries.size(), 1); ++i) MakeOwn(i);
    return m_materials.entries;
}

// The index must lie within the list, except that 0 is also fine for an empty one. The returned
// reference points into the list and lasts only until that changes.
const std::shared_ptr<Material>& Renderer::MakeOwn(std::size_t index) {
    if (m_materials.entries.empty()) m_materials.entries.emplace_back();
    std::shared_ptr<Material>& material = m_materials.entries[index];
    // Already a copy made here, so later calls return the same one instead of copying again.
    if (IsAlive(material) && std::ranges::count(m_ownMaterials, material->InstanceId()) > 0) return material;

    // Forgets copies that have since been replaced in the list, so the ids don't pile up.
    std::erase_if(m_ownMaterials, [&](int id) {
        return std::ranges::none_of(m_materials.entries, [id](auto& held) { return held && held->InstanceId() == id; });
    });
    material = (IsAlive(material) ? material : Material::Default(DefaultShader()))->Copy();
    material->SetName(material->Name() + " (Instance)");
    m_ownMaterials.push_back(material->InstanceId());
    return material;
}

void Renderer::SetLightmap(int index, Vector4 scaleOffset) {
    m_lightmapIndex = index;
    m_lightmapScaleOffset = scaleOffset;
}

void Renderer::OnEnable() {
    Service<RenderWorld>().Add(*this);
}

void Renderer::OnDisable() {
    Service<RenderWorld>().Remove(*this);
}

void Renderer::Submit(DrawQueue& queue, const Bounds& bounds) {
    DrawItem item;
    Prepare(item, queue);
    if (!item.mesh) return;
    item.properties = m_properties.IsEmpty() ? nullptr : &m_properties;
    item.layer = Object()->Layer();
    item.lightmapIndex = m_lightmapIndex;
    item.lightmapScaleOffset = m_lightmapScaleOffset;

    // The queue stays 0 here, because it depends on the material and is filled in for each item
    // below.
    SortKey key{SortingLayers::ValueOf(m_sortingLayer), m_sortingOrder, 0, queue.DistanceTo(bounds.center),
                InstanceId()};
    const int subMeshCount = static_cast<int>(item.mesh->SubMeshes().size());
    const int materialCount = static_cast<int>(m_materials.entries.size());
    // The material count decides when there is one: 3 materials on 2 sub-meshes draw sub-meshes 0,
    // 1 and 1, while 1 material on 3 draws only the first. With no materials, every sub-mesh gets
    // the default, as does a null entry.
    for (int i = 0; i < (materialCount > 0 ? materialCount : subMeshCount); ++i) {
        const bool given = i < materialCount && m_materials.entries[i];
        item.material = (given ? m_materials.entries[i] : Material::Default(DefaultShader())).get();
        item.subMesh = std::min(i, subMeshCount - 1);
        key.queue = item.material->RenderQueue();
        queue.Add(key, item);
    }
}

}  // namespace rivod::engine
