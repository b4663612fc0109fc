/*
 * Reads a gradient from content into keys sorted by time, then blends between the two keys around
 * a given time. Evaluate walks the keys in order, so it relies on the sort that ends Read.
 */
#include "engine/particles/gradient.h"

namespace rivod::engine {

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Color::White();
    const Key* previous = keys.data();
    for (const Key& key : keys) {
        // Before the first key, that key is blended with itself. Of two keys at one time the later
        // takes over from there, which makes a hard edge.
        if (time < key.time)
            return Color::Lerp(previous->color, key.color, InverseLerp(previous->time, key.time, time));
        previous = &key;
    }
    return previous->color;
}

void FieldKind<Gradient>::Read(Gradient& gradient, const base::Json& json, ReadContext& context) {
    gradient.keys.clear();
    const auto add = [&](float time, const base::Json& color) {
        ReadValue(gradient.keys.emplace_back(Gradient::Key{time}).color, color, context);
    };
    // An array that starts with a number is one colour's channels, not a list.
    if (!json.IsArray() || (!json.AsArray().empty() && json.AsArray().front().IsNumber())) {
        add(0, json);
        return;
    }
    // Three colours give 2 steps and the times 0, 0.5 and 1. The lower limit of 1 keeps a lone
    // colour from dividing by zero.
    const float steps = std::max(static_cast<float>(json.AsArray().size()) - 1, 1.f);
    for (const base::Json& entry : json.AsArray()) {
        if (entry.IsArray() && entry.AsArray().size() == 2) {
            add(entry.AsArray()[0].AsFloat(), entry.AsArray()[1]);
        } else {
            add(static_cast<float>(gradient.keys.size()) / steps, entry);
        }
    }
    // Stable, so that keys at one time keep their written order, on which a hard edge depends.
    std::ranges::stable_sort(gradient.keys, {}, &Gradient::Key::time);
}

}  // namespace rivod::engine
