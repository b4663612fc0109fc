/*
 * Loads scenes additively, keeps them hidden until asked for, and groups them into bundles that
 * are shown together. A loader first opens the scene's asset bundle where that mode is on, then
 * loads the scene and remembers its roots, through which it is shown, hidden and searched.
 * Unloading gives back the bundle reference and resets the loader, so it can load again. Bundles
 * share their loaders and pass calls on to them.
 */
#include "scenes/scheduler/scene_loader.h"

#include <algorithm>

#include "base/log.h"
#include "engine/assets/scene_loading.h"
#include "framework/app_const.h"
#include "resources/bundles/asset_bundle_module.h"
#include "scenes/scheduler/loading_manager.h"

namespace rivod {

using namespace engine;

/// One reference to a scene's bundle. Given back before the bundle has opened, it goes as soon as that has.
class SceneLoader::BundleHold {
public:
    static std::shared_ptr<BundleHold> Request(const std::string& scene) {
        const auto hold = std::make_shared<BundleHold>();
        hold->m_scene = scene;
        if (const auto bundles = AssetBundleModule::GetInst()) {
            // The callback holds the object alive until the bundle has opened, even if the loader
            // has long let go of it.
            bundles->LoadSceneAsync(scene, [hold] {
                hold->m_isOpen = true;
                if (!hold->m_isWanted) hold->GiveBack();
            });
        }
        return hold;
    }

    bool IsOpen() const { return m_isOpen; }

    // Releases at most once. Called before the bundle opens, it just clears m_isWanted, and the
    // callback then calls it again to release. Called after a release, it finds m_isOpen false and
    // does nothing.
    void GiveBack() {
        m_isWanted = false;
        const auto bundles = AssetBundleModule::GetInst();
        if (std::exchange(m_isOpen, false) && bundles) bundles->ReleaseResource(m_scene);
    }

private:
    std::string m_scene;
    bool m_isOpen = false;
    bool m_isWanted = true;
};

Routine SceneLoader::LoadScene() {
    UnloadScene();
    if (HostFramework::AppConst::Current().SceneBundleMode && !IsBuiltinScene(m_sceneName)) {
        // The local copy keeps the hold valid in the loop below when UnloadScene empties m_bundle
        // meanwhile.
        const auto bundle = m_bundle = BundleHold::Request(m_sceneName);
        // A bundle that fails never calls back.
        while (!bundle->IsOpen() && IsLoadingBundles()) co_await NextFrame{};
    }

    const std::shared_ptr<SceneRequest> request = LoadSceneAsync(m_sceneName, SceneLoadMode::Additive);
    if (request) {
        // Stored before the load has finished, so that UnloadScene can reach the scene while it is
        // still loading.
        m_scene = request->Result();
        co_await NextFrame{};
        m_progress = request->Progress();
        co_await request;
    }
    // A cancel during the wait has emptied m_scene, and a refused request never filled it. Both
    // end in UnloadScene, which also clears the progress and gives back the bundle.
    m_scene.IsLoaded() ? SetUpScene() : UnloadScene();
}

void SceneLoader::SetUpScene() {
    m_roots = m_scene.Roots();
    // A scene brings these two so that it runs by itself; here the lasting ones exist already.
    for (const Handle<SceneObject> root : m_roots) {
        // Their handles remain in m_roots, which is why later walks test each one.
        if (root->Name() == "UICanvas" || root->Name() == "GameManager") Destroy(root);
    }
    m_progress = 1;
    m_isLoaded = true;
    SetVisible(false);
}

void SceneLoader::UnloadScene() {
    m_isLoaded = false;
    m_progress = 0;
    m_roots.clear();
    // Fields are emptied before their old values are used, so a repeated call has no bundle left
    // to give back.
    if (const auto bundle = std::exchange(m_bundle, nullptr)) bundle->GiveBack();
    Scenes::Unload(std::exchange(m_scene, {}));
}

void SceneLoader::SetVisible(bool visible) const {
    // Walks a copy, because switching an object runs scene code that may unload this scene and
    // clear m_roots.
    for (const Handle<SceneObject> root : std::vector(m_roots)) {
        if (root) root->SetActive(visible);
    }
}

bool SceneLoader::MakeActive() const {
    return IsLoaded() && Scenes::SetActive(m_scene);
}

// For "/Town/Gate/Door" the root is "Town" and the rest, "Gate/Door", is searched below it. A
// missing root stays silent, since the scheduler asks its loaders in turn, but a missing child is
// logged.
Handle<SceneObject> SceneLoader::Find(std::string_view path) const {
    if (path.starts_with('/')) path.remove_prefix(1);
    if (path.empty()) return {};
    const std::size_t slash = path.find('/');
    const auto root = std::ranges::find_if(
        m_roots, [&](Handle<SceneObject> object) { return object && object->Name() == path.substr(0, slash); });
    if (root == m_roots.end()) return {};
    if (slash == path.npos) return *root;
    if (const auto found = (*root)->GetTransform()->Find(path.substr(slash + 1))) return found->Object();
    base::LogError("[SceneSchedulerNative.Find]no this gameObject:{0}", path);
    return {};
}

void SceneBundle::Add(const Loader& loader) {
    if (!Find(loader->SceneName())) m_kLoaders.push_back(loader);
}

void SceneBundle::AddAll(const SceneBundle& other) {
    for (const Loader& loader : other.m_kLoaders) Add(loader);
}

SceneBundle::Loader SceneBundle::Find(std::string_view sceneName) const {
    const auto found = std::ranges::find(m_kLoaders, sceneName, &SceneLoader::SceneName);
    return found == m_kLoaders.end() ? nullptr : *found;
}

bool SceneBundle::IsLoaded() const {
    return std::ranges::all_of(m_kLoaders, &SceneLoader::IsLoaded);
}

// The plain average: scenes at 1 and 0.5 give 0.75. The early return avoids dividing by zero.
float SceneBundle::LoadProgress() const {
    if (m_kLoaders.empty()) return 1;
    float sum = 0;
    for (const Loader& loader : m_kLoaders) sum += loader->LoadProgress();
    return sum / static_cast<float>(m_kLoaders.size());
}

Routine SceneBundle::LoadScene() const {
    // The copied pointers also keep every loader alive while its routine runs.
    const std::vector<Loader> loaders = Loaders();
    for (const Loader& loader : loaders) {
        if (!loader->IsLoaded()) co_await loader->LoadScene();
    }
}

void SceneBundle::UnloadScene() const {
    for (const Loader& loader : Loaders()) loader->UnloadScene();
}

void SceneBundle::SetVisible(bool visible) const {
    for (const Loader& loader : Loaders()) loader->SetVisible(visible);
}

void SceneBundle::HideAllBut(const SceneBundle& shown) const {
    for (const Loader& loader : Loaders()) {
        if (!shown.Find(loader->SceneName())) loader->SetVisible(false);
    }
}

}  // namespace rivod
