#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace rivod::art {

/// Random numbers that are the same on every run and with every standard library.
class Chance {
public:
    explicit Chance(std::uint32_t seed) : m_engine(seed) {}

    float Between(float low, float high) {
        return low + (high - low) * static_cast<float>(m_engine() >> 8) / (1 << 24);
    }
    int Below(int count) { return static_cast<int>(m_engine() % count); }

private:
    std::mt19937 m_engine;
};

/// A number from -1 to 1 that depends on nothing but the place, to the nearest hundredth, and the channel.
inline float NoiseAt(float x, float y, float z, std::uint32_t channel = 0) {
    std::uint32_t hash = channel + 1;
    for (const float coordinate : {x, y, z}) {
        // The odd offset keeps round coordinates away from the edges of a cell.
        hash = (hash ^ static_cast<std::uint32_t>(std::lround(coordinate * 100 + 0.137f))) * 0x9e3779b1u;
        hash = (hash ^ hash >> 15) * 0x85ebca6bu;
        hash ^= hash >> 13;
    }
    return static_cast<float>(hash >> 8) / (1 << 23) - 1;
}

}  // namespace rivod::art
