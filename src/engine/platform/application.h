#pragma once

#include <string>

#include "base/delegate.h"
#include "engine/platform/settings.h"

namespace rivod::engine {

/// Facts about the installed application. No path ends in "/", and asking for a folder that was never set throws Error.
class Application {
public:
    static Platform GetPlatform() { return CurrentSettings().platform; }
    static bool IsAndroid() { return GetPlatform() == Platform::Android; }
    /// "Android" or "iOS".
    static std::string PlatformName() { return IsAndroid() ? "Android" : "iOS"; }
    static constexpr bool IsEditor() { return false; }

    static const std::string& Version() { return CurrentSettings().version; }
    static int VersionCode() { return CurrentSettings().versionCode; }

    /// The read-only package.
    static std::string DataPath();
    /// Where the package keeps its files. It has no other folder, so this is DataPath too.
    static std::string StreamingAssetsPath() { return DataPath(); }
    /// The writable folder, which is made when it is missing.
    static std::string PersistentDataPath();

    /// Hands an "http" or "https" link to the system's browser, never through a shell; any other is refused with a log
    /// line. Off screen it is only logged.
    static void OpenUrl(const std::string& url);
    /// Raised with every link that OpenUrl accepts, as it was handed on.
    static base::Action<const std::string&>& UrlOpened();
};

}  // namespace rivod::engine
