#pragma once

#include <vector>

namespace rivod::engine {

/// Tangents are slopes in value per unit of time. An infinite one holds the value until the next key.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const CurveKey&) const = default;
};

/// A cubic curve through keys. Outside them it holds the value of the nearer end; without any it is 0.
struct Curve {
    using Key = CurveKey;

    /// In order of time.
    std::vector<CurveKey> keys;

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// Inserts in order and gives the key's index.
    int AddKey(const CurveKey& key);
    /// Sets the tangents so that straight lines join the keys.
    void JoinStraight();

    float Evaluate(float time) const;
    bool IsEmpty() const { return keys.empty(); }
    /// The time of the last key.
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
    bool operator==(const Curve&) const = default;
};

}  // namespace rivod::engine
