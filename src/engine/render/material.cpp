/*
 * Reads materials from JSON and manages their shader, keywords and queue. Material files and
 * fields that hold a material inline both go through ReadMaterial, which settles the shader first
 * and then applies the other keys, because the shader's defaults decide how a property is read. A
 * material without a usable shader falls back to the error shader, so the other methods use
 * m_shader without a check.
 */
#include "engine/render/material.h"

#include "base/log.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/bundle.h"
#include "engine/core/runtime.h"
#include "engine/render/shader_definition.h"

namespace rivod::engine {
namespace {

struct DefaultMaterials {
    // The transparent comparison lets Default search with a string_view without building a string.
    std::map<std::string, std::shared_ptr<Material>, std::less<>> byShader;
};

template <class T>
T ReadAs(const base::Json& json, ReadContext& context) {
    T value{};
    ReadValue(value, json, context);
    return value;
}

/// The property's default tells what kind of value it takes.
void ReadProperty(Material& material, const std::string& name, const base::Json& json, ReadContext& context) {
    const PropertyBlock::Value* standard = material.FindValue(name);
    if (!standard) {
        // A render state setting is accepted even if the shader declares no such property; any
        // other unknown name is an error.
        const auto setting = std::ranges::find(StateSettings(), PropertyId(name), &StateSetting::property);
        if (setting == StateSettings().end()) {
            throw base::Error("the shader \"{0}\" has no property \"{1}\"", material.GetShader()->Name(), name);
        }
    }
    // For a state setting without a default `standard` is null; get_if then gives null as well,
    // and the value is read as a number.
    if (std::get_if<Vector4>(standard)) {
        material.SetColor(name, ReadAs<Color>(json, context));
    } else if (std::get_if<std::shared_ptr<Texture>>(standard)) {
        material.SetTexture(name, ReadAs<std::shared_ptr<Texture>>(json, context));
    } else {
        material.SetFloat(name, json.AsFloat());
    }
}

std::shared_ptr<Material> ReadMaterial(const base::Json& json, ReadContext& context) {
    // Looked up ahead of the loop, so the place of "shader" among the keys doesn't matter.
    const base::Json* shader = json.Find("shader");
    auto material = shader ? std::make_shared<Material>(ReadAs<std::shared_ptr<Shader>>(*shader, context))
                           : Material::Create(standard_shader::kLit);
    for (const auto& [key, value] : json.AsObject()) {
        if (key == "name") {
            material->SetName(value.AsString());
        } else if (key == "queue") {
            material->SetRenderQueue(ReadRenderQueue(value));
        } else if (key == "keywords") {
            for (const base::Json& keyword : value.AsArray()) material->EnableKeyword(keyword.AsString());
        } else if (const std::optional<StateSlot> slot = FindStateSlot(key)) {
            const StateSetting& setting = StateSettings()[*slot];
            material->SetFloat(setting.property, static_cast<float>(setting.read(value)));
        } else if (key != "shader") {
            ReadProperty(*material, key, value, context);
        }
    }
    return material;
}

std::vector<std::shared_ptr<Asset>> LoadMaterial(const AssetSource& source) {
    const base::Json json = base::Json::Parse(source.bytes);
    const std::shared_ptr<Material> material = ReadMaterial(json, source.context);
    // The constructor named the material after its shader; a file that gives no name must not pass
    // that on.
    if (!json.Find("name")) material->SetName({});
    return {material};
}

}  // namespace

RIVOD_ASSET_KIND("Material", {".material"}, &LoadMaterial, nullptr, &AssetKind::DeclaredByJson);

Material::Material(std::shared_ptr<Shader> shader) {
    // Must come before SetName, which reads the name from m_shader.
    SetShader(std::move(shader));
    SetName(m_shader->Name());
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    std::shared_ptr<Shader> shader = Shader::Find(shaderName);
    if (!shader) base::LogError("There is no shader \"{0}\"", shaderName);
    return std::make_shared<Material>(std::move(shader));
}

const std::shared_ptr<Material>& Material::Default(std::string_view shaderName) {
    auto& materials = Service<DefaultMaterials>().byShader;
    auto entry = materials.find(shaderName);
    if (entry == materials.end()) entry = materials.emplace(shaderName, nullptr).first;
    // Fills a new entry, and also replaces a material that has been destroyed since. The returned
    // reference is to the map's own entry, which stays in place when other shaders are added.
    if (!IsAlive(entry->second)) entry->second = Create(shaderName);
    return entry->second;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    m_shader = shader ? std::move(shader) : Shader::FindStandard(standard_shader::kError);
    FillFrom(m_shader->Definition().defaults);
}

void Material::EnableKeyword(std::string_view keyword) {
    // The shading language allows no longer identifier; the material keeps every keyword that it is given.
    constexpr std::size_t kLongestIdentifier = 1024;
    if (keyword.size() > kLongestIdentifier) {
        throw base::Error("a keyword of {0} bytes can't be a shader keyword", keyword.size());
    }
    if (!IsIdentifier(keyword)) throw base::Error("\"{0}\" can't be a shader keyword", keyword);
    // Inserting at the lower bound keeps the list sorted and free of duplicates, as the binary
    // search in IsKeywordEnabled needs: "B" goes between "A" and "C".
    if (!IsKeywordEnabled(keyword)) m_keywords.emplace(std::ranges::lower_bound(m_keywords, keyword), keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(m_keywords, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::binary_search(m_keywords, keyword);
}

int Material::RenderQueue() const {
    // Any negative queue, not just -1, means the shader's own.
    return m_queue < 0 ? m_shader->RenderQueue() : m_queue;
}

void FieldKind<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& material, const base::Json& json,
                                                ReadContext& context) {
    // A string is a reference and null empties the field; anything else is read as a new material
    // that belongs to this field.
    if (json.IsString()) {
        material = std::static_pointer_cast<Material>(context.FindAsset(json.AsString(), &IsKind<Material>));
    } else {
        material = json.IsNull() ? nullptr : ReadMaterial(json, context);
    }
}

}  // namespace rivod::engine
