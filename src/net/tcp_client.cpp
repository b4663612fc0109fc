/*
 * Runs each TCP connection on a thread of its own, where an asio context waits for the name
 * look-up, connects, and then reads and writes frames until the socket closes. The main thread
 * posts its work into that context, and received packets come back through a queue under a mutex.
 * The outcome of an attempt crosses the threads in two atomics, `connected` and `done`. Closing
 * posts a last step, lets the context run dry and joins the thread.
 */
#include "net/tcp_client.h"

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <future>

#include "base/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/settings.h"
#include "net/frame_stream.h"

namespace rivod::BrenkGame::Network {
namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;

// Spaces the polls of a pending look-up as well as the reads: with 5 ms after each frame, at most
// about 200 frames a second are taken in.
constexpr auto kPauseBetweenFrames = 5ms;
constexpr auto kLongestFlush = 200ms;
/// An answer may be on its way for this long after any traffic.
constexpr auto kBusyAfterTraffic = 100ms;

struct Attempt final : engine::Operation {
    bool IsDone() const override { return done; }

    // Written on the network thread and polled on the main one. It turns true on failure too, so
    // it tells that the attempt has ended, not how.
    std::atomic<bool> done = false;
};

/// A name look-up can't be interrupted, so it runs on a thread that nobody has to wait for.
std::future<std::vector<tcp::endpoint>> Resolve(const ServerAddress& address) {
    // The address is captured by value and the context is local, because a detached thread may
    // outlive the connection that asked.
    std::packaged_task<std::vector<tcp::endpoint>()> lookUp([address]() -> std::vector<tcp::endpoint> {
        asio::io_context context;
        const auto found = tcp::resolver(context).resolve(address.host, std::to_string(address.port));
        return {found.begin(), found.end()};
    });
    auto result = lookUp.get_future();
    // Set when the host isn't a literal address. A literal needs no look-up, so its task runs in
    // place and the future is ready on return.
    std::error_code isName;
    asio::ip::make_address(address.host, isName);
    isName ? std::thread(std::move(lookUp)).detach() : lookUp();
    return result;
}

/// By the device's name resolution, and without the brackets that an IPv6 address may come in.
ServerAddress Locate(const ServerAddress& address) {
    const std::string text = engine::CurrentSettings().Resolve(base::Format("{0}:{1}", address.host, address.port));
    ServerAddress located = ServerAddress::Parse(text).value_or(address);
    // For "[::1]:443" the split at the last colon leaves the host "[::1]", which becomes "::1"
    // here.
    if (located.host.starts_with('[') && located.host.ends_with(']')) {
        located.host = located.host.substr(1, located.host.size() - 2);
    }
    return located;
}

}  // namespace

/// One socket and the thread that serves it. The private functions run on that thread.
class TcpClient::Connection {
public:
    explicit Connection(TcpClient& client)
        : m_client(client),
          m_stream(tcp::socket(m_context), Framer(client.m_key, client._compress)),
          m_endpoints(Resolve(Locate(client.m_address))) {
        asio::post(m_context, [this] { ConnectOnceResolved(); });
        // A run that Guarded doesn't pass closes the socket and is started again, so that the
        // cancelled handlers still complete. The thread ends after a run that returns normally,
        // which needs the work guard released and no work left.
        _thread = std::thread([this] {
            while (!base::Guarded([&] { m_context.run(); })) CloseSocket();
        });
    }

    ~Connection() {
        // Posted before the work guard is released, so that run() can't end without having seen
        // the close. Without the release the join below would never return.
        asio::post(m_context, [this] { CloseWhenFlushed(std::chrono::steady_clock::now() + kLongestFlush); });
        m_keepRunning.reset();
        _thread.join();
    }

    void Send(std::string_view packet) {
        // PackPacket runs in the capture, on the caller's thread, so frames are packed in the
        // order of the calls and the view needn't outlive this one. The token covers the gap until
        // NoteTraffic takes its own.
        asio::post(m_context, [this, frame = m_stream.framer.PackPacket(packet),
                               busy = std::make_unique<engine::BusyToken>()]() mutable { Write(std::move(frame)); });
    }

    const std::shared_ptr<Attempt> attempt = std::make_shared<Attempt>();
    std::atomic<bool> connected = false;

private:
    template <class Step>
    void After(asio::steady_timer& timer, std::chrono::milliseconds delay, Step step) {
        // Setting a new expiry cancels the timer's earlier wait, so each timer carries one step at
        // a time.
        timer.expires_after(delay);
        timer.async_wait([this, step](const std::error_code& cancelled) {
            // An expired timer's handler may already be queued when the socket closes; cancelling
            // no longer reaches it, hence the second check.
            if (!cancelled && !m_closed) step();
        });
    }

    void ConnectOnceResolved() {
        if (m_endpoints.wait_for(0s) != std::future_status::ready) {
            return After(m_pause, kPauseBetweenFrames, [this] { ConnectOnceResolved(); });
        }
        // get() rethrows the error of a failed look-up. It surfaces in the thread's loop, where
        // CloseSocket ends the attempt.
        asio::async_connect(m_stream.socket, m_endpoints.get(), [this](std::error_code error, const tcp::endpoint&) {
            if (m_closed) return;
            // Reports into the same variable, so failing to set the option counts as a failed
            // attempt.
            if (!error) m_stream.socket.set_option(tcp::no_delay(true), error);
            if (error) {
                base::LogWarning("{0}:{1}: {2}", m_client.m_address.host, m_client.m_address.port, error.message());
                return CloseSocket();
            }
            // Must come before `done`: a waiter asks Connected as soon as the attempt is done, and
            // could otherwise take a success for a failure.
            connected = true;
            attempt->done = true;
            NoteTraffic();
            CheckReceive();
        });
    }

    void CheckReceive() {
        m_stream.ReadFrame([this](const std::error_code& error) {
            if (m_closed) return;
            if (error) {
                base::Log(error == asio::error::eof ? "Close Socket" : "SelectError Close Socket");
                return CloseSocket();
            }
            NoteTraffic();
            base::Guarded([&] { m_client.Enqueue(m_stream.TakePacket()); });
            After(m_pause, kPauseBetweenFrames, [this] { CheckReceive(); });
        });
    }

    void Write(std::string frame) {
        if (m_closed) return;
        NoteTraffic();
        m_stream.WriteFrame(std::move(frame), [this](const std::error_code& error) {
            if (!error || m_closed) return;
            base::LogWarning(error.message());
            CloseSocket();
        });
    }

    void NoteTraffic() {
        if (!m_busy) m_busy.emplace();
        // Restarts the countdown, so traffic at 0 and 60 ms gives the token back at 160 ms, not at
        // 100.
        After(m_quiet, kBusyAfterTraffic, [this] { m_busy.reset(); });
    }

    void CloseWhenFlushed(std::chrono::steady_clock::time_point deadline) {
        if (m_closed || !m_stream.IsWriting() || std::chrono::steady_clock::now() > deadline) return CloseSocket();
        After(m_flush, 1ms, [this, deadline] { CloseWhenFlushed(deadline); });
    }

    // May run again on a closed connection, as it does when a lost one is destroyed; socket errors
    // are then ignored.
    void CloseSocket() {
        m_closed = true;
        connected = false;
        attempt->done = true;
        std::error_code ignored;
        m_stream.socket.shutdown(tcp::socket::shutdown_send, ignored);
        m_stream.socket.close(ignored);
        for (asio::steady_timer* timer : {&m_pause, &m_quiet, &m_flush}) timer->cancel();
        m_busy.reset();
    }

    TcpClient& m_client;
    asio::io_context m_context;
    asio::executor_work_guard<asio::io_context::executor_type> m_keepRunning{m_context.get_executor()};
    FrameStream m_stream;
    std::future<std::vector<tcp::endpoint>> m_endpoints;
    asio::steady_timer m_pause{m_context};
    asio::steady_timer m_quiet{m_context};
    asio::steady_timer m_flush{m_context};
    // Held from construction on, so the time spent connecting counts as busy too.
    std::optional<engine::BusyToken> m_busy{std::in_place};
    // Used only on the network thread, so it needs no lock.
    bool m_closed = false;
    std::thread _thread;
};

TcpClient::TcpClient(std::string host, int port, bool compress)
    : m_address{std::move(host), port}, _compress(compress) {}

TcpClient::~TcpClient() {
    // Needed although the connection cleans up after itself: the mutex and the queue are declared
    // after it and would be destroyed first, while its thread could still call Enqueue.
    Close();
}

std::shared_ptr<engine::Operation> TcpClient::ConnectAsync() {
    // Without this, make_unique would start the new connection's thread before the old one had
    // ended.
    Close();
    m_connection = std::make_unique<Connection>(*this);
    return m_connection->attempt;
}

bool TcpClient::Connect() {
    for (const auto attempt = ConnectAsync(); !attempt->IsDone();) std::this_thread::sleep_for(1ms);
    return Connected();
}

bool TcpClient::Connected() const {
    return m_connection && m_connection->connected;
}

void TcpClient::Send(std::string_view packet) {
    // The connection may still drop after this check; Write then discards the frame.
    if (Connected()) m_connection->Send(packet);
}

void TcpClient::Enqueue(std::string packet) {
    const std::lock_guard lock(m_receivedMutex);
    _rcv_queue.push_back(std::move(packet));
}

std::optional<std::string> TcpClient::DequeuePacket() {
    const std::lock_guard lock(m_receivedMutex);
    if (_rcv_queue.empty()) return std::nullopt;
    std::string packet = std::move(_rcv_queue.front());
    _rcv_queue.pop_front();
    return packet;
}

bool TcpClient::HasPackets() const {
    const std::lock_guard lock(m_receivedMutex);
    return !_rcv_queue.empty();
}

void TcpClient::Close() {
    // The receive queue is left alone, so packets that came before the close can still be
    // dequeued.
    m_connection.reset();
}

}  // namespace rivod::BrenkGame::Network
