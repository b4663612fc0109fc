#pragma once

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"

namespace rivod::test {

/// Serves a folder on a free loopback port, and misbehaves on request. The test's program links cpp-httplib.
class HttpServer {
public:
    /// Endless sends a body without a length that never ends; Bloated announces a terabyte and sends for ever too.
    /// Trickle sends the head at once and the body two bytes a second; StallAfterHead sends the head alone. Crawl pads
    /// the body with blanks to 8 MB and sends it at 1,200 bytes a second, above the slowest pace that a client allows:
    /// it would take two hours.
    enum class Fault {
        NotFound,
        InternalError,
        Stall,
        CutShort,
        WrongBytes,
        Endless,
        Bloated,
        Trickle,
        StallAfterHead,
        Crawl
    };
    static constexpr int kAlways = 1 << 30;

    explicit HttpServer(std::filesystem::path root) : m_root(std::move(root)) {
        m_server.new_task_queue = [] { return new httplib::ThreadPool(16); };
        m_server.set_keep_alive_timeout(1);
        m_server.set_keep_alive_max_count(1);
        m_server.set_tcp_nodelay(true);
        m_server.Get(".*", [this](const auto& request, auto& response) { Serve(request, response); });
        m_server.Post(".*",
                      [](const auto& request, auto& response) { response.set_content(request.body, "text/plain"); });
        int listener = -1;
        m_server.set_socket_options([&listener](int socket) { listener = socket; });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // The library's backlog of 5 would make some of ten downloads at once wait a second.
        listen(listener, SOMAXCONN);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }

    ~HttpServer() {
        m_stopping = true;
        m_server.stop();
        m_thread.join();
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string Url() const { return "http://" + Address() + "/"; }

    /// The next `times` requests for a path, such as "/g1/notice.json", go wrong.
    void Break(const std::string& path, Fault fault, int times = kAlways) {
        const std::lock_guard lock(m_mutex);
        m_faults[path] = {fault, times};
    }

    /// Also lets the stalled answers go on.
    void Mend() {
        const std::lock_guard lock(m_mutex);
        m_faults.clear();
        ++m_mendings;
    }

    /// The requests so far that begin with `prefix`, with their queries.
    std::vector<std::string> Requests(std::string_view prefix = {}) const {
        const std::lock_guard lock(m_mutex);
        std::vector<std::string> found;
        for (const std::string& target : m_requests) {
            if (target.starts_with(prefix)) found.push_back(target);
        }
        return found;
    }

    void ForgetRequests() {
        const std::lock_guard lock(m_mutex);
        m_requests.clear();
    }

private:
    std::optional<Fault> Record(const httplib::Request& request) {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back(request.target);
        const auto found = m_faults.find(request.path);
        if (found == m_faults.end() || found->second.second-- <= 0) return std::nullopt;
        return found->second.first;
    }

    void Serve(const httplib::Request& request, httplib::Response& response) {
        const int mendings = m_mendings;
        const auto fault = Record(request);
        auto body = base::ReadFile(m_root / request.path.substr(1));
        while (fault == Fault::Stall && !m_stopping && m_mendings == mendings) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!body || fault == Fault::NotFound || fault == Fault::InternalError) {
            response.status = fault == Fault::InternalError ? 500 : 404;
        } else if (fault == Fault::CutShort) {
            response.set_content_provider(body->size(), "application/octet-stream",
                                          [body = *body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              sink.write(body.data(), body.size() / 2);
                                              return false;
                                          });
        } else if (fault == Fault::Trickle || fault == Fault::StallAfterHead) {
            // Once mended, the rest goes at once.
            response.set_content_provider(
                body->size(), "application/octet-stream",
                [this, mendings, fault, body = *body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (m_stopping || m_mendings != mendings) return sink.write(&body[offset], body.size() - offset);
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
                    return fault == Fault::StallAfterHead || sink.write(&body[offset], 1);
                });
        } else if (fault == Fault::Crawl) {
            constexpr std::size_t kPadded = std::size_t{8} << 20;
            static constexpr std::size_t kStep = 300;
            body->resize(std::max(body->size(), kPadded), ' ');
            response.set_content_provider(
                body->size(), "application/octet-stream",
                [this, mendings, body = *body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (m_stopping || m_mendings != mendings) return sink.write(&body[offset], body.size() - offset);
                    const bool written = sink.write(&body[offset], std::min(kStep, body.size() - offset));
                    std::this_thread::sleep_for(std::chrono::milliseconds(250));
                    return written;
                });
        } else if (fault == Fault::Endless || fault == Fault::Bloated) {
            // The sink fails once the client hangs up.
            const auto more = [this, block = std::string(64 << 10, 'z')](httplib::DataSink& sink) {
                return !m_stopping && sink.write(block.data(), block.size());
            };
            if (fault == Fault::Endless) {
                response.set_chunked_content_provider(
                    "application/octet-stream", [more](std::size_t, httplib::DataSink& sink) { return more(sink); });
            } else {
                response.set_content_provider(
                    std::size_t{1} << 40, "application/octet-stream",
                    [more](std::size_t, std::size_t, httplib::DataSink& sink) { return more(sink); });
            }
        } else {
            if (fault == Fault::WrongBytes) std::ranges::reverse(*body);
            response.set_content(*body, "application/octet-stream");
        }
    }

    std::filesystem::path m_root;
    httplib::Server m_server;
    int m_port;
    mutable std::mutex m_mutex;
    std::map<std::string, std::pair<Fault, int>> m_faults;
    std::vector<std::string> m_requests;
    std::atomic<int> m_mendings = 0;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

}  // namespace rivod::test
