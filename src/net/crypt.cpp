#include "net/crypt.h"

// The library marks its cipher's own calls as deprecated in favour of its provider interface, which offers this cipher
// only after loading its legacy module and costs more per call; the calls are the same code.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rc4.h>

#include <algorithm>

namespace rivod::BrenkGame::Network {
namespace {

static_assert(sizeof(RC4_KEY) <= sizeof(std::array<std::byte, 258 * sizeof(unsigned)>));
static_assert(alignof(RC4_KEY) <= 8);

RC4_KEY* Schedule(std::array<std::byte, 258 * sizeof(unsigned)>& storage) {
    return reinterpret_cast<RC4_KEY*>(storage.data());
}

}  // namespace

void RC4::SetKey(std::string_view key) {
    // Keys longer than 256 bytes repeat no further: the schedule reads only the first 256.
    RC4_set_key(Schedule(m_key), static_cast<int>(std::min<std::size_t>(key.size(), 256)),
                reinterpret_cast<const unsigned char*>(key.data()));
}

void RC4::Crypt(std::span<char> data) {
    auto* const bytes = reinterpret_cast<unsigned char*>(data.data());
    ::RC4(Schedule(m_key), data.size(), bytes, bytes);
}

}  // namespace rivod::BrenkGame::Network
