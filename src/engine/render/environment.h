#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace rivod::engine {

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };
constexpr auto EnumNames(FogMode) {
    using enum FogMode;
    return Names<FogMode>(
        {{"Off", Off}, {"Linear", Linear}, {"Exponential", Exponential}, {"ExponentialSquared", ExponentialSquared}});
}

enum class LightmapsMode { NonDirectional, CombinedDirectional };
constexpr auto EnumNames(LightmapsMode) {
    using enum LightmapsMode;
    return Names<LightmapsMode>({{"NonDirectional", NonDirectional}, {"CombinedDirectional", CombinedDirectional}});
}

/// Baked light, which stands for the ambient colour and the lights on the renderers that name it.
struct Lightmap {
    static void Describe(Fields<Lightmap>& fields);

    /// Mid grey leaves a surface as it is.
    std::shared_ptr<Texture> color;
    /// Where the light comes from, packed into 0 to 1. Only CombinedDirectional uses it.
    std::shared_ptr<Texture> direction;
};

/// The light, fog and sky of a scene.
struct Environment {
    /// That of the active scene; when it has none, that of the last loaded scene that has. Changes to it end with
    /// that scene. Do not keep the reference.
    static Environment& Current();

    Color ambientColor{0.45f, 0.47f, 0.52f, 1};
    FogMode fogMode = FogMode::Off;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStart = 0;
    float fogEnd = 300;
    float fogDensity = 0.01f;
    std::shared_ptr<Material> skybox;
    std::vector<Lightmap> lightmaps;
    LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
};

/// Gives the scene that it is created in its environment.
class SceneEnvironment final : public Component, public Environment {
public:
    static void Describe(Fields<SceneEnvironment>& fields);

private:
    void OnCreate() override;
};

}  // namespace rivod::engine
