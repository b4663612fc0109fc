#pragma once

#include <array>
#include <optional>

#include "engine/render/draw_queue.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/gl/pipeline_state.h"
#include "engine/render/gl/program.h"

namespace rivod::engine {
struct Environment;
struct Lightmap;
class Shader;
}  // namespace rivod::engine

namespace rivod::engine::gl {

/// The scene behind an image effect.
struct EffectInput {
    const RenderTexture* scene = nullptr;
    View view;
};

/// Draws items into one area of one target. No game code may run, and no other painter draw, while it is in use.
class Painter {
public:
    /// Without an environment there is no fog, ambient light or lightmap.
    Painter(const RenderTexture& target, const PixelArea& area, const View& view,
            const Environment* environment = nullptr);

    /// The item's material gives the values and keywords, and `shader` the code.
    void Draw(const DrawItem& item, const Shader& shader, int pass);
    /// Covers the area, whatever the pass says of depth and culling.
    void Fill(const Texture& source, const Material& material, int pass, const EffectInput& input = {});

private:
    static constexpr int kLightCount = 3;

    const PropertyBlock::Value* FindValue(PropertyId id, const DrawItem& item, const Shader& shader) const;
    PipelineState StateOf(const DrawItem& item, const Shader& shader, int pass) const;
    unsigned FeaturesOf(const DrawItem& item, const Shader& shader) const;
    const Lightmap* LightmapOf(const DrawItem& item) const;

    void SetEngineUniforms(const Program& program, const DrawItem& item, BlendMode blend);
    void SetLights(const Program& program, int layer);
    void SetProperties(const Program& program, const DrawItem& item, const Shader& shader);
    void SetSampler(int location, const Texture* texture, DefaultTexture standard, int texelSizeLocation = -1);
    void SetEffectInput(const Program& program);
    void TakeTextureUnit(int location);

    const RenderTexture& m_target;
    View m_view;
    const Environment* m_environment;
    int m_lod;
    int m_nextUnit = 0;
    /// Set during Fill.
    const EffectInput* m_fillInput = nullptr;

    std::optional<int> m_litLayer;
    std::array<Vector3, kLightCount> m_lightDirections;
    std::array<Vector3, kLightCount> m_lightColors;
};

}  // namespace rivod::engine::gl
