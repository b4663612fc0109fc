/*
 * Places a canvas, or the particles and trails below an object, in the drawing order. A layer name
 * and an order come from a row of the panel table or from a canvas found among the parents; the
 * controller adds its offset and writes the result to its own canvas or to the effect renderers.
 * The table is a shared service and has to be loaded before a lookup by panel id, which OnStart
 * and SetLayerSelf take care of. The list of effects is gathered once and kept until SetLayerSelf
 * drops it.
 */
#include "ui/root/sorting_layer_controller.h"

#include "base/numbers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/rect_transform.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "framework/config/config_table.h"
#include "framework/config/game_tables.h"
#include "resources/resource_manager.h"

namespace rivod {
namespace {

/// Read by the first controller that finds the table, and then kept.
class PanelTable {
public:
    /// A malformed table is reported once, by the first controller; the others then find no rows.
    void Load() {
        // A missing or empty file sets neither mark, so the next call tries to read it again.
        if (m_rows.Count() > 0 || m_isMalformed) return;
        const std::string bytes = HostFramework::ResourceManager::LoadMultiVersionConfigBytes(kName).value_or("");
        if (bytes.empty()) return;
        try {
            m_rows.ResetData(base::Json::Parse(bytes));
        } catch (const base::Error& error) {
            // Set before the throw, so that later calls return at the top instead of parsing the
            // same text again.
            m_isMalformed = true;
            throw base::Error("{0}: {1}", TablePlace(kName), error.what());
        }
    }

    std::optional<LayerUtils> GetPanelLayerFromConfig(int id) {
        const ConfigRow* row = m_rows.UseRow(id);
        if (!row) return std::nullopt;
        // A name that isn't a JSON string is taken as its JSON text.
        const base::Json& name = row->Item("layer_name");
        return LayerUtils{name.IsString() ? name.AsString() : name.Dump(), row->GetInt("layer_order")};
    }

private:
    static constexpr char kName[] = "ui/UIPanelConfig";

    ConfigTable m_rows;
    bool m_isMalformed = false;
};

}  // namespace

RIVOD_COMPONENT(SortingLayerController, "SortingLayerController");

engine::Handle<engine::Canvas> GiveOwnCanvas(engine::Handle<engine::SceneObject> object) {
    const auto canvas = object->GetOrAddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    object->GetOrAddComponent<engine::GraphicRaycaster>();
    return canvas;
}

void SortingLayerController::Describe(engine::Fields<SortingLayerController>& fields) {
    fields.Add("layerSettingType", &SortingLayerController::layerSettingType)
        .Add("autoSetting", &SortingLayerController::autoSetting)
        .Add("fixedPanelId", &SortingLayerController::fixedPanelId)
        .Add("orderOpValue", &SortingLayerController::orderOpValue);
}

void SortingLayerController::OnStart() {
    // Loaded even when autoSetting is off, because a later SetLayer doesn't load the table itself.
    engine::Service<PanelTable>().Load();
    if (autoSetting) SetLayer();
}

void SortingLayerController::SetLayerSelf() {
    engine::Service<PanelTable>().Load();
    m_effects.reset();
    SetLayer();
}

void SortingLayerController::SetLayer() {
    std::optional<LayerUtils> layer = GetPanelLayer();
    if (!layer) return;
    // Summed as double, where two ints can't overflow, and then brought back into range: an order
    // of 2147483647 with an offset of 10 stays 2147483647.
    layer->layerOrder = base::Saturate<int>(double{1} * layer->layerOrder + orderOpValue);
    const bool isEffect =
        layerSettingType == LayerSettingType::Effect || layerSettingType == LayerSettingType::InheritEffect;
    isEffect ? SetEffectLayer(*layer) : SetNormalLayer(*layer);
}

std::optional<LayerUtils> SortingLayerController::GetPanelLayer() const {
    // A panel id above 0 settles the source: when its row is missing, no canvas above is tried
    // instead.
    if (fixedPanelId > 0) {
        auto layer = engine::Service<PanelTable>().GetPanelLayerFromConfig(fixedPanelId);
        if (!layer) base::LogError("{0}节点未找到！！！", fixedPanelId);
        return layer;
    }
    if (const auto canvas = FindSourceCanvas()) return LayerUtils{canvas->SortingLayerName(), canvas->SortingOrder()};
    base::LogError("{0}父节点未获取到Canvas组件！！！", Name());
    return std::nullopt;
}

engine::Handle<engine::Canvas> SortingLayerController::FindSourceCanvas() const {
    // Relies on the two inheriting kinds being declared last in the enum.
    const bool inherits = layerSettingType >= LayerSettingType::InheritNormal;
    for (const auto canvas : Object()->GetComponentsInParent<engine::Canvas>(true)) {
        // Both rules pass over the canvas that this controller sets itself. A repeated SetLayer
        // therefore starts from the source again and doesn't add the offset twice.
        const bool suits =
            inherits ? canvas->Object() != Object()
                     : !canvas->GetComponent<SortingLayerController>() && !canvas->GetComponent<engine::CanvasScaler>();
        if (suits) return canvas;
    }
    return {};
}

void SortingLayerController::SetNormalLayer(const LayerUtils& layer) {
    const auto canvas = GiveOwnCanvas(Object());
    canvas->SetSortingLayerName(layer.layerName);
    canvas->SetSortingOrder(layer.layerOrder);
}

void SortingLayerController::SetEffectLayer(const LayerUtils& layer) {
    // An empty list counts as gathered; only an unset one leads to a search.
    if (!m_effects) {
        m_effects = GetComponentsInChildren<engine::Renderer>(true);
        std::erase_if(*m_effects, [](engine::Handle<engine::Renderer> renderer) {
            return !renderer.As<engine::ParticleSystem>() && !renderer.As<engine::TrailRenderer>();
        });
    }
    for (const auto effect : *m_effects) {
        if (!effect) continue;
        effect->SetSortingLayerName(layer.layerName);
        effect->SetSortingOrder(layer.layerOrder);
    }
}

}  // namespace rivod
