#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/scene.h"

namespace rivod::engine {

/// Builds the objects of one template or scene file (docs/content.md). All objects and components are made before any
/// field is read, so a reference may point ahead. After an Error the caller destroys the roots.
class TreeReader final : public ReadContext {
public:
    /// The roots go into `scene`, which must not be active yet. `assets` resolves references to other files.
    TreeReader(detail::SceneData& scene, ReadContext& assets);

    void AddRoot(const base::Json& json, std::string_view defaultName);
    /// Reads the fields, and tells the components that they have been read.
    void Finish();

    const std::vector<Handle<SceneObject>>& Roots() const { return m_roots; }
    /// The other templates that the objects refer to or are copies of.
    const std::vector<std::shared_ptr<Asset>>& UsedTemplates() const { return m_templates; }

    Entity* FindEntity(std::string_view reference, bool (*accepts)(const Entity&)) override;
    std::shared_ptr<Asset> FindAsset(std::string_view reference, bool (*accepts)(const Asset&)) override;

private:
    struct UnreadFields {
        Handle<Component> component;
        const base::Json* json;
    };

    void AddObject(const base::Json& json, SceneObject* parent, std::string_view defaultName);
    void Apply(const base::Json& json, SceneObject& object);
    void ApplyKey(std::string_view key, const base::Json& value, SceneObject& object);
    void ApplyComponents(const base::Json& list, SceneObject& object);
    SceneObject& RootOfTemplate(std::string_view reference);
    SceneObject* FindObject(std::string_view path);

    detail::SceneData& m_scene;
    ReadContext& m_assets;
    int m_entitiesAtStart = Entity::LiveCount();
    std::vector<Handle<SceneObject>> m_roots;
    std::vector<std::shared_ptr<Asset>> m_templates;
    std::vector<UnreadFields> m_unread;
    std::map<std::string, Handle<Entity>, std::less<>> m_ids;
    /// The object being read: relative paths start here, and errors name it.
    Handle<SceneObject> m_current;
};

/// Fills a scene that is loading from the text of its file. Throws Error naming the place.
void ReadScene(const Scene& scene, std::string_view text, ReadContext& assets);

}  // namespace rivod::engine
