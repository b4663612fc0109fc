#include "engine/assets/template.h"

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

}  // namespace

RIVOD_ASSET_KIND("Template", {".template"}, &LoadTemplate);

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
