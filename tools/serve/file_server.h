#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace rivod::serve {

/// A file that misbehaves, to try a client against: its first `times` GET requests are answered at 1,200 bytes a
/// second, the file padded with blanks to 8 MB. That is above the slowest pace that a client allows, and takes two
/// hours.
struct Crawl {
    /// Such as "/group.json"; empty for none.
    std::string path;
    int times = 0;
};

/// Serves a folder over HTTP on loopback, on threads of its own, for as long as it lives.
class FileServer {
public:
    /// Port 0 takes a free one. Throws Error when the folder is missing or the port is taken.
    FileServer(const std::filesystem::path& root, int port, Crawl crawl = {});
    ~FileServer();

    int Port() const { return m_port; }

private:
    std::unique_ptr<httplib::Server> m_server;
    int m_port;
    Crawl m_crawl;
    std::atomic<int> m_crawled = 0;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

}  // namespace rivod::serve
