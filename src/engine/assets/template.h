#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace rivod::engine {

/// A tree of objects that lies in no scene and never runs: it is there to be looked at and cloned.
/// Whoever keeps only a handle to the root keeps the root's Pin() with it.
class Template : public Asset {
public:
    /// An empty root, for a loader to build on.
    static std::shared_ptr<Template> Create(std::string name);
    /// Takes over a root that a loader made among the templates.
    static std::shared_ptr<Template> Adopt(Handle<SceneObject> root);
    ~Template() override;

    Handle<SceneObject> Root() const { return m_root; }
    /// Holds an asset that the tree reaches only through a handle.
    void Keep(std::shared_ptr<Asset> asset) { m_kept.push_back(std::move(asset)); }

private:
    Template() = default;
    void OnDestroy() override;

    Handle<SceneObject> m_root;
    std::vector<std::shared_ptr<Asset>> m_kept;
};

/// The root of a template; empty for no asset or one of another kind.
Handle<SceneObject> RootOf(const std::shared_ptr<Asset>& asset);

/// What a template's text tells of what reading it makes, before it is read, for the weighing of a load.
struct TemplateWeight {
    /// What its own objects and components make, in bytes: what a copy of it makes, the copies that it starts with
    /// aside. Reading it makes this and its parsed text.
    std::size_t objects = 0;
    /// The templates and models whose copies its objects start with (`"template": "..."`), one entry for each use.
    std::vector<std::string> copies;
    /// The other strings of it that may refer to an asset of another file (`"bundle:asset"`, `":asset"`), each
    /// once.
    std::vector<std::string> references;
};
TemplateWeight WeighTemplate(std::string_view text);

/// Builds a template of JSON text, whose references lead to the open bundles. Throws Error naming the place.
std::shared_ptr<Template> ParseTemplate(std::string_view json);

}  // namespace rivod::engine
