/*
 * Builds time-ordered keys and evaluates the cubic Hermite curve through them. Linear takes the
 * flat-tangent keys of EaseInOut and has JoinStraight replace their slopes. AddKey and Evaluate
 * share one binary search, so both need the keys sorted.
 */
#include "engine/math/curve.h"

#include <algorithm>

#include "engine/math/scalar.h"

namespace rivod::engine {
namespace {

auto FirstKeyAfter(const std::vector<CurveKey>& keys, float time) {
    return std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& key) { return t < key.time; });
}

}  // namespace

Curve Curve::Constant(float value) {
    return {{CurveKey{0, value}}};
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    Curve curve = EaseInOut(startTime, startValue, endTime, endValue);
    curve.JoinStraight();
    return curve;
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    Curve curve;
    curve.AddKey({startTime, startValue});
    curve.AddKey({endTime, endValue});
    return curve;
}

// A key at a time already taken goes after its equals, so Evaluate at that instant gives the
// newest one's value.
int Curve::AddKey(const CurveKey& key) {
    const auto added = keys.insert(FirstKeyAfter(keys, key.time), key);
    return static_cast<int>(added - keys.begin());
}

void Curve::JoinStraight() {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const float span = keys[i].time - keys[i - 1].time;
        keys[i - 1].outTangent = keys[i].inTangent = span > 0 ? (keys[i].value - keys[i - 1].value) / span : 0;
    }
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (!(time >= keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = FirstKeyAfter(keys, time);
    // The keys are public; unsorted ones could lead the search to either end, where one neighbour
    // is missing.
    if (next == keys.begin() || next == keys.end()) return keys.back().value;
    const CurveKey &from = next[-1], &to = *next;
    if (!IsFinite(from.outTangent) || !IsFinite(to.inTangent)) return from.value;

    const float span = to.time - from.time;
    const float t = (time - from.time) / span, rest = 1 - t;
    // The second term bends the ease to the tangents. From 0 to 10 over 2 units with slopes of 5,
    // time 0.5 gives 1.5625 + 0.9375 = 2.5.
    return SmoothStep(from.value, to.value, t) + span * t * rest * (rest * from.outTangent - t * to.inTangent);
}

}  // namespace rivod::engine
