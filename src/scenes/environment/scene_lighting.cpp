/*
 * Two scene components that write to the engine's current Environment, which they share with the
 * rest of the program. One sets the ambient colour at every update and can put back the colour it
 * found; the other swaps in its lightmaps when LoadLightmaps is called.
 */
#include "scenes/environment/scene_lighting.h"

#include <algorithm>

namespace rivod {

using namespace engine;

RIVOD_COMPONENT(EnvLightingUpdater, "EnvLightingUpdater");
RIVOD_COMPONENT(SerializedLightmapSetting, "SerializedLightmapSetting");

void EnvLightingUpdater::Describe(Fields<EnvLightingUpdater>& fields) {
    fields.Add("ambientColor", &EnvLightingUpdater::m_AmbientColor)
        .Add("resetWhenDisable", &EnvLightingUpdater::m_ResetWhenDisable);
}

void EnvLightingUpdater::OnEnable() {
    // Read at each enabling, before the first update overwrites it, so OnDisable has the colour
    // from just before this enabling.
    m_OldColor = Environment::Current().ambientColor;
}

void EnvLightingUpdater::OnUpdate() {
    Environment::Current().ambientColor = m_AmbientColor;
}

void EnvLightingUpdater::OnDisable() {
    if (m_ResetWhenDisable) Environment::Current().ambientColor = m_OldColor;
}

void SerializedLightmapSetting::Describe(Fields<SerializedLightmapSetting>& fields) {
    using Self = SerializedLightmapSetting;
    fields.Add("lightmapFar", &Self::m_lightmapFar)
        .Add("lightmapNear", &Self::m_lightmapNear)
        .Add("mode", &Self::m_mode)
        .Add("isSet", &Self::m_isSet)
        .Add("modifyObjs", &Self::m_ModifyObjs)
        .Method("LoadLightmaps", &Self::LoadLightmaps);
}

void SerializedLightmapSetting::LoadLightmaps() {
    // The longer list sets the count: 3 colours and 2 directions make 3 entries, and the third
    // gets no direction from the loops below.
    std::vector<Lightmap> lightmaps(std::max(m_lightmapFar.size(), m_lightmapNear.size()));
    for (std::size_t i = 0; i < m_lightmapFar.size(); ++i) lightmaps[i].color = m_lightmapFar[i];
    for (std::size_t i = 0; i < m_lightmapNear.size(); ++i) lightmaps[i].direction = m_lightmapNear[i];

    Environment& environment = Environment::Current();
    environment.lightmapsMode = m_mode;
    environment.lightmaps = std::move(lightmaps);
}

}  // namespace rivod
