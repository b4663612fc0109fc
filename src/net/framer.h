#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/crypt.h"

namespace rivod::BrenkGame::Network {

/// The network key's eight bytes from its 16 hexadecimal digits; none for any other text.
std::optional<std::string> ParseNetworkKey(std::string_view digits);

/// Turns packets into frames and back, for one connection from its first byte on. One thread may pack while another
/// unpacks.
class Framer {
public:
    static constexpr std::size_t PH_LEN = 4;
    static constexpr std::size_t PACKET_ZIP_MIN = 128;
    static constexpr std::uint32_t PACKET_ZIP = 0x40000000;
    static constexpr std::uint32_t PACKET_MASK = 0xFFFF;

    /// Without a key, frames travel in the clear.
    Framer(std::string_view key, bool compress);

    std::string PackPacket(std::string_view packet);
    /// The same into `frame`, whose storage is used again: a caller that keeps it makes no heap memory per frame.
    void PackPacket(std::string_view packet, std::string& frame);
    /// The frame's content is the next `prefix & PACKET_MASK` bytes.
    std::uint32_t UnpackPrefix(std::array<char, PH_LEN> bytes);
    /// Throws Error for content that doesn't inflate; the frames after it still decipher.
    std::string UnpackPacket(std::uint32_t prefix, std::string content);
    /// The same in place: `content` becomes the packet. After an Error it holds nothing of use.
    void UnpackPacketInPlace(std::uint32_t prefix, std::string& content);

    static std::string Compress(std::string_view data);
    static std::string Uncompress(std::string_view data);

private:
    /// Into `plain`, whose storage it uses again.
    static void Inflate(std::string_view data, std::string& plain);

    std::optional<Crypt> _crypt;
    bool _compress;
    /// Where a compressed frame inflates before it trades places with the content, so that both buffers last.
    std::string _inflated;
};

}  // namespace rivod::BrenkGame::Network
