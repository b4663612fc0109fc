/*
 * Measures what the network layer's framing adds to bare zlib and RC4, and how quickly a client
 * hands over frames that are already waiting. For framing, a sender and a receiver with the same
 * key take each packet there and back, beside a baseline that does the same steps by hand. For
 * pace, a real client connects to a loopback socket in the same process. The macro has to stand
 * before the OpenSSL header to quiet its deprecation marks.
 */
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rc4.h>
#include <zlib.h>

#include <cstring>

#include <asio/io_context.hpp>

#include "base/error.h"
#include "engine/core/runtime.h"
#include "engine/math/random.h"
#include "net/frame_stream.h"
#include "net/tcp_client.h"
#include "support/figures.h"

namespace rivod {
namespace {

using namespace BrenkGame::Network;

/// The library's cipher with nothing around it, in the form its own documentation shows.
struct LibraryCipher {
    LibraryCipher() { RC4_set_key(&key, 8, reinterpret_cast<const unsigned char*>("12345678")); }
    // Works in place and moves the key's state on. Each direction therefore needs its own cipher,
    // and both must process the same number of bytes to stay in step.
    void Run(unsigned char* data, std::size_t size) { ::RC4(&key, size, data, data); }
    RC4_KEY key{};
};

void MeasureFraming(std::size_t size, std::string_view figure) {
    engine::Random random(1);
    std::string packet(size, '\0');
    // A small alphabet, so that zlib has something to compress.
    for (char& byte : packet) byte = static_cast<char>('a' + random.Range(0, 8));

    LibraryCipher out, in;
    // compressBound is zlib's worst case, so compression cannot run out of room, and the prefix
    // gets its space on top.
    std::vector<unsigned char> wire(compressBound(size) + Framer::PH_LEN), plain(size);
    const auto baseline = [&] {
        // zlib reads these as capacities and overwrites them with the actual lengths, so they are
        // set afresh on each pass.
        uLongf length = wire.size() - Framer::PH_LEN, plainLength = size;
        const bool zipped = size > Framer::PACKET_ZIP_MIN;
        if (zipped) {
            compress(wire.data() + Framer::PH_LEN, &length, reinterpret_cast<const Bytef*>(packet.data()), size);
        } else {
            std::memcpy(wire.data() + Framer::PH_LEN, packet.data(), size);
        }
        const std::size_t frame = Framer::PH_LEN + (zipped ? length : size);
        out.Run(wire.data(), frame);
        in.Run(wire.data(), frame);
        if (zipped) uncompress(plain.data(), &plainLength, wire.data() + Framer::PH_LEN, length);
    };

    // As a connection does it, with the buffers kept from frame to frame.
    Framer sender("12345678", true), receiver("12345678", true);
    std::string frame, content;
    const auto framing = [&] {
        sender.PackPacket(packet, frame);
        // The prefix comes off first, as on the wire, since it tells how long the body is.
        const std::uint32_t prefix = receiver.UnpackPrefix({frame[0], frame[1], frame[2], frame[3]});
        // The mask keeps the length bits of the prefix. The copy reuses the capacity of `content`.
        content.assign(frame, Framer::PH_LEN, prefix & Framer::PACKET_MASK);
        receiver.UnpackPacketInPlace(prefix, content);
        if (content.size() != size) throw base::Error("a frame came back wrong");
    };
    bench::Compare({.figure = figure, .baseline = "zlib and the library's RC4", .limit = 1.25, .instructions = true},
                   framing, baseline);
}

void MeasurePace() {
    constexpr int kFrames = 200;
    const engine::Runtime runtime;
    asio::io_context context;
    // Port 0 lets the system pick a free one, which the client then reads from the acceptor.
    asio::ip::tcp::acceptor acceptor(context, {asio::ip::address_v4::loopback(), 0});
    TcpClient client("127.0.0.1", acceptor.local_endpoint().port(), true);
    if (!client.Connect()) return;
    // The listening socket's backlog completes the connection, so accept can follow Connect on the
    // same thread.
    asio::ip::tcp::socket socket = acceptor.accept();

    const auto start = std::chrono::steady_clock::now();
    // All 200 frames are written before the first is taken out, so the client has a queue to work
    // through.
    for (int i = 0; i < kFrames; ++i) asio::write(socket, asio::buffer(Framer("", true).PackPacket("packet")));
    // An empty result adds 0, so the loop polls until 200 packets have come.
    for (int received = 0; received < kFrames;) received += client.DequeuePacket().has_value();
    const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
    bench::ReportLimit("The receive thread's pass, with frames waiting", taken.count() / kFrames, 5.5, "ms");
}

}  // namespace
}  // namespace rivod

int main() {
    rivod::MeasureFraming(64, "Framing and unframing 64 bytes");
    rivod::MeasureFraming(16 << 10, "Framing and unframing 16 KB");
    // Callgrind slows a program many times over, so a limit in milliseconds would say nothing
    // there.
    if (!rivod::bench::UnderCallgrind()) rivod::MeasurePace();
}
