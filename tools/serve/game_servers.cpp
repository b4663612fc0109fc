/*
 * Accepts TCP connections for the login and the game server and hands each to the realm as a Peer.
 * Connection reads one frame at a time, passes its packet to onPacket and only then reads the
 * next. All handlers run on the one thread that runs the io_context, so the realm and its sessions
 * need no locks among themselves.
 */
#include "game_servers.h"

#include <asio/io_context.hpp>
#include <thread>

#include "base/error.h"
#include "base/log.h"
#include "net/frame_stream.h"
#include "realm.h"

namespace rivod::serve {
namespace {

using asio::ip::tcp;
using BrenkGame::Network::Framer;
using BrenkGame::Network::FrameStream;

/// Lives for as long as it reads or writes.
class Connection final : public Peer, public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, std::string_view key) : m_stream(std::move(socket), Framer(key, true)) {}

    void Read() {
        // The captured pointer keeps the connection alive while the read is pending. An error
        // starts no new read and so lets go of it.
        m_stream.ReadFrame([this, self = shared_from_this()](const std::error_code& error) {
            if (error) return;
            // Once closing, frames are still read but dropped, until the other side ends the
            // connection.
            const bool understood = m_closing || base::Guarded([&] {
                                        // Called through a copy, since a handler may put another
                                        // in onPacket, which would destroy the function while it
                                        // runs.
                                        const auto handle = onPacket;
                                        handle(PacketData::ParseFromArray(m_stream.TakePacket()));
                                    });
            if (understood) Read();
        });
    }

    void Write(const PacketData& packet) override {
        if (m_closing) return;
        m_stream.WriteFrame(m_stream.framer.PackPacket(packet.ToArray()),
                            [this, self = shared_from_this()](const std::error_code&) { HangUpWhenDue(); });
    }

    void Close() override {
        m_closing = true;
        HangUpWhenDue();
    }

private:
    // Called by Close and after each write, so a farewell packet still gets out before the sending
    // half is shut.
    void HangUpWhenDue() {
        std::error_code ignored;
        if (m_closing && !m_stream.IsWriting()) m_stream.socket.shutdown(tcp::socket::shutdown_send, ignored);
    }

    FrameStream m_stream;
    bool m_closing = false;
};

class Listener {
public:
    using Welcome = std::function<void(const std::shared_ptr<Peer>&)>;

    // The try covers the initializers too, as a taken port already throws in the acceptor's
    // constructor.
    Listener(asio::io_context& context, std::string_view name, int port, std::string key, Welcome welcome) try
        : m_acceptor(context, {asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(port)}),
          m_port(m_acceptor.local_endpoint().port()),
          m_key(std::move(key)),
          m_welcome(std::move(welcome)) {
        Accept();
    } catch (const std::system_error&) {
        throw base::Error("the {0} server can't listen on port {1}: is it taken?", name, port);
    }

    int Port() const { return m_port; }

private:
    void Accept() {
        m_acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
            // Asks for the next connection first, so that a failed one doesn't end the listening.
            Accept();
            if (error) return;
            socket.set_option(tcp::no_delay(true), error);
            const auto connection = std::make_shared<Connection>(std::move(socket), m_key);
            // Comes before the first read, so that the realm can set its handler before a packet
            // arrives.
            m_welcome(connection);
            connection->Read();
        });
    }

    tcp::acceptor m_acceptor;
    int m_port;
    std::string m_key;
    Welcome m_welcome;
};

}  // namespace

// The order of the members matters. The thread comes last, when both listeners have their accepts
// pending; without work, run() would return at once. The context is destroyed before the realm,
// and with it the handlers that still hold connections.
struct GameServers::State {
    explicit State(const Options& options)
        : realm(options.queueLength),
          login(context, "login", options.loginPort, options.key, [this](const auto& peer) { realm.ServeLogin(peer); }),
          game(context, "game", options.gamePort, options.key, [this](const auto& peer) { realm.ServeGame(peer); }) {}

    Realm realm;
    asio::io_context context;
    Listener login;
    Listener game;
    std::thread thread{[this] { context.run(); }};
};

GameServers::GameServers(const Options& options) : m_state(std::make_unique<State>(options)) {}

GameServers::~GameServers() {
    // The pending accepts never run out of themselves, so without the stop the join would wait for
    // ever.
    m_state->context.stop();
    m_state->thread.join();
}

int GameServers::LoginPort() const {
    return m_state->login.Port();
}

int GameServers::GamePort() const {
    return m_state->game.Port();
}

}  // namespace rivod::serve
