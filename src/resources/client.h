#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rivod {

/// What the client asks until it has read a client.json, unless the setting "file_server_url" says otherwise.
inline constexpr char kDefaultFileServerUrl[] = "http://127.0.0.1:7000/";

/// The values of client.json.
struct ClientConfig {
    std::string Version = "1.0.0.1";
    /// One base URL, or several joined by ";".
    std::string FileServerUrl = kDefaultFileServerUrl;
    std::string AnalyticsAppID;
    int Sdkid = 0;
    std::string GameID = "default";
    int LoadingGroupID = 1;
    /// -1 shows no logo, 0 the default one, and a positive value the picture of that number.
    int LogoID = 0;

    std::string ToString() const;
};

/// What identifies this client to the operator's servers. The launch and the login fill it in; nothing resets it.
class Client {
public:
    static const std::string& Version();
    static void SetVersion(std::string version);
    static const std::string& FileServerUrl();
    static const std::string& AnalyticsAppID();
    static int Sdkid();
    static const std::string& GameID();
    static int LoadingGroupID();
    static int LogoID();
    static void SetClientVersionAndFileServerUrl(ClientConfig config);

    /// The publishing channel's id.
    static int SDKChannel();
    /// The channel's number in group.json and debug.json.
    static int Channel();
    static int ChannelToLocateGroup();
    static void SetChannelToLocateGroup(int channel);

    /// 2 when the online probe was answered with 404, else 1.
    static int OnlineState();
    static void SetOnlineState(int state);
    /// What the setting online_check_url gives the online probe to ask; without it the probe asks the operator's own
    /// file server.
    static std::optional<std::string> CheckOnlineUrl();

    /// Held for scripts.
    static int GroupSuffix();
    static void SetGroupSuffix(int suffix);

    // The server that the player chose. Addresses are "host:port".
    static int Zone();
    static void SetZone(int zone);
    static const std::optional<std::string>& ZoneName();
    static void SetZoneName(std::optional<std::string> name);
    static const std::vector<std::string>& LoginUrls();
    static void SetLoginUrls(std::vector<std::string> urls);
    static const std::vector<std::string>& GameUrls();
    static void SetGameUrls(std::vector<std::string> urls);
};

}  // namespace rivod
