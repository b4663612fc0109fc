#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace rivod::BrenkGame::Network {

/// The stream cipher that the servers speak. Its keystream runs on from call to call.
class RC4 {
public:
    /// The key must not be empty.
    void SetKey(std::string_view key);
    void Crypt(std::span<char> data);

private:
    std::array<std::uint8_t, 256> m_state{};
    std::uint8_t m_x = 0;
    std::uint8_t m_y = 0;
};

/// The keystreams of a connection's two directions. Each may be used by a thread of its own.
class Crypt {
public:
    void SetKey(std::string_view key) {
        _rc4_enc.SetKey(key);
        _rc4_dec.SetKey(key);
    }
    void Encrypt(std::span<char> data) { _rc4_enc.Crypt(data); }
    void Decrpty(std::span<char> data) { _rc4_dec.Crypt(data); }

private:
    RC4 _rc4_enc;
    RC4 _rc4_dec;
};

}  // namespace rivod::BrenkGame::Network
