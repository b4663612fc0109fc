/*
 * Defines the colour type that the drawing code shares, along with its named colours. Colours are
 * built from 0xrrggbb numbers or float channels, varied with Mix, Lighter, Darker and Alpha, which
 * return new values, and turned into bytes by ToByte at the end.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace rivod::art {

/// Channels from 0 to 1, not premultiplied.
struct Color {
    constexpr Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    // Makes an opaque colour: 0x4a3728 has a red of 74 / 255. Red isn't masked, so the number must
    // not exceed 0xffffff.
    constexpr Color(int rgb = 0xffffff)  // NOLINT(google-explicit-constructor): colours are written as 0xrrggbb
        : Color((rgb >> 16) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f, 1) {}

    // A t of 0 gives this colour and 1 the other. t isn't clamped, and alpha is mixed as well.
    constexpr Color Mix(Color other, float t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
    constexpr Color Alpha(float alpha) const { return {r, g, b, alpha}; }
    /// Light is warm and shade is cool, so neither is a plain mix with white or black.
    constexpr Color Lighter(float t) const { return Mix(Color(0xfffbe6).Alpha(a), t); }
    // The shade takes on this colour's alpha first, so mixing leaves the alpha as it was.
    constexpr Color Darker(float t) const { return Mix(Color(0x24142e).Alpha(a), t); }

    float r, g, b, a;
};

inline std::uint8_t ToByte(float channel) {
    // Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128. Clamping comes first because a
    // channel may lie outside 0 to 1.
    return static_cast<std::uint8_t>(std::clamp(channel, 0.f, 1.f) * 255 + 0.5f);
}

inline constexpr Color kWhite = 0xffffff;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kInk = 0x4a3728;
inline constexpr Color kCream = 0xfff6e0;
inline constexpr Color kParchment = 0xecd9b0;
inline constexpr Color kNight = 0x22304a;

inline constexpr Color kGreen = 0x6cbf4b;
inline constexpr Color kBlue = 0x4aa3df;
inline constexpr Color kGold = 0xffc53d;
inline constexpr Color kOrange = 0xf5893a;
inline constexpr Color kRed = 0xe8594a;
inline constexpr Color kPink = 0xf7a6c1;
inline constexpr Color kPurple = 0x9b6fd6;
inline constexpr Color kTeal = 0x3fb8a8;
inline constexpr Color kIce = 0x9fe8f5;

inline constexpr Color kWood = 0xb97f4a;
inline constexpr Color kBark = 0x80553a;
inline constexpr Color kStone = 0xb3b0ae;
inline constexpr Color kPaving = 0xdccdb2;
inline constexpr Color kSteel = 0xc5d2de;
inline constexpr Color kGrass = 0x8cc657;
inline constexpr Color kLeaf = 0x62ad4a;
inline constexpr Color kPine = 0x3c8f5e;
inline constexpr Color kSand = 0xf0dba0;
inline constexpr Color kDirt = 0xcfa76e;
inline constexpr Color kSea = 0x4db9e0;
inline constexpr Color kSkin = 0xffd7b0;

}  // namespace rivod::art
