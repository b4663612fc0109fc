#pragma once

#include <string>
#include <vector>

namespace rivod {

/// server_list.json: the accepted client versions, the patch server and the game servers.
class ServerListConfig {
public:
    enum ServerState { NEW = 1, BURST, HOT, MAINTAIN, HIDE };

    struct Server {
        int id = 0;
        std::string name;
        /// A ServerState.
        int state = 0;
        // Each "host:port".
        std::vector<std::string> urls_login;
        std::vector<std::string> urls_game;
    };

    static ServerListConfig& Instance();

    /// False after a logged failure, which leaves the list empty.
    bool Load(const std::string& file);
    void Clear() { m_serverlist = {}; }

    // On three fields; both bounds are inclusive.
    bool InVersion(const std::string& version) const;
    bool IsLatestVersion(const std::string& version) const;
    bool ClientVersionNewThenServer(const std::string& version) const;
    const std::string& GetServerMinVersoin() const { return m_serverlist.version_min; }
    const std::string& GetServerMaxVersoin() const { return m_serverlist.version_max; }
    /// Empty when patches come from the file server.
    const std::string& GetPatchServerUrl() const { return m_serverlist.patch_url; }

    const std::vector<Server>& GetServerList() const { return m_serverlist.servers; }
    // For an id that no server has, these give null, 0 and "Error".
    const Server* GetServerConfig(int id) const;
    int GetServerState(int id) const;
    std::string GetServerNameByID(int id) const;

private:
    struct ServerList {
        int id = 0;
        std::string name;
        std::string version_min;
        std::string version_max;
        std::string patch_url;
        std::vector<Server> servers;
    };

    ServerList m_serverlist;
};

}  // namespace rivod
