#pragma once

#include <cmath>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace rivod::engine {

inline bool IsFinite(double value) {
    return std::isfinite(value);
}
inline bool IsFinite(Color color) {
    return IsFinite(Vector4{color.r, color.g, color.b, color.a});
}
inline bool IsFinite(const Rect& rect) {
    return IsFinite(Vector4{rect.x, rect.y, rect.width, rect.height});
}

/// Logs that `owner` refused a `property` that is not a finite number.
void LogNotFinite(std::string_view owner, std::string_view property);

/// The one rule for the numbers that scripts and content give a setter: a value that is not a finite number, in any
/// of its parts, is refused with a logged error that names the owner and the property, and the setter keeps what it
/// had. Numbers that are finite but out of range are the setter's own business.
template <class Value>
bool AcceptsFinite(std::string_view owner, std::string_view property, const Value& value) {
    if (IsFinite(value)) return true;
    LogNotFinite(owner, property);
    return false;
}

}  // namespace rivod::engine
