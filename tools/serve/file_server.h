#pragma once

#include <filesystem>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace rivod::serve {

/// Serves a folder over HTTP on loopback, on threads of its own, for as long as it lives.
class FileServer {
public:
    /// Port 0 takes a free one. Throws Error when the folder is missing or the port is taken.
    FileServer(const std::filesystem::path& root, int port);
    ~FileServer();

    int Port() const { return m_port; }

private:
    std::unique_ptr<httplib::Server> m_server;
    int m_port;
    std::thread m_thread;
};

}  // namespace rivod::serve
