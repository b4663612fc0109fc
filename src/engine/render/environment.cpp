/*
 * Keeps at most one environment for each scene and picks the one in force. Creating a
 * SceneEnvironment installs a copy of its fields, so later changes to the component don't reach
 * what Current returns.
 */
#include "engine/render/environment.h"

#include <list>

#include "engine/core/core.h"

namespace rivod::engine {
namespace {

class SceneEnvironments {
public:
    Environment& Current() {
        m_entries.remove_if([](const Entry& entry) { return !entry.scene.IsValid(); });
        const Scene active = Scenes::Active();
        Entry* chosen = nullptr;
        for (Entry& entry : m_entries) {
            if (entry.scene == active && entry.authored) return entry.environment;
            // Each authored entry replaces the choice before it, so the last one installed wins.
            // Defaults of the active scene count only while nothing is chosen.
            if (entry.authored || (!chosen && entry.scene == active)) chosen = &entry;
        }
        // With nothing to choose, the active scene gets defaults, which are stored so that changes
        // to them last.
        return (chosen ? *chosen : m_entries.emplace_back(Entry{active})).environment;
    }

    void Install(const Scene& scene, const Environment& environment) {
        // Also drops defaults handed out earlier for this scene. Adding at the back makes the new
        // entry the latest.
        m_entries.remove_if([&](const Entry& entry) { return entry.scene == scene; });
        m_entries.push_back({scene, environment, true});
    }

private:
    struct Entry {
        Scene scene;
        Environment environment;
        /// False for the defaults that a scene without a SceneEnvironment gets.
        bool authored = false;
    };

    std::list<Entry> m_entries;
};

}  // namespace

RIVOD_COMPONENT(SceneEnvironment, "HostEngine.SceneEnvironment");

void Lightmap::Describe(Fields<Lightmap>& fields) {
    fields.Add("color", &Lightmap::color).Add("direction", &Lightmap::direction);
}

Environment& Environment::Current() {
    return Service<SceneEnvironments>().Current();
}

void SceneEnvironment::Describe(Fields<SceneEnvironment>& fields) {
    fields.Add("ambientColor", &Environment::ambientColor)
        .Add("fogMode", &Environment::fogMode)
        .Add("fogColor", &Environment::fogColor)
        .Add("fogStart", &Environment::fogStart)
        .Add("fogEnd", &Environment::fogEnd)
        .Add("fogDensity", &Environment::fogDensity)
        .Add("skybox", &Environment::skybox)
        .Add("lightmaps", &Environment::lightmaps)
        .Add("lightmapsMode", &Environment::lightmapsMode);
}

void SceneEnvironment::OnCreate() {
    Service<SceneEnvironments>().Install(Object()->GetScene(), *this);
}

}  // namespace rivod::engine
