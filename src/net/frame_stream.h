#pragma once

// Only for source files: it includes the socket library.
#include <asio/buffer.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <deque>
#include <functional>

#include "net/framer.h"

namespace rivod::BrenkGame::Network {

/// Whole frames over a socket, for the client and for servers. Every call belongs on the socket's thread, and the
/// stream must outlive the callbacks that it was given.
class FrameStream {
public:
    using Done = std::function<void(const std::error_code&)>;

    FrameStream(asio::ip::tcp::socket socket, Framer framer) : socket(std::move(socket)), framer(std::move(framer)) {}

    /// Once it has succeeded, TakePacket gives the frame's packet.
    void ReadFrame(Done done) {
        asio::async_read(socket, asio::buffer(m_prefixBytes), [this, done](const std::error_code& error, std::size_t) {
            if (error) return done(error);
            m_prefix = framer.UnpackPrefix(m_prefixBytes);
            m_content.resize(m_prefix & Framer::PACKET_MASK);
            asio::async_read(socket, asio::buffer(m_content),
                             [done](const std::error_code& failure, std::size_t) { done(failure); });
        });
    }

    /// Throws Error for content that doesn't inflate.
    std::string TakePacket() { return framer.UnpackPacket(m_prefix, std::exchange(m_content, {})); }

    /// Frames leave in the order of these calls. After a failure, the later ones are dropped without a word.
    void WriteFrame(std::string frame, Done done) {
        m_outbox.emplace_back(std::move(frame), std::move(done));
        if (m_outbox.size() == 1) WriteNext();
    }

    bool IsWriting() const { return !m_outbox.empty(); }

    asio::ip::tcp::socket socket;
    Framer framer;

private:
    void WriteNext() {
        asio::async_write(socket, asio::buffer(m_outbox.front().first),
                          [this](const std::error_code& error, std::size_t) {
                              const Done done = std::move(m_outbox.front().second);
                              m_outbox.pop_front();
                              if (error) m_outbox.clear();
                              if (IsWriting()) WriteNext();
                              done(error);
                          });
    }

    std::array<char, Framer::PH_LEN> m_prefixBytes{};
    std::uint32_t m_prefix = 0;
    std::string m_content;
    std::deque<std::pair<std::string, Done>> m_outbox;
};

}  // namespace rivod::BrenkGame::Network
