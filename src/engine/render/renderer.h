#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/sorting_layers.h"

namespace rivod::engine {

class DrawQueue;
struct DrawItem;

/// In content, one material or a list of them.
struct MaterialList {
    std::vector<std::shared_ptr<Material>> entries;
};

template <>
struct FieldKind<MaterialList> {
    static void Read(MaterialList& list, const base::Json& json, ReadContext& context);
};

/// A component that cameras draw while it is enabled. Material i draws sub-mesh i, and each surplus material draws
/// the last sub-mesh again. Without any material the kind's default is used.
class Renderer : public Component {
public:
    static void Describe(Fields<Renderer>& fields);

    /// The first material, or null. A change to it shows on everything that shares it.
    std::shared_ptr<Material> SharedMaterial() const;
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_materials.entries; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// The first material, replaced on first use by a copy for this renderer alone, named "... (Instance)".
    /// Never null.
    std::shared_ptr<Material> OwnMaterial();
    const std::vector<std::shared_ptr<Material>>& OwnMaterials();

    /// Values that override those of all its materials.
    PropertyBlock& Properties() { return m_properties; }
    const PropertyBlock& Properties() const { return m_properties; }

    const std::string& SortingLayerName() const { return m_sortingLayer; }
    /// An unknown name sorts as "Default".
    void SetSortingLayerName(std::string name) { m_sortingLayer = std::move(name); }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// Its entry in the environment's lightmaps, or -1.
    int LightmapIndex() const { return m_lightmapIndex; }
    void SetLightmap(int index, Vector4 scaleOffset = {1, 1, 0, 0});

    /// With nothing to draw, a point at the object's position.
    virtual Bounds WorldBounds() const = 0;

    /// For the camera, which has found `bounds` in view.
    void Submit(DrawQueue& queue, const Bounds& bounds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;

    /// Fills in the mesh and what goes with it, as seen from the queue's view; leaves it null to draw nothing.
    virtual void Prepare(DrawItem& item, const DrawQueue& queue) = 0;
    virtual std::string_view DefaultShader() const { return standard_shader::kLit; }
    const std::shared_ptr<Material>& MakeOwn(std::size_t index);

    MaterialList m_materials;
    /// The instance ids of the copies that this made.
    std::vector<int> m_ownMaterials;
    PropertyBlock m_properties;
    std::string m_sortingLayer{SortingLayers::kDefault};
    int m_sortingOrder = 0;
    int m_lightmapIndex = -1;
    Vector4 m_lightmapScaleOffset{1, 1, 0, 0};
    std::size_t m_worldIndex = 0;
};

}  // namespace rivod::engine
