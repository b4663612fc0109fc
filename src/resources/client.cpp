/*
 * Holds the client's identity and the chosen server in one shared ClientState, which the static
 * methods of Client read and write. The channel is the exception: it is looked up on each call,
 * from the registered port or the settings. Getters that return references point into the shared
 * state, so a later set shows through them, and a caller that needs the old value must copy it.
 */
#include "resources/client.h"

#include "base/format.h"
#include "engine/core/port.h"
#include "engine/platform/settings.h"
#include "resources/ports.h"

namespace rivod {
namespace {

// Unsigned, so the sum in Channel wraps: id 12 gives 10012, and -1 gives 9999.
constexpr unsigned kGroupChannelOffset = 10000;

struct ClientState {
    // Only the address comes from the settings; the other fields start with the defaults of
    // ClientConfig.
    ClientState() { config.FileServerUrl = engine::CurrentSettings().Text("file_server_url", kDefaultFileServerUrl); }

    ClientConfig config;
    int channelToLocateGroup = 0;
    int onlineState = 1;
    int groupSuffix = 0;
    int zone = 0;
    std::optional<std::string> zoneName;
    std::vector<std::string> loginUrls;
    std::vector<std::string> gameUrls;
};

ClientState& State() {
    return engine::Service<ClientState>();
}

}  // namespace

// Empty fields leave empty brackets, as in tdappid[]. With the default values the text ends in
// LoadingGroupID[1],LogoID[0].
std::string ClientConfig::ToString() const {
    return base::Format("ver[{0}],url[{1}],tdappid[{2}],sdkid[{3}],gameid[{4}],LoadingGroupID[{5}],LogoID[{6}]",
                        Version, FileServerUrl, AnalyticsAppID, Sdkid, GameID, LoadingGroupID, LogoID);
}

const std::string& Client::Version() {
    return State().config.Version;
}

// Holds until the next SetClientVersionAndFileServerUrl, which replaces the version too.
void Client::SetVersion(std::string version) {
    State().config.Version = std::move(version);
}

const std::string& Client::FileServerUrl() {
    return State().config.FileServerUrl;
}

const std::string& Client::AnalyticsAppID() {
    return State().config.AnalyticsAppID;
}

int Client::Sdkid() {
    return State().config.Sdkid;
}

const std::string& Client::GameID() {
    return State().config.GameID;
}

int Client::LoadingGroupID() {
    return State().config.LoadingGroupID;
}

int Client::LogoID() {
    return State().config.LogoID;
}

// Replaces the whole config, not just the two values: a field that the caller left alone takes its
// ClientConfig default, and the address read from the settings is lost.
void Client::SetClientVersionAndFileServerUrl(ClientConfig config) {
    State().config = std::move(config);
}

// A registered channel port takes precedence over the number in the settings.
int Client::SDKChannel() {
    auto* channel = engine::Port<PublishingChannel>::Find();
    return channel ? channel->ChannelId() : engine::CurrentSettings().channel.type;
}

int Client::Channel() {
    return static_cast<int>(SDKChannel() + kGroupChannelOffset);
}

std::optional<std::string> Client::CheckOnlineUrl() {
    // Presence decides: only an absent key gives nullopt, and a key that is set gives a value
    // whatever its text.
    const base::Json* url = engine::CurrentSettings().raw.Find("online_check_url");
    if (!url) return std::nullopt;
    return engine::CurrentSettings().Text("online_check_url");
}

int Client::ChannelToLocateGroup() {
    return State().channelToLocateGroup;
}

void Client::SetChannelToLocateGroup(int channel) {
    State().channelToLocateGroup = channel;
}

int Client::OnlineState() {
    return State().onlineState;
}

void Client::SetOnlineState(int state) {
    State().onlineState = state;
}

int Client::GroupSuffix() {
    return State().groupSuffix;
}

void Client::SetGroupSuffix(int suffix) {
    State().groupSuffix = suffix;
}

int Client::Zone() {
    return State().zone;
}

void Client::SetZone(int zone) {
    State().zone = zone;
}

const std::optional<std::string>& Client::ZoneName() {
    return State().zoneName;
}

// Passing nullopt takes the name away again.
void Client::SetZoneName(std::optional<std::string> name) {
    State().zoneName = std::move(name);
}

const std::vector<std::string>& Client::LoginUrls() {
    return State().loginUrls;
}

void Client::SetLoginUrls(std::vector<std::string> urls) {
    State().loginUrls = std::move(urls);
}

const std::vector<std::string>& Client::GameUrls() {
    return State().gameUrls;
}

void Client::SetGameUrls(std::vector<std::string> urls) {
    State().gameUrls = std::move(urls);
}

}  // namespace rivod
