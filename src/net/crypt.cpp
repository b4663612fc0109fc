#include "net/crypt.h"

#include <numeric>

namespace rivod::BrenkGame::Network {

void RC4::SetKey(std::string_view key) {
    std::iota(m_state.begin(), m_state.end(), 0);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < m_state.size(); ++i) {
        j += m_state[i] + static_cast<std::uint8_t>(key[i % key.size()]);
        std::swap(m_state[i], m_state[j]);
    }
    m_x = m_y = 0;
}

void RC4::Crypt(std::span<char> data) {
    // In locals, because the compiler must assume that a write through a char changes the members.
    std::uint8_t x = m_x, y = m_y;
    for (char& byte : data) {
        const std::uint8_t first = m_state[++x];
        const std::uint8_t second = m_state[y += first];
        m_state[x] = second;
        m_state[y] = first;
        byte = static_cast<char>(byte ^ m_state[static_cast<std::uint8_t>(first + second)]);
    }
    m_x = x;
    m_y = y;
}

}  // namespace rivod::BrenkGame::Network
