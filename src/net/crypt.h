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
    /// The cryptography library's state of the cipher, whose code for this processor runs faster than a plain loop. It
    /// is kept here by value so that a cipher copies and moves as before; the source file checks that it fits.
    alignas(8) std::array<std::byte, 258 * sizeof(unsigned)> m_key{};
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
