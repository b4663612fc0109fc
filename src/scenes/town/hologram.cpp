/*
 * Adds a material to the body renderers of a statue, or removes it by name. Both go through
 * ChangeBodyMaterials, and the live GameTownShaderControl supplies the hologram material for
 * either.
 */
#include "scenes/town/hologram.h"

#include <algorithm>

#include "base/strings.h"
#include "engine/render/renderer.h"
#include "scenes/common/live_instance.h"

namespace rivod {
namespace {

using namespace engine;
using Materials = std::vector<std::shared_ptr<Material>>;

template <class Change>
void ChangeBodyMaterials(Handle<SceneObject> statue, Change change) {
    if (!statue) return;
    for (const Handle<Renderer> renderer : statue->GetComponentsInChildren<Renderer>()) {
        if (!base::Contains(renderer->Name(), "Body")) continue;
        // The list is taken, changed and set back as a whole; only its entries change, not the
        // materials they point to.
        Materials materials = renderer->SharedMaterials();
        change(materials);
        renderer->SetSharedMaterials(std::move(materials));
    }
}

}  // namespace

void AddMaterialToBody(Handle<SceneObject> statue, const std::shared_ptr<Material>& material) {
    // Adding twice stacks the material twice, and each removal then takes one off.
    if (material) ChangeBodyMaterials(statue, [&](Materials& materials) { materials.push_back(material); });
}

void RemoveMaterialFromBody(Handle<SceneObject> statue, std::string_view materialName) {
    ChangeBodyMaterials(statue, [&](Materials& materials) {
        const auto last = std::find_if(materials.rbegin(), materials.rend(),
                                       [&](const auto& entry) { return entry && entry->Name() == materialName; });
        // A reverse iterator's base lies one past its element: for a match at index 2, base is at
        // 3, and prev gives the 2 that erase needs.
        if (last != materials.rend()) materials.erase(std::prev(last.base()));
    });
}

RIVOD_COMPONENT(GameTownShaderControl, "GameTownShaderControl");

void GameTownShaderControl::Describe(Fields<GameTownShaderControl>& fields) {
    fields.Add("hologramMat", &GameTownShaderControl::m_hologramMat);
}

Handle<GameTownShaderControl> GameTownShaderControl::GetInst() {
    return LiveInstance<GameTownShaderControl>();
}

void GameTownShaderControl::OnCreate() {
    LiveInstance<GameTownShaderControl>() = this;
}

void GameTownShaderControl::RemoveHologramMaterial(Handle<SceneObject> statue) {
    // Without a material there is no name to look for, and AddHologramMaterial has added nothing.
    if (m_hologramMat) RemoveMaterialFromBody(statue, m_hologramMat->Name());
}

RIVOD_COMPONENT(HighLightHelper, "HighLightHelper");

void HighLightHelper::Describe(Fields<HighLightHelper>& fields) {
    fields.Add("highlight_obj", &HighLightHelper::highlight_obj);
}

}  // namespace rivod
