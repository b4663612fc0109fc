#pragma once

#include <memory>
#include <string>

namespace rivod::serve {

/// The sample's login server and game server, on loopback and on one thread of their own. They keep nothing on disk.
class GameServers {
public:
    struct Options {
        std::string key;
        /// 0 takes a free one.
        int loginPort = 0;
        int gamePort = 0;
        /// How many players seem to wait ahead of each who logs in.
        int queueLength = 0;
    };

    /// Throws Error when a port is taken.
    explicit GameServers(const Options& options);
    ~GameServers();

    int LoginPort() const;
    int GamePort() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace rivod::serve
