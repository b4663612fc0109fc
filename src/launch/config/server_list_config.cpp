/*
 * Loads the server list and answers questions about client versions and game servers from it. Load
 * fills a local list and moves it into place as its last step, so the queries see a complete list
 * or an empty one. The version tests share Compare, and the lookups by id share GetServerConfig.
 */
#include "launch/config/server_list_config.h"

#include "base/log.h"
#include "engine/core/runtime.h"
#include "framework/helpers/util.h"
#include "launch/config/launch_json.h"

namespace rivod {
namespace {

// The callers use only the sign: negative below the bound, zero at it, positive above it.
int Compare(const std::string& version, const std::string& bound) {
    return HostFramework::Util::VersionCompare(version, bound, 3);
}

}  // namespace

ServerListConfig& ServerListConfig::Instance() {
    return engine::Service<ServerListConfig>();
}

bool ServerListConfig::Load(const std::string& file) {
    using namespace launch_json;
    Clear();
    return base::Guarded([&] {
        const base::Json json = ReadFile(file);
        ServerList list;
        list.id = Int(json, "id");
        list.name = String(json, "name");
        list.version_min = String(json, "version_min");
        list.version_max = String(json, "version_max");
        list.patch_url = OptionalString(json, "patch_url");
        for (const base::Json& server : json.At("servers").AsArray()) {
            list.servers.push_back({Int(server, "id"), String(server, "name"), Int(server, "state"),
                                    Strings(server, "urls_login"), Strings(server, "urls_game")});
        }
        // Bounds that can't be compared would hold the update decision up later, with nothing said.
        Compare(list.version_min, list.version_max);
        m_serverlist = std::move(list);
    });
}

// With bounds 1.2.0 and 1.4.0, both 1.2.0 and 1.4.0 are in, while 1.4.1 is out as newer than the
// server.
bool ServerListConfig::InVersion(const std::string& version) const {
    return Compare(version, m_serverlist.version_min) >= 0 && !ClientVersionNewThenServer(version);
}

// Also true above the upper bound: with a maximum of 1.4.0, 1.4.1 counts as latest.
bool ServerListConfig::IsLatestVersion(const std::string& version) const {
    return Compare(version, m_serverlist.version_max) >= 0;
}

bool ServerListConfig::ClientVersionNewThenServer(const std::string& version) const {
    return Compare(version, m_serverlist.version_max) > 0;
}

// The first server wins if an id occurs twice. The pointer is valid until the next Load or Clear.
const ServerListConfig::Server* ServerListConfig::GetServerConfig(int id) const {
    const auto found = std::ranges::find(m_serverlist.servers, id, &Server::id);
    return found == m_serverlist.servers.end() ? nullptr : &*found;
}

int ServerListConfig::GetServerState(int id) const {
    const Server* server = GetServerConfig(id);
    // ServerState starts at 1, so 0 can't be mistaken for a listed state.
    return server ? server->state : 0;
}

std::string ServerListConfig::GetServerNameByID(int id) const {
    const Server* server = GetServerConfig(id);
    return server ? server->name : "Error";
}

}  // namespace rivod
