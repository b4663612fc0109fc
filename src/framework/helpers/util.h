#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "framework/lua/lua_manager.h"

namespace rivod::engine {
class Camera;
}

namespace rivod::HostFramework {

/// The framework's functions for host and scripts alike. Those on objects give nothing for an empty handle.
class Util {
public:
    using Object = engine::Handle<engine::SceneObject>;
    using Node = engine::Handle<engine::Transform>;

    /// Calls the script function `module.function`. A missing machine or function is passed over in silence, and an
    /// error is logged.
    template <class... Arguments>
    static ScriptResults CallMethod(std::string_view module, std::string_view function, const Arguments&... arguments) {
        const std::array<script::Variant, sizeof...(Arguments)> list{script::Variant(arguments)...};
        return CallMethodList(module, function, list);
    }
    static ScriptResults CallMethodList(std::string_view module, std::string_view function,
                                        std::span<const script::Variant> arguments);

    /// The writable data folder, ending in "/".
    static std::string DataPath();
    /// The same as a "file" address.
    static std::string GetRelativePath();
    /// Where the phone keeps the package's content.
    static std::string AppContentPath();
    static bool NetAvailable();
    static bool IsWifi();
    static int CheckRuntimeFile() { return 0; }
    static bool CheckEnvironment() { return true; }
    /// Unloads unused assets and collects the scripts' garbage.
    static void ClearMemory();

    /// -1, 0 or 1 by the first `count` dotted fields. Throws Error for a field that is no integer.
    static int VersionCompare(std::string_view first, std::string_view second, int count);
    static std::string md5(std::string_view text);
    /// Throws Error for a file that can't be read.
    static std::string md5file(const std::string& path, std::int64_t& size);

    // Nil gives 0 and halves go to the even neighbour. They throw Error for what does not convert or fit.
    static int Int(const script::Variant& value);
    static std::int64_t Long(const script::Variant& value);
    /// To two decimals.
    static float Float(const script::Variant& value);

    /// `max` is left out.
    static int Random(int min, int max);
    static float Random(float min, float max);
    /// What follows the last "_".
    static std::string Uid(std::string_view text);
    /// Milliseconds since 1970 by the device's clock.
    static std::int64_t GetTime();
    /// Each byte XOR the low byte of `code`.
    static std::vector<std::uint8_t> EncryptBuff(std::string_view bytes, int code);

    /// The two largest units, such as "01D01H"; with `inChinese` the labels are interface texts.
    static std::string ConvertSecondToString(int seconds, bool inChinese);
    /// Formats the time of day that many seconds after midnight, as in "{0:HH:mm:ss}".
    static std::string ConvertSecondToFormatString(std::string_view pattern, int seconds);

    /// Without the dot.
    static std::string GetFileExtName(std::string_view name);
    /// Throws Error for a file that can't be read.
    static std::string GetFileText(const std::string& path);
    /// Leaves subfolders alone. The host empties the store with it; what scripts may empty, their binding checks.
    static void CheckAndDeleteAllFilesInDir(const std::string& path);

    static Object Child(Node node, std::string_view path);
    static Object Child(Object object, std::string_view path);
    /// Below the parent.
    static Object Peer(Node node, std::string_view path);
    static Object Peer(Object object, std::string_view path);
    static void ClearChild(Node node);
    /// At any depth, depth first.
    static Node FindInChildren(Node node, std::string_view name);
    static Object FindObjectInChildren(Node node, std::string_view name);
    /// Of the descendants too.
    static void SetLayer(Object object, int layer);
    /// The child of that name or, without a parent, any active object of that name; made when there is none.
    static Object CreateSubObj(Node parent, const std::string& name);
    static Object GetOrCreateObjByPath(std::string_view path);
    static engine::Handle<engine::Component> GetOrAddComponent(Object object, const engine::ComponentType& type);
    static engine::Handle<engine::Component> GetOrAddComponent(std::string_view path,
                                                               const engine::ComponentType& type);
    static std::string GetGameObjectNodePath(Object object);
    /// On the root and its active descendants.
    static void SetAllSubNodeComponentsState(Object root, bool enabled, const engine::ComponentType& type);

    /// The T of the descendant at a path.
    template <class T>
    static engine::Handle<T> Get(Object object, std::string_view path) {
        const Object child = Child(object, path);
        return child ? child->GetComponent<T>() : nullptr;
    }
    /// A new T in place of all that the object has.
    template <class T>
    static engine::Handle<T> Add(Object object) {
        if (!object) return nullptr;
        for (const engine::Handle<T> old : object->GetComponents<T>()) engine::Destroy(old);
        return object->AddComponent<T>();
    }
    static void ListToJsonFile(const base::Json::Array& list, const std::string& path);

    /// Whether the main camera's ray through the point hits an object of that name.
    static bool TouchObjectbyName(engine::Vector2 screenPoint, std::string_view name);
    static engine::Handle<engine::Camera> GetUICamera();
};

}  // namespace rivod::HostFramework
