/*
 * Registers the resource manager with the script state under "HostFramework.ResourceManager".
 * Functions whose native signature already suits scripts are bound directly, and the rest go
 * through small adapters. These pack flat arguments or script tables into native structures, wrap
 * the script callback in a typed one and turn loaded text into byte arrays. Control runs from the
 * script through the adapter to a static call on ResourceManager, and the result of an
 * asynchronous load comes back through the wrapped callback.
 */
#include "binding/binding.h"
#include "framework/helpers/util.h"
#include "framework/pool/game_object_pool.h"
#include "resources/resource_manager.h"

namespace rivod::binding {
namespace {

using HostFramework::ActorSpawn;
using HostFramework::ResourceManager;
using Bytes = std::shared_ptr<std::vector<std::uint8_t>>;
using Callback = base::Action<script::Variant>;
using Name = const std::string&;

/// Scripts take whatever was loaded as an "object".
template <class Loaded>
base::Action<Loaded> Taking(const Callback& callback) {
    // The lambda holds its own copy of the callback, because a load may call it after the binding
    // function has returned and its arguments are gone.
    return [callback](const Loaded& loaded) { callback(script::Variant(loaded)); };
}

ResourceManager::PoolCallback TakingPool(const Callback& callback) {
    return Taking<std::shared_ptr<GameBase::GameObjectPool>>(callback);
}

// An absent result becomes a null pointer, while a present but empty one becomes an array of
// length zero, so scripts can tell the two apart. The text "ab" becomes {97, 98}.
Bytes AsArray(const std::optional<std::string>& bytes) {
    return bytes ? std::make_shared<std::vector<std::uint8_t>>(bytes->begin(), bytes->end()) : nullptr;
}

// The loads keep the names that they are given, in their counts and until they end.
int LoadPrefabAsync(Name name, Callback callback) {
    return ResourceManager::LoadPrefabAsync(std::string(KeptName(name, "template name")),
                                            Taking<engine::Handle<engine::SceneObject>>(callback));
}

int LoadPrefabAsyncAndCreatePool(Name name, Callback callback) {
    return ResourceManager::LoadPrefabAsyncAndCreatePool(std::string(KeptName(name, "template name")),
                                                         TakingPool(callback));
}

engine::Handle<GameBase::PoolCtrl> SpawnActor(int formation, int force, float x, float y, float z, float directionX,
                                              float directionY, Name name, int scale) {
    // The flat arguments are packed by position, so the braces must follow the field order of the
    // spawn description. With x=1, y=2, z=3, directionX=0 and directionY=1 they hold {1, 2, 3} and
    // {0, 1}.
    return ResourceManager::LoadPrefabSyncAndCreateActorCtrl(
        {name, formation, force, {x, y, z}, {directionX, directionY}, scale});
}

int SpawnActorAsync(int formation, int force, float x, float y, float z, float directionX, float directionY, Name name,
                    int scale, Callback callback) {
    return ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(
        {std::string(KeptName(name, "template name")), formation, force, {x, y, z}, {directionX, directionY}, scale},
        Taking<engine::Handle<GameBase::PoolCtrl>>(callback));
}

// The manager argument is there for scripts that call this on an instance; the native call is
// static and does not use it.
void PreloadPrefabListAsync(ResourceManager&, ScriptTableRef rootsByName, Callback callback) {
    std::vector<std::pair<std::string, PoolRootType>> prefabs;
    for (const auto& [name, root] : rootsByName.Entries()) {
        // A root may come as an enum value or as a plain number, and the enum form is tried first.
        // The entry hero = 2 ends up as the pair ("hero", PoolRootType(2)).
        const int number = root.AsEnum() ? *root.AsEnum() : HostFramework::Util::Int(root);
        std::string kept = name.ToString();
        // The result is dropped, so the call matters for what it does with the name. It must come
        // before the move below, which leaves the string unspecified.
        KeptName(kept, "template name");
        prefabs.emplace_back(std::move(kept), static_cast<PoolRootType>(number));
    }
    ResourceManager::PreloadPrefabListAsync(prefabs, TakingPool(callback));
}

void ClearPoolByList(ResourceManager&, ScriptTableRef byName) {
    std::vector<std::string> names;
    // The keys alone are used: {a = true, b = false} passes on both "a" and "b".
    for (const auto& entry : byName.Entries()) names.push_back(entry.first.ToString());
    ResourceManager::ClearPoolByList(names);
}

}  // namespace

RIVOD_BINDING(ResourceManagerWrap) {
    using R = ResourceManager;
    // The braces after a name give defaults for the last arguments, so a script may leave out the
    // callback, the model scale or the extension. The scale default is read from a fresh
    // ActorSpawn and so follows the native one. The asynchronous spawn has no default because its
    // callback comes after the scale. LoadMultiLngConfig and LoadMultiLngConfigBytes make the same
    // native call and differ in that the second returns an array; LoadFile and LoadConfigFile are
    // paired likewise. PreloadLog is callable but does nothing.
    script::Class<R, engine::Component>(state, "HostFramework.ResourceManager")
        .Function<&R::CloseCallBack>("CloseCallBack")
        .Function<&LoadPrefabAsync>("LoadPrefabAsync", {nullptr})
        .Function<&R::LoadPrefabSync>("LoadPrefabSync")
        .Function<&LoadPrefabAsyncAndCreatePool>("LoadPrefabAsyncAndCreatePool", {nullptr})
        .Function<&SpawnActor>("LoadPrefabSyncAndCreateActorCtrl", {ActorSpawn().modelScale})
        .Function<&SpawnActorAsync>("LoadPrefabAsyncAndCreateActorCtrl")
        .Function<&PreloadPrefabListAsync>("PreloadPrefabListAsync")
        .Function<&ClearPoolByList>("ClearPoolByList")
        .Function("Print", [](R&) { R::Print(); })
        .Function<&R::ReleaseResource>("ReleaseResource")
        .Function("PreloadLog", [] {})
        .Function<&R::LoadPrefabFromResource>("LoadPrefabFromResource")
        .Function<&R::LoadMultiVersionConfig>("LoadMultiVersionConfig")
        .Function("LoadMultiVersionConfigBytes",
                  [](Name name) { return AsArray(R::LoadMultiVersionConfigBytes(name)); })
        .Function<&R::LoadMultiLngConfigBytes>("LoadMultiLngConfig")
        .Function("LoadMultiLngConfigBytes", [](Name name) { return AsArray(R::LoadMultiLngConfigBytes(name)); })
        .Function<&R::LoadConfig>("LoadConfig")
        .Function("LoadConfigFile",
                  [](Name name, Name extension) { return AsArray(R::LoadConfigFile(name, extension)); }, {".json"})
        .Function("LoadLuaFile", [](Name name) { return AsArray(R::LoadLuaFile(name)); })
        .Function<&R::LoadConfigFile>("LoadFile", {".json"})
        .Function<&R::GetConfigFileMD5>("GetConfigFileMD5")
        .Function<&R::GetConfigVariantName>("GetConfigVariantName")
        .Function<&R::GetResourceSaveVersion>("GetResourceSaveVersion")
        .Function<&R::GetResourceSaveLastVersion>("GetResourceSaveLastVersion")
        .Function<&R::CheckAndListenLoadFinish>("CheckAndListenLoadFinish");
}

}  // namespace rivod::binding
