#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>

namespace rivod::engine {

/// Bytes that one holder keeps counted in a shared figure, given back when it goes. Move-only; an empty one counts
/// nothing. The memory ceiling's reservations and the host budget's charges are such holders.
class CountedBytes {
public:
    CountedBytes() = default;
    CountedBytes(CountedBytes&& other) noexcept : m_figure(other.m_figure), m_bytes(std::exchange(other.m_bytes, 0)) {}
    CountedBytes& operator=(CountedBytes&& other) noexcept {
        if (this != &other) {
            Release();
            m_figure = other.m_figure;
            m_bytes = std::exchange(other.m_bytes, 0);
        }
        return *this;
    }
    ~CountedBytes() { Release(); }

    std::int64_t Bytes() const { return m_bytes; }
    /// Gives back `bytes` of it, never more than it holds.
    void GiveBack(std::int64_t bytes) {
        const std::int64_t given = std::clamp<std::int64_t>(bytes, 0, m_bytes);
        if (given == 0) return;
        m_figure->fetch_sub(given, std::memory_order_relaxed);
        m_bytes -= given;
    }
    void Release() { GiveBack(m_bytes); }

protected:
    /// Holds `bytes` that the caller has already added to `figure`.
    CountedBytes(std::atomic<std::int64_t>& figure, std::int64_t bytes) : m_figure(&figure), m_bytes(bytes) {}
    /// Takes over what `other`, of the same figure, holds.
    void Take(CountedBytes&& other) {
        if (!m_figure) m_figure = other.m_figure;
        m_bytes += std::exchange(other.m_bytes, 0);
    }

private:
    std::atomic<std::int64_t>* m_figure = nullptr;
    std::int64_t m_bytes = 0;
};

}  // namespace rivod::engine
