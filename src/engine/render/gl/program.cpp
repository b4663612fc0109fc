/*
 * Compiles shaders into GL programs, one variant for each combination of pass, features, LOD and
 * keywords that draws ask for. A ProgramSet first scans the source for the names that its
 * preprocessor conditions test. Find then reduces a material's keywords to those names in m_used,
 * searches the variants by them, and on a miss builds a Program from the variant's macros. A
 * Program links both stages and records the uniform locations once.
 */
#include "engine/render/gl/program.h"

#include <GLES3/gl3.h>

#include "base/log.h"
#include "base/strings.h"
#include "engine/core/process_memory.h"

namespace rivod::engine::gl {
namespace {

constexpr std::string_view kNameStart = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
constexpr std::string_view kNameRest = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789";

// The order must follow EngineUniform, since Location() indexes by it. A missing name would leave
// a null pointer at the end of the array.
constexpr std::array<const char*, kEngineUniformCount> kEngineUniformNames{"u_model",
                                                                           "u_view",
                                                                           "u_projection",
                                                                           "u_cameraPosition",
                                                                           "u_time",
                                                                           "u_tint",
                                                                           "u_clipRect",
                                                                           "u_fog",
                                                                           "u_fogColor",
                                                                           "u_ambient",
                                                                           "u_lightDirections",
                                                                           "u_lightColors",
                                                                           "u_lightmapScaleOffset",
                                                                           "u_lightmap",
                                                                           "u_lightmapDirection",
                                                                           "u_sceneDepth",
                                                                           "u_clipToWorld"};

constexpr std::pair<Feature, std::string_view> kFeatureMacros[] = {
    {kSkinned, "SKINNED"}, {kRectClip, "RECT_CLIP"},   {kAlphaClip, "ALPHA_CLIP"},
    {kFogged, "FOG"},      {kLightmapped, "LIGHTMAP"}, {kDirectionalLightmap, "DIRECTIONAL_LIGHTMAP"}};

std::string InfoLog(GLuint name, decltype(&glGetShaderInfoLog) get) {
    // Zeroed, so it reads as an empty string if GL writes nothing. Longer logs are cut to 2,047
    // characters.
    std::array<char, 2048> text{};
    get(name, text.size(), nullptr, text.data());
    return text.data();
}

/// Gives the compiler's message when it fails.
std::optional<std::string> AttachStage(GLuint program, GLenum kind, const std::string& source) {
    const GLuint stage = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    glAttachShader(program, stage);
    // GL only marks an attached stage for deletion and frees it with the program, so its status
    // and log can still be read below, and neither outcome has to release it.
    glDeleteShader(stage);
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    return compiled ? std::nullopt : std::optional(InfoLog(stage, &glGetShaderInfoLog));
}

std::optional<std::string> Link(GLuint program) {
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? std::nullopt : std::optional(InfoLog(program, &glGetProgramInfoLog));
}

}  // namespace

Program::Program(const ShaderDefinition& shader, std::string_view macros) : m_name(glCreateProgram()) {
    std::optional<std::string> failure = AttachStage(m_name, GL_VERTEX_SHADER, shader.VertexSource(macros));
    if (!failure) failure = AttachStage(m_name, GL_FRAGMENT_SHADER, shader.FragmentSource(macros));
    if (!failure) failure = Link(m_name);
    if (failure) {
        // The destructor does not run when the constructor throws, so the name is released here.
        glDeleteProgram(m_name);
        throw base::Error("The shader \"{0}\" does not compile: {1}", shader.name, *failure);
    }

    const GLuint bones = glGetUniformBlockIndex(m_name, "Bones");
    if (bones != GL_INVALID_INDEX) glUniformBlockBinding(m_name, bones, kBoneBlockBinding);
    std::ranges::transform(kEngineUniformNames, m_engineLocations.begin(),
                           [&](const char* name) { return glGetUniformLocation(m_name, name); });
    ListUniforms(shader);
}

Program::~Program() {
    if (!IsLost()) glDeleteProgram(m_name);
}

void Program::Use() const {
    glUseProgram(m_name);
}

void Program::ListUniforms(const ShaderDefinition& shader) {
    GLint uniformCount = 0;
    glGetProgramiv(m_name, GL_ACTIVE_UNIFORMS, &uniformCount);
    for (GLint index = 0; index < uniformCount; ++index) {
        std::array<char, 256> text{};
        GLint count = 0;
        GLenum type = 0;
        glGetActiveUniform(m_name, index, text.size(), nullptr, &count, &type, text.data());
        std::string name = text.data();
        // GL reports an array under its first element: "_Weights[0]" becomes "_Weights", and count
        // holds its length.
        if (name.ends_with("[0]")) name.resize(name.size() - 3);
        // The engine fills the "u_" uniforms itself, and the location of a "_TexelSize" is
        // recorded with the uniform it belongs to.
        if (name.starts_with("u_") || name.ends_with("_TexelSize")) continue;

        const auto standard = shader.defaultTextures.find(name);
        m_uniforms.push_back({name, glGetUniformLocation(m_name, name.c_str()), type, count,
                              standard == shader.defaultTextures.end() ? DefaultTexture::Black : standard->second,
                              glGetUniformLocation(m_name, (name + "_TexelSize").c_str())});
    }
}

// Pass 1, LOD 2 and features 9 (1 + 8) define PASS as 1, LOD as 2, then SKINNED and FOG, followed
// by the keywords.
std::string ProgramSet::Variant::Macros() const {
    std::string macros = base::Format("#define PASS {0}\n#define LOD {1}\n", pass, lod);
    for (const auto& [feature, name] : kFeatureMacros) {
        if (features & feature) macros += base::Format("#define {0}\n", name);
    }
    for (const std::string& keyword : keywords) macros += base::Format("#define {0}\n", keyword);
    return macros;
}

ProgramSet::ProgramSet(const ShaderDefinition& shader) : m_shader(shader) {
    // A keyword is a macro: only a name that a condition of the code tests can change what compiles.
    for (const std::string& source : {shader.VertexSource(""), shader.FragmentSource("")}) {
        for (std::string_view rest = source; !rest.empty();) {
            std::string_view line = rest.substr(0, rest.find('\n'));
            rest.remove_prefix(std::min(line.size() + 1, rest.size()));
            line = base::TrimStart(line, " \t");
            if (!line.starts_with("#if") && !line.starts_with("#elif")) continue;
            // Drops the directive word, so that "#if defined(GLOW) && LOD > 1" leaves defined,
            // GLOW and LOD to be collected. Names that no material has as a keyword simply match
            // nothing later.
            line.remove_prefix(line.find_first_of(" \t(") == line.npos ? line.size() : line.find_first_of(" \t("));
            for (std::size_t at = 0; at < line.size();) {
                const std::size_t start = line.find_first_of(kNameStart, at);
                if (start == line.npos) break;
                const std::size_t end = std::min(line.find_first_not_of(kNameRest, start), line.size());
                // A letter straight after a digit belongs to a number, as the x in 0x10 does, and
                // starts no name.
                if (start == 0 || kNameRest.find(line[start - 1]) == kNameRest.npos) {
                    m_tested.emplace_back(line.substr(start, end - start));
                }
                at = end;
            }
        }
    }
    // Sorted because unique drops only neighbouring duplicates, and because this order carries
    // over to m_used.
    std::ranges::sort(m_tested);
    m_tested.erase(std::ranges::unique(m_tested).begin(), m_tested.end());
}

// The keywords must be sorted for the binary search. The result follows the order of m_tested, so
// equal sets give equal sequences that can be compared element by element. Its views point into
// m_tested, which therefore must not change after construction.
void ProgramSet::PickTested(std::span<const std::string> keywords) {
    m_used.clear();
    if (keywords.empty()) return;
    for (const std::string& name : m_tested) {
        if (std::ranges::binary_search(keywords, name)) m_used.emplace_back(name);
    }
}

ProgramSet::Variant* ProgramSet::Existing(int pass, unsigned features, int lod) {
    for (Variant& variant : m_variants) {
        if (variant.pass == pass && variant.features == features && variant.lod == lod &&
            std::ranges::equal(variant.keywords, m_used)) {
            return &variant;
        }
    }
    return nullptr;
}

// Ignores pass, features and LOD: a set counts once, however many variants it has.
bool ProgramSet::IsNewKeywordSet() const {
    return !m_used.empty() && std::ranges::none_of(m_variants, [&](const Variant& variant) {
        return std::ranges::equal(variant.keywords, m_used);
    });
}

// The returned program is owned through a pointer, so it stays put when m_variants grows, while
// the address of a Variant may not.
const Program* ProgramSet::Find(int pass, unsigned features, int lod, std::span<const std::string> keywords) {
    PickTested(keywords);
    if (const Variant* variant = Existing(pass, features, lod)) return variant->program.get();
    // Worked out before the variant is added, after which the set would no longer count as new.
    const bool newSet = IsNewKeywordSet();
    // With 32 sets counted, a known set may still gain a variant for another pass if memory
    // allows, while a 33rd set falls back. A draw without keywords is not refused here, so the
    // fallback itself can still compile.
    if (!m_used.empty() && ((newSet && m_keywordSets >= kMostKeywordSets) || !ProcessMemory::Fits(kVariantBytes))) {
        if (!std::exchange(m_cutLogged, true)) {
            base::LogWarning(
                "The shader \"{0}\" draws without its keywords from now on: {1} sets of them have "
                "variants, or the process has no room for another",
                m_shader.name, m_keywordSets);
        }
        m_used.clear();
        if (const Variant* variant = Existing(pass, features, lod)) return variant->program.get();
    }
    if (newSet && !m_used.empty()) ++m_keywordSets;
    // Listed before compiling: if Program throws, the entry stays with a null program, and later
    // calls for the same variant return null without compiling again.
    Variant& variant = m_variants.emplace_back(Variant{pass, features, lod, {m_used.begin(), m_used.end()}});
    base::Guarded([&] { variant.program = std::make_unique<Program>(m_shader, variant.Macros()); });
    return variant.program.get();
}

}  // namespace rivod::engine::gl
