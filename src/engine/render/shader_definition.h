#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/property_block.h"
#include "engine/render/render_state.h"

namespace rivod::engine {

/// A piece of pipeline state. A pass gives each a value, which a material overrides through a float property.
enum StateSlot {
    kBlendState,
    kCullState,
    kDepthTestState,
    kDepthWriteState,
    kDepthOffsetState,
    kColorMaskState,
    kStencilReferenceState,
    kStencilCompareState,
    kStencilPassState,
    kStencilReadMaskState,
    kStencilWriteMaskState,
    kStateSlotCount
};

struct StateSetting {
    /// Its name in shader and material files.
    std::string_view key;
    PropertyId property;
    int standard;
    int (*read)(const base::Json& json);
};

/// By slot.
const std::array<StateSetting, kStateSlotCount>& StateSettings();
std::optional<StateSlot> FindStateSlot(std::string_view key);
/// A number, or a name such as "Transparent" or "Geometry+10".
int ReadRenderQueue(const base::Json& json);
bool IsIdentifier(std::string_view name);

using ShaderTags = std::map<std::string, std::string, std::less<>>;

struct ShaderPass {
    std::array<int, kStateSlotCount> state;
    int lod = 0;
    /// The shader's, with its own laid over them.
    ShaderTags tags;
};

enum class DefaultTexture { White, Black, Gray, Clear, Normal };
constexpr auto EnumNames(DefaultTexture) {
    using enum DefaultTexture;
    return Names<DefaultTexture>(
        {{"white", White}, {"black", Black}, {"gray", Gray}, {"clear", Clear}, {"normal", Normal}});
}

/// What a shader file says.
struct ShaderDefinition {
    /// Throws Error.
    static ShaderDefinition Parse(std::string_view text);

    /// The whole text of one stage. `macros` are lines of "#define".
    std::string VertexSource(std::string_view macros) const;
    std::string FragmentSource(std::string_view macros) const;

    std::string name;
    int queue = render_queue::kGeometry;
    bool fog = true;
    ShaderTags tags;
    std::vector<ShaderPass> passes;
    PropertyBlock defaults;
    std::map<std::string, DefaultTexture, std::less<>> defaultTextures;

    /// The GLSL type of each property.
    std::map<std::string, std::string_view> uniforms;
    std::string sharedCode;
    std::string vertexCode;
    std::string fragmentCode;
};

}  // namespace rivod::engine
