#pragma once

#include <optional>

#include "engine/core/core.h"

namespace rivod::engine {
class Canvas;
class Renderer;
}  // namespace rivod::engine

namespace rivod {

/// The `Normal` kinds set the object's own canvas, the `Effect` kinds the particles and trails below it. Without a
/// panel id, the `Inherit` kinds follow the nearest canvas above; the others skip those of controllers and scalers.
enum class LayerSettingType { Normal, Effect, InheritNormal, InheritEffect };

constexpr auto EnumNames(LayerSettingType) {
    using enum LayerSettingType;
    return engine::Names<LayerSettingType>(
        {{"Normal", Normal}, {"Effect", Effect}, {"InheritNormal", InheritNormal}, {"InheritEffect", InheritEffect}});
}

struct LayerUtils {
    std::string layerName;
    int layerOrder = 0;
};

/// The object's canvas, made to sort by itself and to take touches. Whatever is missing for that is added.
engine::Handle<engine::Canvas> GiveOwnCanvas(engine::Handle<engine::SceneObject> object);

/// Gives a panel, or an effect inside one, its place in the drawing order: from "ui/UIPanelConfig" or a canvas above.
class SortingLayerController : public engine::Component {
public:
    static void Describe(engine::Fields<SortingLayerController>& fields);

    void SetLayer();
    /// Includes the effects that were added since the last time.
    void SetLayerSelf();

private:
    void OnStart() override;

    /// A missing source is logged.
    std::optional<LayerUtils> GetPanelLayer() const;
    engine::Handle<engine::Canvas> FindSourceCanvas() const;
    void SetNormalLayer(const LayerUtils& layer);
    void SetEffectLayer(const LayerUtils& layer);

    LayerSettingType layerSettingType = LayerSettingType::Normal;
    bool autoSetting = true;
    int fixedPanelId = 0;
    int orderOpValue = 0;
    std::optional<std::vector<engine::Handle<engine::Renderer>>> m_effects;
};

}  // namespace rivod
