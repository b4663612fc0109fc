/*
 * Gives scripts access to bundles, built-in assets and scenes. Bundle files pass through
 * RequireScriptContent before they are opened, and names that are handed on as owned strings pass
 * through KeptName first. Synchronous calls return the result itself, while asynchronous ones
 * return a request derived from Operation, which a script can poll through isDone and progress.
 * Scene changes are announced through events shared by the whole scene manager.
 */
#include "binding/binding.h"
#include "engine/assets/bundle.h"
#include "engine/assets/scene_loading.h"
#include "engine/assets/text_asset.h"
#include "framework/storage/script_files.h"

namespace rivod::binding {

using namespace engine;

namespace {

// Scripts open bundles of the store and of the package, as the client does, but no archive elsewhere on disk.
std::shared_ptr<Bundle> OpenForScript(const std::filesystem::path& file) {
    // The path that is opened is the one RequireScriptContent returns, not the script's own
    // argument. Keep the check in front: Bundle::Open is not bound anywhere here without it.
    return Bundle::Open(RequireScriptContent(file));
}

// Applies the same check as OpenForScript, and applies it during the call, before any request
// exists. A new way to open a file from a script needs this step too.
std::shared_ptr<BundleRequest> OpenAsyncForScript(const std::filesystem::path& file) {
    return Bundle::OpenAsync(RequireScriptContent(file));
}

Scene CreateSceneForScript(std::string_view name) {
    // KeptName is given a label for the kind of name, and its result is copied into a string that
    // the scene can own.
    return Scenes::CreateEmpty(std::string(KeptName(name, "scene name")));
}

Scene LoadSceneForScript(std::string_view name, SceneLoadMode mode) {
    return LoadScene(std::string(KeptName(name, "scene name")), mode);
}

// The owned copy matters more here than in LoadSceneForScript: the request can outlive the call,
// and a view into the script's string might not.
std::shared_ptr<SceneRequest> LoadSceneAsyncForScript(std::string_view name, SceneLoadMode mode) {
    return LoadSceneAsync(std::string(KeptName(name, "scene name")), mode);
}

}  // namespace

RIVOD_BINDING(HostEngine_AssetsWrap) {
    Class<TextAsset>(state, "HostEngine.TextAsset")
        .Property<&TextAsset::Text>("text")
        .Property<&TextAsset::Bytes>("bytes");
    // The base of the request classes here and of SceneRequest below, so isDone and progress are
    // bound once. Each derived request adds its own result or control.
    Class<Operation>(state, "HostEngine.AsyncOperation")
        .Property<&Operation::IsDone>("isDone")
        .Property<&Operation::Progress>("progress");
    Class<AssetRequest, Operation>(state, "HostEngine.AssetRequest").Property<&AssetRequest::Result>("asset");
    Class<BundleRequest, Operation>(state, "HostEngine.BundleRequest").Property<&BundleRequest::Result>("bundle");
    // LoadAsset passes the view straight on, since the work ends before the call returns.
    // LoadAssetAsync takes an owned copy through KeptName, because its work can go on afterwards.
    // The Load and LoadAsync functions of Resources follow the same split.
    Class<Bundle>(state, "HostEngine.Bundle")
        .Function<OpenForScript>("LoadFromFile")
        .Function<OpenAsyncForScript>("LoadFromFileAsync")
        .Function<&Bundle::FromMemory>("LoadFromMemory")
        .Function<&Bundle::Contains>("Contains")
        .Function<&Bundle::AssetNames>("GetAllAssetNames")
        .Function("LoadAsset", [](Bundle& self, std::string_view name) { return self.LoadAsset(name); })
        .Function("LoadAssetAsync",
                  [](Bundle& self, std::string_view name) {
                      return self.LoadAssetAsync(std::string(KeptName(name, "asset name")));
                  })
        .Function("LoadAllAssets", [](Bundle& self) { return self.LoadAll(); })
        .Function<&Bundle::Unload>("Unload")
        .Property<&Bundle::Name>("name");
    Library(state, "HostEngine.Resources")
        .Function("Load", [](std::string_view path) { return builtin::LoadAsset(path); })
        .Function(
            "LoadAsync",
            [](std::string_view path) { return builtin::LoadAssetAsync(std::string(KeptName(path, "asset name"))); })
        .Function("LoadAll", [](std::string_view folder) { return builtin::LoadFolder(folder); })
        .Function<UnloadUnusedAssets>("UnloadUnusedAssets");
}

RIVOD_BINDING(HostEngine_SceneManagementWrap) {
    // The names are matched to enumerators by position, so they must keep the order of
    // SceneLoadMode.
    Enum<SceneLoadMode>(state, "HostEngine.SceneManagement.SceneLoadMode").Values({"Single", "Additive"});
    // The __eq entry makes the script's == compare scenes by the engine's operator, so two
    // separate script values for one scene can be equal.
    Class<Scene>(state, "HostEngine.SceneManagement.Scene")
        .Function<&Scene::IsValid>("IsValid")
        .Function<&Scene::Roots>("GetRoots")
        .Function<(&Scene::operator==)>("__eq")
        .Property<&Scene::Name>("name")
        .Property<&Scene::IsLoaded>("isLoaded")
        .Property<&Scene::RootCount>("rootCount");
    // The null getter makes allowActivation write only: a script can set it but not read it back.
    Class<SceneRequest, Operation>(state, "HostEngine.SceneManagement.SceneRequest")
        .Property<nullptr, &SceneRequest::AllowActivation>("allowActivation");
    // LoadScene and LoadSceneAsync fall back to Single when the script gives no mode. The events
    // come from Scenes::On(), returned by reference so that handlers land on the shared events.
    Library(state, "HostEngine.SceneManagement.SceneManager")
        .Function<&Scenes::Active>("GetActiveScene")
        .Function<&Scenes::SetActive>("SetActiveScene")
        .Function<&Scenes::Find>("GetSceneByName")
        .Function<&Scenes::All>("GetAllScenes")
        .Function<CreateSceneForScript>("CreateScene")
        .Function<&Scenes::MoveTo>("MoveToScene")
        .Function<LoadSceneForScript>("LoadScene", {SceneLoadMode::Single})
        .Function<LoadSceneAsyncForScript>("LoadSceneAsync", {SceneLoadMode::Single})
        .Function<UnloadSceneAsync>("UnloadSceneAsync")
        .Event(
            "sceneLoaded", []() -> auto& { return Scenes::On().loaded; })
        .Event(
            "sceneUnloaded", []() -> auto& { return Scenes::On().unloaded; })
        .Event(
            "activeSceneChanged", []() -> auto& { return Scenes::On().activeChanged; });
}

// The script name spells out the argument types after the prefix, with underscores for dots. Scene
// alone, two scenes, and a scene with a load mode are therefore three distinct callback types.
RIVOD_CALLBACK("HostEngine.Events.UIAction_HostEngine_SceneManagement_Scene", base::Action<Scene>);
RIVOD_CALLBACK("HostEngine.Events.UIAction_HostEngine_SceneManagement_Scene_HostEngine_SceneManagement_Scene",
               base::Action<Scene, Scene>);
RIVOD_CALLBACK("HostEngine.Events.UIAction_HostEngine_SceneManagement_Scene_HostEngine_SceneManagement_SceneLoadMode",
               base::Action<Scene, SceneLoadMode>);

}  // namespace rivod::binding
