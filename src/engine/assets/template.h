#pragma once

#include <memory>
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

/// Builds a template of JSON text, whose references lead to the open bundles. Throws Error naming the place.
std::shared_ptr<Template> ParseTemplate(std::string_view json);

}  // namespace rivod::engine
