/*
 * Builds the paths of the package's and the store's platform folders and of the files in them.
 * PackageFile and StoreFile share FileIn, which tests a name before joining it to the folder; a
 * path appended to StoreFolder() by hand skips that test.
 */
#include "resources/store/store_paths.h"

#include "base/error.h"
#include "base/strings.h"
#include "engine/platform/application.h"
#include "framework/helpers/util.h"

namespace rivod::store {
namespace {

std::filesystem::path FileIn(const std::filesystem::path& folder, std::string_view name) {
    if (!IsSafeName(name)) throw base::Error("\"{0}\" is refused: it lies outside {1}", name, folder);
    // The name is joined in the same form that IsSafeName has judged, with "/" between the steps.
    return folder / base::Replace(name, "\\", "/");
}

}  // namespace

std::string PlatformName() {
    return engine::Application::PlatformName();
}

std::string NewName(std::string_view name) {
    return std::string(name) + "New";
}

bool IsManifestName(std::string_view name) {
    return name == PlatformName() || name == NewName(PlatformName());
}

std::filesystem::path PackageFolder() {
    return engine::Application::StreamingAssetsPath() + "/" + PlatformName();
}

std::filesystem::path StoreFolder() {
    return HostFramework::Util::DataPath() + "assets/" + PlatformName();
}

bool IsSafeName(std::string_view name) {
    const std::string path = base::Replace(name, "\\", "/");
    // The added slashes make the search match whole steps: "..", "../a" and "a/.." are refused,
    // "a..b" passes. A NUL is refused because system calls would end the path there.
    return !path.starts_with('/') && !base::Contains("/" + path + "/", "/../") && path.find('\0') == path.npos;
}

std::filesystem::path PackageFile(std::string_view name) {
    return FileIn(PackageFolder(), name);
}

std::filesystem::path StoreFile(std::string_view name) {
    return FileIn(StoreFolder(), name);
}

}  // namespace rivod::store
