#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/gl/resource.h"
#include "engine/render/shader_definition.h"

namespace rivod::engine::gl {

/// The uniforms of "common.glsl", which the engine fills.
enum EngineUniform {
    kModel,
    kView,
    kProjection,
    kCameraPosition,
    kTime,
    kTint,
    kClipRect,
    kFog,
    kFogColor,
    kAmbient,
    kLightDirections,
    kLightColors,
    kLightmapScaleOffset,
    kLightmap,
    kLightmapDirection,
    kSceneDepth,
    kClipToWorld,
    kEngineUniformCount
};

/// What a draw needs of any shader; each is a macro in the code.
enum Feature : unsigned {
    kSkinned = 1,
    kRectClip = 2,
    kAlphaClip = 4,
    kFogged = 8,
    kLightmapped = 16,
    kDirectionalLightmap = 32
};

inline constexpr unsigned kBoneBlockBinding = 0;

/// One variant of a shader, compiled and linked.
class Program : public Resource {
public:
    /// A uniform that properties fill.
    struct Uniform {
        PropertyId id;
        int location;
        unsigned type;
        int count;
        // Of samplers only.
        DefaultTexture standardTexture;
        int texelSizeLocation;
    };

    /// Throws Error with the compiler's message.
    Program(const ShaderDefinition& shader, std::string_view macros);
    ~Program();

    void Use() const;
    /// -1 for one that the code does not use.
    int Location(EngineUniform uniform) const { return m_engineLocations[uniform]; }
    std::span<const Uniform> Uniforms() const { return m_uniforms; }

private:
    void ListUniforms(const ShaderDefinition& shader);

    unsigned m_name = 0;
    std::array<int, kEngineUniformCount> m_engineLocations;
    std::vector<Uniform> m_uniforms;
};

/// The variants of one shader that were asked for so far.
class ProgramSet : public Resource {
public:
    explicit ProgramSet(const ShaderDefinition& shader);

    /// Null for one that does not compile, which is logged the first time. `keywords` are in order, as a material
    /// keeps them; only those that the shader's code tests make a variant of their own, and no more than
    /// kMostKeywordSets sets of them do, each while the process has room for it: past that, the shader draws without
    /// them, which is logged once.
    const Program* Find(int pass, unsigned features, int lod, std::span<const std::string> keywords);

    static constexpr std::size_t kMostKeywordSets = 32;
    /// What a variant holds once compiled, for the software renderer: its code and its compiled form. 2,000
    /// variants of the interface's shader, each drawn once, took 2,468 MB, about 1.2 MB each.
    static constexpr std::size_t kVariantBytes = 2 << 20;

private:
    struct Variant {
        int pass;
        unsigned features;
        int lod;
        std::vector<std::string> keywords;
        std::unique_ptr<Program> program;

        std::string Macros() const;
    };

    Variant* Existing(int pass, unsigned features, int lod);
    /// Fills m_used with those of `keywords` that the code's conditions test.
    void PickTested(std::span<const std::string> keywords);
    bool IsNewKeywordSet() const;

    const ShaderDefinition& m_shader;
    std::vector<Variant> m_variants;
    /// The names that the code's preprocessor conditions test, in order.
    std::vector<std::string> m_tested;
    std::vector<std::string_view> m_used;
    std::size_t m_keywordSets = 0;
    bool m_cutLogged = false;
};

}  // namespace rivod::engine::gl
