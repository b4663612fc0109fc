/*
 * Frames are a 4-byte little-endian prefix and the content: the low 16 bits give the content's
 * length, and PACKET_ZIP tells that it is compressed. Packing compresses, writes the prefix and
 * then encrypts the whole; unpacking deciphers the prefix, then the content, then inflates. With a
 * key, every received byte must pass through UnpackPrefix or an unpack call once and in order, or
 * the keystream falls out of step. Of the changing state, packing touches only the encrypting
 * stream, and unpacking only the deciphering one and `_inflated`.
 */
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
        // Both characters must be consumed: "1f" gives 31, while "4g" stops after the 4 and is
        // refused.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        key += static_cast<char>(byte);
    }
    return key;
}

Framer::Framer(std::string_view key, bool compress) : _compress(compress) {
    if (!key.empty()) _crypt.emplace().SetKey(key);
}

std::string Framer::PackPacket(std::string_view packet) {
    std::string frame;
    PackPacket(packet, frame);
    return frame;
}

void Framer::PackPacket(std::string_view packet, std::string& frame) {
    // A packet of 128 bytes still goes plain, one of 129 is compressed. `packet` must not point
    // into `frame`, whose storage the resize may move.
    const bool zipped = _compress && packet.size() > PACKET_ZIP_MIN;
    std::size_t size = packet.size();
    if (zipped) {
        // Straight into the frame, behind the room for its prefix.
        uLongf packed = compressBound(packet.size());
        frame.resize(PH_LEN + packed);
        if (compress(reinterpret_cast<Bytef*>(frame.data() + PH_LEN), &packed,
                     reinterpret_cast<const Bytef*>(packet.data()), packet.size()) != Z_OK) {
            throw std::bad_alloc();
        }
        size = packed;
        frame.resize(PH_LEN + size);
    } else {
        frame.resize(PH_LEN + size);
        packet.copy(frame.data() + PH_LEN, size);
    }
    // A plain packet of 300 bytes gets 0x0000012C, laid out as 2C 01 00 00; one compressed to 90
    // bytes gets 0x4000005A, laid out as 5A 00 00 40.
    const std::uint32_t prefix = static_cast<std::uint32_t>(size) | (zipped ? PACKET_ZIP : 0);
    for (std::size_t i = 0; i < PH_LEN; ++i) frame[i] = static_cast<char>(prefix >> 8 * i);
    if (_crypt) _crypt->Encrypt(frame);
}

std::uint32_t Framer::UnpackPrefix(std::array<char, PH_LEN> bytes) {
    if (_crypt) _crypt->Decrpty(bytes);
    std::uint32_t prefix = 0;
    // The cast to unsigned keeps a byte of 0x80 or more from spreading its sign over the higher
    // bits.
    for (std::size_t i = 0; i < PH_LEN; ++i) prefix |= std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << 8 * i;
    return prefix;
}

std::string Framer::UnpackPacket(std::uint32_t prefix, std::string content) {
    UnpackPacketInPlace(prefix, content);
    return content;
}

void Framer::UnpackPacketInPlace(std::uint32_t prefix, std::string& content) {
    if (_crypt) _crypt->Decrpty(content);
    if (!(prefix & PACKET_ZIP)) return;
    Inflate(content, _inflated);
    content.swap(_inflated);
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
    std::string plain;
    Inflate(data, plain);
    return plain;
}

void Framer::Inflate(std::string_view data, std::string& plain) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
    // Frees the stream's memory on the throw below as well.
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanUp(&stream, &inflateEnd);
    stream.next_in = reinterpret_cast<const Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());

    // A frame holds at most 64 KB, and the format can't swell that beyond 66 MB.
    plain.resize(8 * data.size() + 1);
    int status = Z_OK;
    while (status == Z_OK) {
        // For 100 bytes of input the buffer starts at 801 and doubles when full; the 1 added above
        // keeps an empty input from doubling zero. The output pointer is set anew each round
        // because resizing may move the storage. Input that is cut short ends the loop with
        // Z_BUF_ERROR.
        if (stream.total_out == plain.size()) plain.resize(2 * plain.size());
        stream.next_out = reinterpret_cast<Bytef*>(plain.data()) + stream.total_out;
        stream.avail_out = static_cast<uInt>(plain.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    if (status != Z_STREAM_END) {
        plain.clear();
        throw base::Error("a frame doesn't inflate: {0}", stream.msg ? stream.msg : "it is cut short");
    }
    plain.resize(stream.total_out);
}

}  // namespace rivod::BrenkGame::Network
