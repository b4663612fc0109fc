#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

#include "base/error.h"
#include "net/framer.h"
#include "net/packet_data.h"

namespace rivod::test {

/// The other end of the wire, worked by hand on the test's own thread, over IPv4 and IPv6.
class HandServer {
public:
    using Framer = BrenkGame::Network::Framer;
    using PacketData = BrenkGame::Network::PacketData;
    using PacketHead = BrenkGame::Network::PacketHead;

    static constexpr char kKey[] = "0102030405060708";

    HandServer() {
        sockaddr_in6 address{.sin6_family = AF_INET6};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(m_listener, 4);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin6_port);
    }
    ~HandServer() {
        HangUp();
        close(m_listener);
    }

    // Whether Accept and Read would not wait.
    bool HasCaller() const { return IsReadable(m_listener); }
    bool HasBytes() const { return IsReadable(m_socket); }

    void Accept() {
        HangUp();
        m_socket = accept(m_listener, nullptr, nullptr);
        const timeval patience{10, 0};
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        framer = Framer(*BrenkGame::Network::ParseNetworkKey(kKey), true);
    }

    void HangUp() {
        if (m_socket >= 0) close(std::exchange(m_socket, -1));
    }

    /// Hangs up once the client has heard all that was sent and the end after it: the client hangs up in turn only
    /// then, so that its next frame finds both.
    void HangUpHeard() {
        shutdown(m_socket, SHUT_WR);
        for (char byte = 0;;) {
            const ssize_t got = recv(m_socket, &byte, 1, 0);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) break;
            if (got < 0) throw base::Error("the client did not hang up");
        }
        HangUp();
    }

    void WriteBytes(std::string_view bytes) { send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void Write(PacketHead head, std::string body = "") {
        WriteBytes(framer.PackPacket(PacketData{head, body}.ToArray()));
    }

    std::string ReadBytes(std::size_t count) {
        std::string bytes(count, '\0');
        if (count && recv(m_socket, bytes.data(), count, MSG_WAITALL) != std::ssize(bytes))
            throw base::Error("cut short");
        return bytes;
    }

    PacketData Read() {
        const std::string bytes = ReadBytes(Framer::PH_LEN);
        const std::uint32_t prefix = framer.UnpackPrefix({bytes[0], bytes[1], bytes[2], bytes[3]});
        return PacketData::ParseFromArray(framer.UnpackPacket(prefix, ReadBytes(prefix & Framer::PACKET_MASK)));
    }

    int port = 0;
    Framer framer{"", true};

private:
    static bool IsReadable(int descriptor) {
        pollfd wanted{descriptor, POLLIN, 0};
        return poll(&wanted, 1, 0) > 0;
    }

    int m_listener = socket(AF_INET6, SOCK_STREAM, 0);
    int m_socket = -1;
};

}  // namespace rivod::test
