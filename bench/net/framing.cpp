#include <zlib.h>

#include <asio/io_context.hpp>

#include "engine/core/runtime.h"
#include "engine/math/random.h"
#include "net/frame_stream.h"
#include "net/tcp_client.h"
#include "support/figures.h"

namespace rivod {
namespace {

using namespace BrenkGame::Network;

struct PlainCipher {
    PlainCipher() {
        for (int i = 0; i < 256; ++i) state[i] = static_cast<unsigned char>(i * 167);
    }

    void Run(unsigned char* data, std::size_t size) {
        unsigned i = x, j = y;
        for (std::size_t at = 0; at < size; ++at) {
            i = (i + 1) & 255;
            j = (j + state[i]) & 255;
            std::swap(state[i], state[j]);
            data[at] ^= state[(state[i] + state[j]) & 255];
        }
        x = i;
        y = j;
    }

    unsigned char state[256];
    unsigned x = 0, y = 0;
};

void MeasureFraming(std::size_t size, std::string_view figure) {
    engine::Random random(1);
    std::string packet(size, '\0');
    for (char& byte : packet) byte = static_cast<char>('a' + random.Range(0, 8));

    PlainCipher out, in;
    std::vector<unsigned char> wire(2 * size), plain(size);
    const double baseline = bench::Seconds([&] {
        uLongf length = wire.size(), plainLength = size;
        const bool zipped = size > Framer::PACKET_ZIP_MIN;
        if (zipped) compress(wire.data(), &length, reinterpret_cast<const Bytef*>(packet.data()), size);
        const std::size_t frame = Framer::PH_LEN + (zipped ? length : size);
        out.Run(wire.data(), frame);
        in.Run(wire.data(), frame);
        if (zipped) uncompress(plain.data(), &plainLength, wire.data(), length);
    });

    Framer sender("12345678", true), receiver("12345678", true);
    const double framing = bench::Seconds([&] {
        std::string frame = sender.PackPacket(packet);
        const std::uint32_t prefix = receiver.UnpackPrefix({frame[0], frame[1], frame[2], frame[3]});
        frame.erase(0, Framer::PH_LEN);
        receiver.UnpackPacket(prefix, std::move(frame));
    });
    bench::ReportRatio(figure, framing, "bare zlib and RC4", baseline, 1.25);
}

void MeasurePace() {
    constexpr int kFrames = 200;
    const engine::Runtime runtime;
    asio::io_context context;
    asio::ip::tcp::acceptor acceptor(context, {asio::ip::address_v4::loopback(), 0});
    TcpClient client("127.0.0.1", acceptor.local_endpoint().port(), true);
    if (!client.Connect()) return;
    asio::ip::tcp::socket socket = acceptor.accept();

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) asio::write(socket, asio::buffer(Framer("", true).PackPacket("packet")));
    for (int received = 0; received < kFrames;) received += client.DequeuePacket().has_value();
    const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
    bench::ReportLimit("The receive thread's pass, with frames waiting", taken.count() / kFrames, 5.5, "ms");
}

}  // namespace
}  // namespace rivod

int main() {
    rivod::MeasureFraming(64, "Framing and unframing 64 bytes");
    rivod::MeasureFraming(16 << 10, "Framing and unframing 16 KB");
    rivod::MeasurePace();
}
