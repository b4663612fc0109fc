#include "engine/assets/scene_loading.h"

#include "base/log.h"
#include "engine/assets/open_bundle.h"
#include "engine/assets/tree_reader.h"
#include "engine/core/host_memory.h"
#include "engine/core/runtime.h"
#include "engine/core/work_meter.h"
#include "engine/core/world.h"

namespace rivod::engine {
namespace {

constexpr float kProgressWhenBuilt = 0.9f;

class SceneLoad final : public SceneRequest {
public:
    /// Null, and a logged error, for an unknown name.
    static std::shared_ptr<SceneLoad> Begin(const std::string& name, SceneLoadMode mode) {
        const auto& bundles = Service<BundleShelf>().All();
        for (auto bundle = bundles.rbegin(); bundle != bundles.rend(); ++bundle) {
            if (const auto* file = (*bundle)->FindScene(name)) return std::make_shared<SceneLoad>(*bundle, *file, mode);
        }
        base::LogError("the scene {0} is neither in the package nor in an open bundle", name);
        return nullptr;
    }

    /// A load that a script asks for is weighed here, by the objects and components that the file declares, and
    /// metered as it builds them, in this frame or a later one.
    SceneLoad(std::shared_ptr<OpenBundle> bundle, const OpenBundle::File& file, SceneLoadMode mode)
        : m_bundle(std::move(bundle)),
          m_path(file.path),
          m_metered(ProcessMemory::InScriptCall()),
          m_making(m_metered ? ProcessMemory::Admit(DeclaredByScene(file.bytes)) : ProcessMemory::Reservation()),
          m_text(file.bytes),
          m_mode(mode),
          m_scene(World::Get().BeginLoading(std::string(file.Stem()))) {}

    bool IsDone() const override { return m_progress == 1; }
    float Progress() const override { return m_progress; }
    void AllowActivation(bool allow) override { m_mayActivate = allow; }
    const Scene& Result() const override { return m_scene; }

    /// The first step builds the objects, the second brings them to life. True when the load is over.
    bool Step() {
        if (!m_scene.IsValid()) {
            m_making.Release();
            m_progress = 1;
        } else if (m_progress == 0) {
            Build();
            m_progress = kProgressWhenBuilt;
        } else if (m_mayActivate) {
            World::Get().FinishLoading(m_scene, m_mode);
            m_progress = 1;
        }
        return IsDone();
    }

private:
    void Build() {
        std::exception_ptr refused;
        try {
            const WorkMeter meter(m_metered, m_making);
            ReadScene(m_scene, m_text, *m_bundle);
        } catch (const std::exception& error) {
            // Inside the script's call, a refusal of memory reaches the script as such, once nothing of it is left.
            if (ProcessMemory::InScriptCall() && dynamic_cast<const ProcessMemory::NotEnoughMemory*>(&error)) {
                refused = std::current_exception();
            }
            base::LogError("{0}/{1}: {2}", m_bundle->Name(), m_path, error.what());
            Scenes::Unload(m_scene);
        }
        // What the objects hold is the heap's now, or has gone with them.
        m_making.Release();
        if (refused) std::rethrow_exception(refused);
    }

    /// A scene's file is written as a template's.
    static std::size_t DeclaredByScene(const std::string& text) {
        static const AssetKind& kind = AssetKind::ForFile(".template");
        return kind.Declared(text);
    }

    std::shared_ptr<OpenBundle> m_bundle;
    std::string m_path;
    bool m_metered;
    ProcessMemory::Reservation m_making;
    std::string m_text;
    SceneLoadMode m_mode;
    Scene m_scene;
    float m_progress = 0;
    bool m_mayActivate = true;
};

}  // namespace

bool IsBuiltinScene(const std::string& name) {
    const auto package = Service<BundleShelf>().Find(kBuiltinBundle);
    return package && package->FindScene(name);
}

Scene LoadScene(const std::string& name, SceneLoadMode mode) {
    // A scene is the content's, whoever asks for it.
    const HostMemory::Uncharged own;
    const auto load = SceneLoad::Begin(name, mode);
    if (!load) return {};
    while (!load->Step()) continue;
    return load->Result();
}

std::shared_ptr<SceneRequest> LoadSceneAsync(const std::string& name, SceneLoadMode mode) {
    const auto load = SceneLoad::Begin(name, mode);
    if (load) Service<BundleShelf>().Poll([load] { return load->Step(); });
    return load;
}

std::shared_ptr<Operation> UnloadSceneAsync(const Scene& scene) {
    if (!scene.IsLoaded()) Scenes::Unload(scene);
    return Service<BundleShelf>().Defer([scene] { Scenes::Unload(scene); });
}

}  // namespace rivod::engine
