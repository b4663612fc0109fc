/*
 * Draws uniform numbers and points from a generator that each object owns. Drawing advances its
 * state, so the same seed and order of calls repeat the same results. A moved-from object has no
 * generator and needs another assigned before further use.
 */
#include "engine/math/random.h"

#include <random>

namespace rivod::engine {

struct Random::Generator {
    std::mt19937 bits;
};

Random::Random() : Random(std::random_device{}()) {}
Random::Random(std::uint32_t seed) : m_generator(std::make_unique<Generator>()) {
    Seed(seed);
}
Random::Random(Random&&) noexcept = default;
Random& Random::operator=(Random&&) noexcept = default;
Random::~Random() = default;

void Random::Seed(std::uint32_t seed) {
    m_generator->bits.seed(seed);
}

int Random::Range(int from, int to) {
    if (from == to) return from;
    // The distribution includes both ends, hence the shift by 1: Range(0, 3) gives 0 to 2, and
    // Range(3, 0) gives 1 to 3.
    auto numbers =
        from < to ? std::uniform_int_distribution(from, to - 1) : std::uniform_int_distribution(to + 1, from);
    return numbers(m_generator->bits);
}

float Random::Range(float from, float to) {
    return std::lerp(from, to, Value());
}

float Random::Value() {
    constexpr std::uint32_t kTop = (1 << 24) - 1;  // every integer up to here is a float
    return static_cast<float>(m_generator->bits() & kTop) / kTop;
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Value() * 2 * kPi;
    // Area grows with the squared radius; without the root, points would crowd the centre.
    return Vector2{std::cos(angle), std::sin(angle)} * std::sqrt(Value());
}

Vector3 Random::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vector3 Random::OnUnitSphere() {
    // Slices of equal height cover equal areas of a sphere, so an even height spreads the points
    // evenly.
    const float height = Range(-1.f, 1.f);
    const float angle = Value() * 2 * kPi;
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

}  // namespace rivod::engine
