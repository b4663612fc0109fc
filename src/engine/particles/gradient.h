#pragma once

#include <vector>

#include "engine/core/fields.h"

namespace rivod::engine {

/// Colours along the span from 0 to 1. Without keys it is white.
struct Gradient {
    struct Key {
        float time;
        Color color;
    };

    Color Evaluate(float time) const;

    /// In order of time.
    std::vector<Key> keys;
};

/// One colour, a list of colours spread evenly, or a list of [time, colour].
template <>
struct FieldKind<Gradient> {
    static void Read(Gradient& gradient, const base::Json& json, ReadContext& context);
};

}  // namespace rivod::engine
