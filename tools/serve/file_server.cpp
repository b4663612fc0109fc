#include "file_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include "base/error.h"
#include "base/files.h"

namespace rivod::serve {
namespace {

constexpr char kLoopback[] = "127.0.0.1";
/// A client fetches ten files at once, and each open connection holds a thread.
constexpr int kThreads = 32;
constexpr std::size_t kCrawledSize = std::size_t{8} << 20;
/// 1,200 bytes a second, in steps small enough that the pace looks steady.
constexpr std::size_t kCrawlStep = 300;
constexpr auto kCrawlPause = std::chrono::milliseconds(250);

}  // namespace

FileServer::FileServer(const std::filesystem::path& root, int port, Crawl crawl)
    : m_server(std::make_unique<httplib::Server>()), m_port(port), m_crawl(std::move(crawl)) {
    if (!m_server->set_mount_point("/", root)) throw base::Error("{0} is no folder", root);
    // The mount point would answer before any handler of a path.
    m_server->set_pre_routing_handler([this, root](const httplib::Request& request, httplib::Response& response) {
        using Result = httplib::Server::HandlerResponse;
        if (m_crawl.path.empty() || request.method != "GET" || request.path != m_crawl.path) return Result::Unhandled;
        if (m_crawled.fetch_add(1) >= m_crawl.times) return Result::Unhandled;
        std::optional<std::string> body = base::ReadFile(root / request.path.substr(1));
        if (!body) return Result::Unhandled;
        body->resize(std::max(body->size(), kCrawledSize), ' ');
        response.set_content_provider(
            body->size(), "application/octet-stream",
            [this, body = std::move(*body)](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                const bool written =
                    !m_stopping && sink.write(&body[offset], std::min(kCrawlStep, body.size() - offset));
                std::this_thread::sleep_for(kCrawlPause);
                return written;
            });
        return Result::Handled;
    });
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
    m_stopping = true;
    m_server->stop();
    m_thread.join();
}

}  // namespace rivod::serve
