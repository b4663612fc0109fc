#pragma once

#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/environment.h"

namespace rivod {

/// Holds the ambient light at a colour while it is enabled.
class EnvLightingUpdater : public engine::Component {
public:
    static void Describe(engine::Fields<EnvLightingUpdater>& fields);

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    engine::Color m_AmbientColor;
    bool m_ResetWhenDisable = false;
    engine::Color m_OldColor;
};

/// A scene's lightmaps, which are installed only on request.
class SerializedLightmapSetting : public engine::Component {
public:
    static void Describe(engine::Fields<SerializedLightmapSetting>& fields);

    /// Replaces those of the current environment. Listeners and messages may call it.
    void LoadLightmaps();

private:
    // By lightmap index: the colours, and the directions.
    std::vector<std::shared_ptr<engine::Texture>> m_lightmapFar;
    std::vector<std::shared_ptr<engine::Texture>> m_lightmapNear;
    engine::LightmapsMode m_mode = engine::LightmapsMode::NonDirectional;
    // The baking tool's own notes, which scenes may carry.
    bool m_isSet = false;
    std::vector<engine::Handle<engine::SceneObject>> m_ModifyObjs;
};

}  // namespace rivod
