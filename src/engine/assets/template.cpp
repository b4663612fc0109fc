#include "engine/assets/template.h"

#include <cctype>
#include <set>
#include <unordered_map>

#include "engine/assets/open_bundle.h"
#include "engine/assets/tree_reader.h"
#include "engine/core/world.h"

namespace rivod::engine {
namespace {

std::shared_ptr<Template> ReadTemplate(std::string_view text, std::string_view name, ReadContext& assets) {
    const base::Json json = base::Json::Parse(text);
    TreeReader reader(World::Get().Templates(), assets);
    try {
        reader.AddRoot(json, name);
        reader.Finish();
    } catch (...) {
        for (const Handle<SceneObject> root : reader.Roots()) DestroyImmediate(root);
        throw;
    }
    auto made = Template::Adopt(reader.Roots().front());
    for (const auto& used : reader.UsedTemplates()) made->Keep(used);
    return made;
}

std::vector<std::shared_ptr<Asset>> LoadTemplate(const AssetSource& source) {
    return {ReadTemplate(source.bytes, source.name, source.context)};
}

/// The most that a component of that name costs, by its full name or its name without the namespace.
std::size_t ComponentCost(std::string_view name) {
    static const auto costs = [] {
        std::unordered_map<std::string_view, std::size_t> byName;
        for (const ComponentType* type : ComponentType::All()) {
            const std::string_view full = type->Name();
            for (const std::string_view key : {full, full.substr(full.rfind('.') + 1)}) {
                byName[key] = std::max(byName[key], type->Cost());
            }
        }
        return byName;
    }();
    const auto found = costs.find(name);
    return found == costs.end() ? 0 : found->second;
}

/// What reading the template makes, by its text: the parsed text beside its objects, which WeighTemplate gives.
/// Copies of other templates are weighed by the bundle that loads it, which can find them.
std::size_t DeclaredByTemplate(const std::string& text) {
    constexpr std::size_t kParsedPerByte = 8;
    return text.size() * kParsedPerByte + WeighTemplate(text).objects;
}

}  // namespace

RIVOD_ASSET_KIND("Template", {".template"}, &LoadTemplate, nullptr, &DeclaredByTemplate);

TemplateWeight WeighTemplate(std::string_view text) {
    // Every object is a JSON object of the text, and so is every component and override, so each JSON object is
    // weighed as an object with its transform, and each component by its type.
    const std::size_t perObject =
        HostMemory::kEntityOverhead + sizeof(SceneObject) + ComponentType::Of<Transform>().Cost();
    TemplateWeight weight;
    std::set<std::string_view> references;
    // The key whose value comes next, while nothing else has come between.
    std::string_view key;
    bool afterKey = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            weight.objects += perObject;
        } else if (c == '"') {
            const std::size_t start = i + 1;
            bool escaped = false;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') {
                    escaped = true;
                    ++i;
                }
            }
            const std::string_view string = text.substr(start, std::min(i, text.size()) - start);
            std::size_t next = i + 1;
            while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
            if (next < text.size() && text[next] == ':') {
                key = string;
                afterKey = true;
                i = next;
                continue;
            }
            if (afterKey && key == "type") {
                weight.objects += ComponentCost(string);
            } else if (afterKey && key == "template" && !escaped) {
                weight.copies.emplace_back(string);
            } else if (!escaped && string.find(':') != string.npos) {
                references.insert(string);
            }
            afterKey = false;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) afterKey = false;
    }
    weight.references.assign(references.begin(), references.end());
    return weight;
}

std::shared_ptr<Template> Template::Create(std::string name) {
    return Adopt(&World::Get().NewObject(std::move(name), nullptr, World::Get().Templates()));
}

std::shared_ptr<Template> Template::Adopt(Handle<SceneObject> root) {
    const std::shared_ptr<Template> made(new Template());
    made->m_root = root;
    World::SetTemplate(*root, made);
    return made;
}

Template::~Template() {
    DestroyImmediate(m_root);
}

void Template::OnDestroy() {
    DestroyImmediate(m_root);
    m_kept.clear();
}

Handle<SceneObject> RootOf(const std::shared_ptr<Asset>& asset) {
    const auto* found = dynamic_cast<const Template*>(asset.get());
    return found ? found->Root() : nullptr;
}

std::shared_ptr<Template> ParseTemplate(std::string_view json) {
    const auto nowhere = OpenBundle::Empty();
    return ReadTemplate(json, "Template", *nowhere);
}

}  // namespace rivod::engine
