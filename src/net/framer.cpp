#include "net/framer.h"

#define ZLIB_CONST
#include <zlib.h>

#include <charconv>

#include "base/error.h"

namespace rivod::BrenkGame::Network {

std::optional<std::string> ParseNetworkKey(std::string_view digits) {
    constexpr std::size_t kDigits = 16;
    if (digits.size() != kDigits) return std::nullopt;
    std::string key;
    for (const char* pair = digits.data(); pair != digits.data() + kDigits; pair += 2) {
        std::uint8_t byte = 0;
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        key += static_cast<char>(byte);
    }
    return key;
}

Framer::Framer(std::string_view key, bool compress) : _compress(compress) {
    if (!key.empty()) _crypt.emplace().SetKey(key);
}

std::string Framer::PackPacket(std::string_view packet) {
    const bool zipped = _compress && packet.size() > PACKET_ZIP_MIN;
    const std::string compressed = zipped ? Compress(packet) : std::string();
    const std::string_view content = zipped ? compressed : packet;
    const std::uint32_t prefix = static_cast<std::uint32_t>(content.size()) | (zipped ? PACKET_ZIP : 0);

    std::string frame(PH_LEN + content.size(), '\0');
    for (std::size_t i = 0; i < PH_LEN; ++i) frame[i] = static_cast<char>(prefix >> 8 * i);
    content.copy(frame.data() + PH_LEN, content.size());
    if (_crypt) _crypt->Encrypt(frame);
    return frame;
}

std::uint32_t Framer::UnpackPrefix(std::array<char, PH_LEN> bytes) {
    if (_crypt) _crypt->Decrpty(bytes);
    std::uint32_t prefix = 0;
    for (std::size_t i = 0; i < PH_LEN; ++i) prefix |= std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << 8 * i;
    return prefix;
}

std::string Framer::UnpackPacket(std::uint32_t prefix, std::string content) {
    if (_crypt) _crypt->Decrpty(content);
    if (prefix & PACKET_ZIP) return Uncompress(content);
    return content;
}

std::string Framer::Compress(std::string_view data) {
    uLongf size = compressBound(data.size());
    std::string packed(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                 data.size()) != Z_OK) {
        throw std::bad_alloc();
    }
    packed.resize(size);
    return packed;
}

std::string Framer::Uncompress(std::string_view data) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanUp(&stream, &inflateEnd);
    stream.next_in = reinterpret_cast<const Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());

    // A frame holds at most 64 KB, and the format can't swell that beyond 66 MB.
    std::string plain;
    int status = Z_OK;
    while (status == Z_OK) {
        plain.resize(std::max(2 * plain.size(), 8 * data.size() + 1));
        stream.next_out = reinterpret_cast<Bytef*>(plain.data()) + stream.total_out;
        stream.avail_out = static_cast<uInt>(plain.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    if (status != Z_STREAM_END)
        throw base::Error("a frame doesn't inflate: {0}", stream.msg ? stream.msg : "it is cut short");
    plain.resize(stream.total_out);
    return plain;
}

}  // namespace rivod::BrenkGame::Network
