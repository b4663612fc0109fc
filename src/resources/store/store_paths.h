#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Where bundles lie. The package and the store each hold one folder per platform.
namespace rivod::store {

inline constexpr std::string_view kFileList = "files.txt";
inline constexpr std::string_view kFileListDigest = "files.md5";
inline constexpr std::string_view kVerifyList = "files_verify.txt";
inline constexpr std::string_view kClientJson = "client.json";
inline constexpr std::string_view kVersionBundle = "lua_config_client";
inline constexpr std::string_view kZipInfo = "zipinfo.txt";
inline constexpr std::string_view kManifestAsset = "AssetBundleManifest";

/// The platform folder's name, and also that of the manifest's bundle.
std::string PlatformName();
/// The name under which a downloaded file waits for its promotion.
std::string NewName(std::string_view name);
/// The manifest's bundle or its downloaded copy.
bool IsManifestName(std::string_view name);

std::filesystem::path PackageFolder();
std::filesystem::path StoreFolder();

/// Names come from servers and archives. A safe one is relative and has no ".." step; "\" counts as "/".
bool IsSafeName(std::string_view name);
// These throw Error for a name that is not safe.
std::filesystem::path PackageFile(std::string_view name);
std::filesystem::path StoreFile(std::string_view name);

}  // namespace rivod::store
