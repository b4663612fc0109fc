/*
 * Gives the math types their text form. Tuple writes a bracketed list of floats with a chosen
 * number of decimals for vectors, quaternions and Color, while the others fill fixed patterns. Ray
 * and Bounds nest the text of their vectors, at the vectors' default precision.
 */
#include "base/format.h"
#include "engine/math/math.h"

namespace rivod::engine {
namespace {

std::string Tuple(std::initializer_list<float> values, int decimals) {
    constexpr int kMostDecimals = 9;
    // The clamp keeps the count to one digit: 12 decimals give "{0:F9}" and -1 gives "{0:F0}".
    const std::string pattern = "{0:F" + std::to_string(Clamp(decimals, 0, kMostDecimals)) + "}";
    std::string text;
    for (const float value : values) {
        // Only the first value finds the text empty and opens the bracket; an empty list would
        // give just the closing one.
        text += text.empty() ? "(" : ", ";
        text += base::Format(pattern, value);
    }
    return text + ")";
}

}  // namespace

std::string Vector2::ToString(int decimals) const {
    return Tuple({x, y}, decimals);
}
std::string Vector3::ToString(int decimals) const {
    return Tuple({x, y, z}, decimals);
}
std::string Vector4::ToString(int decimals) const {
    return Tuple({x, y, z, w}, decimals);
}
std::string Quaternion::ToString(int decimals) const {
    return Tuple({x, y, z, w}, decimals);
}
std::string Color::ToString() const {
    return "RGBA" + Tuple({r, g, b, a}, 3);
}
std::string Color32::ToString() const {
    return base::Format("RGBA({0}, {1}, {2}, {3})", r, g, b, a);
}
std::string Rect::ToString() const {
    return base::Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", x, y, width, height);
}
std::string Ray::ToString() const {
    return base::Format("Origin: {0}, Dir: {1}", origin.ToString(), direction.ToString());
}
std::string Bounds::ToString() const {
    return base::Format("Center: {0}, Extents: {1}", center.ToString(), extents.ToString());
}

}  // namespace rivod::engine
