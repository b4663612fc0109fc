#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/vector.h"

namespace rivod::engine {

/// A source of random numbers, not fit for secrets. The game's shared one is Service<Random>().
class Random {
public:
    /// Differently seeded every time.
    Random();
    explicit Random(std::uint32_t seed);
    Random(Random&&) noexcept;
    Random& operator=(Random&&) noexcept;
    ~Random();

    void Seed(std::uint32_t seed);

    /// From `from` towards `to`, which is left out unless the two are equal.
    int Range(int from, int to);
    /// Both ends are included.
    float Range(float from, float to);
    /// From 0 to 1, both included.
    float Value();
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    struct Generator;
    std::unique_ptr<Generator> m_generator;
};

}  // namespace rivod::engine
