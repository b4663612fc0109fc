/*
 * Keeps constants fixed at compile time beside a few settings that can change at run time. The
 * settings live in one shared instance, which Current fetches from the engine's services.
 */
#pragma once

#include <string>

#include "engine/core/runtime.h"

namespace rivod::HostFramework {

/// The framework's fixed names and switches.
struct AppConst {
    static constexpr bool DebugMode = false;
    static constexpr bool LuaByteMode = true;
    static constexpr bool LuaBundleMode = true;
    static constexpr int TimerInterval = 1;
    static constexpr int GameFrameRate = 60;
    // Online and Offline are plain ints, so the compiler won't notice another number in their
    // place.
    static constexpr int Online = 1;
    static constexpr int Offline = 2;

    static constexpr const char* AppName = "RIVod";
    static constexpr const char* LuaTempDir = "Lua/";
    // Repeats AppName as a separate literal, so a change to one has to be made in the other too.
    static constexpr const char* AppPrefix = "RIVod_";
    static constexpr const char* ExtName = ".host3d";
    static constexpr const char* AssetDir = "StreamingAssets";
    static constexpr const char* WebUrl = "http://localhost:6688/";
    // Names with a leading slash can be appended to a folder path as they are; FilesSizeName,
    // FilesTextVerifyName and FilesMD5Name need a separator.
    static constexpr const char* ABZipFileName = "/ABFiles.zip";
    static constexpr const char* ClientVersionName = "/client.json";
    static constexpr const char* FilesSizeName = "files.txt";
    static constexpr const char* FilesTextVerifyName = "files_verify.txt";
    static constexpr const char* FilesMD5Name = "files.md5";
    static constexpr const char* VersionCodeOrBuildNumber = "VersionCodeOrBuildNumber";
    static constexpr const char* ZipInfoFileName = "/zipinfo.txt";
    static constexpr const char* IsMiniClient = "ThisisMiniClient";

    // Built anew on each call, since the data path is known only at run time.
    static std::string FrameworkRoot();

    /// The values below, which scripts may change.
    static AppConst& Current() { return engine::Service<AppConst>(); }

    /// Scenes that are not in the package come from bundles.
    bool SceneBundleMode = true;
    std::string UserId;
    int SocketPort = 0;
    std::string SocketAddress;
};

}  // namespace rivod::HostFramework
