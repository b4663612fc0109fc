#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/render/property_block.h"

namespace rivod::engine {

struct ShaderDefinition;
namespace gl {
class ProgramSet;
}

/// The shaders that are part of the engine; docs/content.md lists their properties.
namespace standard_shader {
inline constexpr std::string_view kLit = "Lit";
inline constexpr std::string_view kLitTransparent = "Lit/Transparent";
inline constexpr std::string_view kUnlit = "Unlit";
inline constexpr std::string_view kUnlitTransparent = "Unlit/Transparent";
inline constexpr std::string_view kParticlesAdditive = "Particles/Additive";
inline constexpr std::string_view kParticlesBlended = "Particles/Blended";
inline constexpr std::string_view kSprite = "Sprites/Default";
inline constexpr std::string_view kInterface = "UI/Default";
inline constexpr std::string_view kSkyGradient = "Skybox/Gradient";
inline constexpr std::string_view kProjectorShadow = "Projector/Shadow";
inline constexpr std::string_view kShadowCaster = "Projector/Caster";
inline constexpr std::string_view kCopy = "Hidden/Copy";
/// Plain magenta: stands for a shader that is missing or does not compile.
inline constexpr std::string_view kError = "Hidden/Error";
}  // namespace standard_shader

/// GLSL ES code with its passes and properties, compiled when first drawn. docs/content.md has the file format.
class Shader final : public Asset {
public:
    explicit Shader(ShaderDefinition definition);
    ~Shader() override;

    /// Throws Error for a malformed header. Faults in the code itself are logged when it is first drawn.
    static std::shared_ptr<Shader> Parse(std::string_view text);
    /// By the name in its header: a standard shader, or one in an open bundle or the package. Null when unknown.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static std::shared_ptr<Shader> FindStandard(std::string_view name);
    /// Values for the uniforms that neither a renderer's block nor its material gives.
    static PropertyBlock& Globals();

    int PassCount() const;
    int RenderQueue() const;
    /// Empty when absent.
    std::string_view Tag(std::string_view name) const;

    // For the drawing code.
    const ShaderDefinition& Definition() const { return *m_definition; }
    gl::ProgramSet& OnDevice() const;

private:
    std::unique_ptr<const ShaderDefinition> m_definition;
    mutable std::unique_ptr<gl::ProgramSet> m_programs;
};

/// The name of a standard shader, or a reference.
template <>
struct FieldKind<std::shared_ptr<Shader>> {
    static void Read(std::shared_ptr<Shader>& shader, const base::Json& json, ReadContext& context);
};

}  // namespace rivod::engine
