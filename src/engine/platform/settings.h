#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"

namespace rivod::engine {

/// The phone whose paths and branches the client follows, on any host.
enum class Platform { Android, iOS };

enum class Reachability { None, Carrier, LocalNetwork };

/// What the device and its vendor services would tell. docs/settings.md lists the keys of the file.
struct Settings {
    /// The account that the publishing channel logs in.
    struct Channel {
        int type = 0;
        std::string name;
        std::string userId;
        std::string userName;
        std::string token;
    };

    /// Throws Error naming the file and the key.
    static Settings Load(const std::filesystem::path& file);

    /// A text of the file by its dotted path, such as "ftp.user", for what one service alone reads.
    std::string Text(std::string_view path, std::string_view fallback = {}) const;

    /// Where "host:port" really is, by `redirects`; unchanged when it is not listed.
    std::string Resolve(const std::string& hostAndPort) const;

    // From the command line.
    std::filesystem::path packageFolder;
    std::filesystem::path dataFolder;

    Platform platform = Platform::Android;
    std::string version = "1.0.0";
    int versionCode = 1;
    int screenWidth = 1334;
    int screenHeight = 750;
    float dpi = 326;
    int memoryMb = 4096;
    int apiLevel = 28;
    std::string model = "Desktop";
    std::string language = "English";
    Reachability reachability = Reachability::LocalNetwork;
    /// 16 hexadecimal digits, or empty.
    std::string networkKey;
    Channel channel;
    /// From "host:port" to "host:port": the device's name resolution.
    std::vector<std::pair<std::string, std::string>> redirects;
    /// A request fails when it takes this many seconds to connect, or moves slower than a kilobyte a second for as
    /// long.
    int requestTimeout = 10;
    /// A request for a launch file or a list fails when it has not ended after this many seconds, however steadily it
    /// moves: the pace rule alone would let a server hold the launch for hours.
    int launchFileTimeout = 10;
    /// Certificates to trust in place of the system's; empty for the system's.
    std::filesystem::path certificates;
    /// Whether passwords may be remembered in the system's keyring.
    bool keyring = true;
    /// The whole file.
    base::Json raw;
};

/// The running client's settings. The program fills them before anything else runs.
Settings& CurrentSettings();

}  // namespace rivod::engine
