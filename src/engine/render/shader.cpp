/*
 * Loads shaders, finds them by name and builds their device programs when needed. Parse turns text
 * into a definition that the Shader owns. Find tries the standard shaders embedded in the engine,
 * then open bundles, then the package folder. Standard shaders are cached in the shared
 * ShaderState, which also holds the global property values.
 */
#include "engine/render/shader.h"

#include "engine/assets/asset_kind.h"
#include "engine/assets/bundle.h"
#include "engine/render/embedded_shaders.h"
#include "engine/render/gl/program.h"
#include "engine/render/shader_definition.h"

namespace rivod::engine {
namespace {

constexpr std::string_view kExtension = ".shader";
constexpr std::string_view kPackageFolder = "Shader";

struct ShaderState {
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> standard;
    PropertyBlock globals;
};

/// "Lit/Transparent" lies in "lit_transparent.shader".
std::string StandardFileName(std::string_view name) {
    std::string file(name);
    // Taken as unsigned char because std::tolower is undefined for negative values.
    std::ranges::transform(file, file.begin(), [](unsigned char c) { return c == '/' ? '_' : std::tolower(c); });
    return file.append(kExtension);
}

// A shader's name stands in its header, not its file name, so each shader file is loaded until one
// matches. The first match wins, and open bundles come before the package.
std::shared_ptr<Shader> FindInBundles(std::string_view name) {
    for (const std::shared_ptr<Bundle>& bundle : Bundle::AllOpen()) {
        for (const std::string& file : bundle->AssetNames()) {
            if (!file.ends_with(kExtension)) continue;
            std::shared_ptr<Shader> shader = bundle->Load<Shader>(file);
            if (shader && shader->Name() == name) return shader;
        }
    }
    for (const std::shared_ptr<Asset>& shader : builtin::LoadFolder(kPackageFolder, &IsKind<Shader>)) {
        if (shader->Name() == name) return std::static_pointer_cast<Shader>(shader);
    }
    return nullptr;
}

std::vector<std::shared_ptr<Asset>> LoadShader(const AssetSource& source) {
    return {Shader::Parse(source.bytes)};
}

}  // namespace

RIVOD_ASSET_KIND("Shader", {kExtension}, &LoadShader);

Shader::Shader(ShaderDefinition definition) : m_definition(std::make_unique<ShaderDefinition>(std::move(definition))) {
    SetName(m_definition->name);
}

// Defined here, where ShaderDefinition and gl::ProgramSet are complete types, as the unique_ptrs
// need for deletion.
Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Parse(std::string_view text) {
    return std::make_shared<Shader>(ShaderDefinition::Parse(text));
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    std::shared_ptr<Shader> shader = FindStandard(name);
    return shader ? shader : FindInBundles(name);
}

// After the first success a name gives the same shared object each time. Failures are not cached,
// so an unknown name is looked up again.
std::shared_ptr<Shader> Shader::FindStandard(std::string_view name) {
    auto& standard = Service<ShaderState>().standard;
    if (const auto known = standard.find(name); known != standard.end()) return known->second;
    const std::string_view text = EmbeddedShaderFile(StandardFileName(name));
    if (text.empty()) return nullptr;
    std::shared_ptr<Shader> shader = Parse(text);
    // Different names can lead to one file: "lit/transparent" and "Lit_Transparent" both become
    // "lit_transparent.shader". Only the exact name in the header is accepted.
    if (shader->Name() != name) return nullptr;
    return standard[shader->Name()] = shader;
}

PropertyBlock& Shader::Globals() {
    return Service<ShaderState>().globals;
}

int Shader::PassCount() const {
    return static_cast<int>(m_definition->passes.size());
}

int Shader::RenderQueue() const {
    return m_definition->queue;
}

std::string_view Shader::Tag(std::string_view name) const {
    const auto found = m_definition->tags.find(name);
    return found == m_definition->tags.end() ? std::string_view() : found->second;
}

gl::ProgramSet& Shader::OnDevice() const {
    // Also builds the programs again when the earlier set is no longer usable.
    if (!gl::IsUsable(m_programs)) m_programs = std::make_unique<gl::ProgramSet>(*m_definition);
    return *m_programs;
}

void FieldKind<std::shared_ptr<Shader>>::Read(std::shared_ptr<Shader>& shader, const base::Json& json,
                                              ReadContext& context) {
    // A standard name wins over an asset reference with the same text. JSON null clears the
    // shader, and anything else is left to the context to resolve.
    shader = json.IsNull() ? nullptr : Shader::FindStandard(json.AsString());
    if (shader || json.IsNull()) return;
    shader = std::static_pointer_cast<Shader>(context.FindAsset(json.AsString(), &IsKind<Shader>));
}

}  // namespace rivod::engine
