#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace rivod::engine {

struct Color32;

/// Channels from 0 to 1, not premultiplied. The default is clear.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    constexpr Color(Color32 bytes);  // NOLINT(google-explicit-constructor): nothing is lost
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    static constexpr Color Clear() { return {}; }
    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color Red() { return {1, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0}; }
    static constexpr Color Blue() { return {0, 0, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0}; }
    static constexpr Color Cyan() { return {0, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1}; }
    /// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a basic web colour name such as "orange", in any case.
    static std::optional<Color> Parse(std::string_view text);

    constexpr float& operator[](int i) { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    constexpr float operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    constexpr Color& operator+=(Color c) { return *this = *this + c; }
    constexpr Color& operator*=(Color c) { return *this = *this * c; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }
    /// Equal within kTinyLength.
    constexpr bool operator==(Color c) const { return ToVector() == c.ToVector(); }
    constexpr bool Equals(Color c) const { return ToVector().Equals(c.ToVector()); }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vector4 ToVector() const { return {r, g, b, a}; }
    /// "RGBA(1.000, 0.500, 0.000, 1.000)".
    std::string ToString() const;

    static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
    static constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
};

/// A colour in four bytes, as vertices and pictures hold it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    /// Clamps and rounds.
    constexpr Color32(Color c)  // NOLINT(google-explicit-constructor): the two stand in for each other
        : r(Byte(c.r)), g(Byte(c.g)), b(Byte(c.b)), a(Byte(c.a)) {}

    static constexpr Color32 White() { return {255, 255, 255}; }
    static constexpr Color32 Lerp(Color32 from, Color32 to, float t) { return Color::Lerp(from, to, t); }

    constexpr bool operator==(const Color32&) const = default;
    /// "RGBA(255, 128, 0, 255)".
    std::string ToString() const;

private:
    static constexpr std::uint8_t Byte(float channel) {
        return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f);
    }
};

constexpr Color::Color(Color32 bytes)
    : r(bytes.r / 255.f), g(bytes.g / 255.f), b(bytes.b / 255.f), a(bytes.a / 255.f) {}

}  // namespace rivod::engine
