#include "file_server.h"

#include <httplib.h>

#include "base/error.h"

namespace rivod::serve {
namespace {

constexpr char kLoopback[] = "127.0.0.1";
/// A client fetches ten files at once, and each open connection holds a thread.
constexpr int kThreads = 32;

}  // namespace

FileServer::FileServer(const std::filesystem::path& root, int port)
    : m_server(std::make_unique<httplib::Server>()), m_port(port) {
    if (!m_server->set_mount_point("/", root)) throw base::Error("{0} is no folder", root);
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    m_server->set_keep_alive_timeout(1);
    m_server->set_tcp_nodelay(true);
    socket_t listener = -1;
    // The library's default would let two servers share a port without a word.
    m_server->set_socket_options([&listener](socket_t socket) {
        listener = socket;
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const bool bound =
        port == 0 ? (m_port = m_server->bind_to_any_port(kLoopback)) > 0 : m_server->bind_to_port(kLoopback, port);
    if (!bound) throw base::Error("the file server can't listen on port {0}: is it taken?", port);
    // The library's backlog of 5 would make some of ten downloads at once wait a second.
    listen(listener, SOMAXCONN);
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running()) std::this_thread::yield();
}

FileServer::~FileServer() {
    m_server->stop();
    m_thread.join();
}

}  // namespace rivod::serve
