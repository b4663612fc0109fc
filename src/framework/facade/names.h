/*
 * Holds the fixed strings by which managers are registered and notifications are routed. Both are
 * matched by their text, so sender and receiver, or registration and lookup, must use the same
 * constant.
 */
#pragma once

#include <string_view>

/// The names under which the facade knows the managers.
namespace rivod::HostFramework::ManagerName {

inline constexpr std::string_view Lua = "LuaManager";
inline constexpr std::string_view Game = "GameManager";
// The text differs from the constant's name; a lookup that spells the name out must use
// "TimeManager".
inline constexpr std::string_view Timer = "TimeManager";
inline constexpr std::string_view Panel = "PanelManager";
inline constexpr std::string_view Network = "NetworkManager";
inline constexpr std::string_view Resource = "ResourceManager";
inline constexpr std::string_view Thread = "ThreadManager";
inline constexpr std::string_view ObjectPool = "ObjectPoolManager";
inline constexpr std::string_view UserInput = "UserInput";
inline constexpr std::string_view SceneLoad = "SceneLoadManager";
inline constexpr std::string_view PushMgr = "PushMgr";
inline constexpr std::string_view AudioMgr = "AudioMgr";
inline constexpr std::string_view BundleManager = "BundleManager";
inline constexpr std::string_view LoginManager = "LoginManager";
inline constexpr std::string_view SceneScheduler = "SceneScheduler";
inline constexpr std::string_view DownloadManager = "DownloadManager";
inline constexpr std::string_view BrenkShareManager = "BrenkShareManager";

}  // namespace rivod::HostFramework::ManagerName

/// The names of the facade's notifications.
namespace rivod::NotiConst {

// These are plain C strings because they are used to fill std::string arrays and parameters, and a
// string_view does not convert to std::string implicitly.
inline constexpr const char* START_UP = "StartUp";
inline constexpr const char* DISPATCH_MESSAGE = "DispatchMessage";
inline constexpr const char* UPDATE_MESSAGE = "UpdateMessage";
inline constexpr const char* UPDATE_EXTRACT = "UpdateExtract";
// Serves both as the key of a download job and as the name of the notification sent when it ends.
inline constexpr const char* UPDATE_DOWNLOAD = "UpdateDownload";
inline constexpr const char* UPDATE_PROGRESS = "UpdateProgress";

}  // namespace rivod::NotiConst
