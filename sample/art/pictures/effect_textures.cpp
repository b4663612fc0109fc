/*
 * Generates the small textures for effects from formulas over u and v and from a few shapes. Soft
 * puts the formula's value in the alpha of one colour, while Mask puts it in an opaque grey.
 * AddEffectTextures passes the results to the output under names starting with art_fx.
 */
#include <cmath>

#include "chance.h"
#include "pictures/pictures.h"

namespace rivod::art {

namespace {

/// 0 in the middle, 1 at the middle of an edge.
float Radius(float u, float v) {
    return 2 * std::hypot(u - 0.5f, v - 0.5f);
}

/// Falls smoothly from 1 at 0 to 0 at 1.
float Falloff(float x) {
    x = std::min(std::abs(x), 1.f);
    // Symmetric about 0 because of the abs above: 0.5 and -0.5 both give 0.5.
    return 1 - x * x * (3 - 2 * x);
}

float CloudsAt(float u, float v) {
    float sum = 0.5f;
    // Finer grids count for less: the weights are 1.3 / 4, 1.3 / 8 and 1.3 / 16.
    for (const int cells : {4, 8, 16}) {
        const float x = std::floor(u * cells), y = std::floor(v * cells);
        const auto row = [&](float at) {
            // The far value comes first because Falloff is 1 at the near grid line, where the near
            // value must win.
            return std::lerp(NoiseAt(x + 1, at, cells), NoiseAt(x, at, cells), Falloff(u * cells - x));
        };
        sum += std::lerp(row(y + 1), row(y), Falloff(v * cells - y)) * 1.3f / cells;
    }
    return sum;
}

template <class Alpha>
Picture Soft(Alpha alphaAt, Color color = kWhite) {
    // The result may leave 0 to 1: Blend caps a higher alpha at 1 and skips one of 0 or less.
    return Picture(96, 96).Shade([&](float u, float v) { return color.Alpha(alphaAt(u, v)); });
}

template <class Level>
Picture Mask(Level levelAt) {
    return Picture(256, 256).Shade([&](float u, float v) { return kBlack.Mix(kWhite, levelAt(u, v)); });
}

Picture Solid(const Path& shape) {
    return Picture(96, 96).Fill(shape, kWhite);
}

Picture Face(const Path& filled, const Path& lines) {
    // The cheek at x = 18 is mirrored about 48 to x = 78. The features go on last, so they cover
    // the cheeks where they meet.
    return Picture(96, 96)
        .Shade([](float, float) { return kSand; })
        .Fill(Ellipse(18, 56, 9, 6).Twinned(48), kPink)
        .Fill(filled, kInk)
        .Stroke(lines, 5, kInk);
}

}  // namespace

void AddEffectTextures(Output& output) {
    const auto add = [&](const std::string& name, const Picture& picture) {
        output.AddSprite("art_fx:" + name, picture);
    };
    // Squaring tightens the glow: halfway out it is 0.25 instead of 0.5.
    const auto glow = [](float u, float v) { return std::pow(Falloff(Radius(u, v)), 2.f); };

    add("glow", Soft(glow));
    add("spark", Soft([](float u, float v) {
                     return 0.6f * Falloff(1.6f * Radius(u, v));
                 }).Fill(Star(48, 48, 46, 9, 4), kWhite));
    add("smoke", Soft([](float u, float v) { return Falloff(Radius(u, v)) * (0.3f + CloudsAt(u, v)); }));
    // Brightest at a radius of 0.8 and gone at 0.62 and 0.98, so the ring ends just inside the
    // edge.
    add("ring", Soft([](float u, float v) { return Falloff((Radius(u, v) - 0.8f) / 0.18f); }));
    add("streak", Soft([](float, float v) { return Falloff(2 * v - 1); }));
    // Squaring the radius keeps the middle dark for longer: halfway out the alpha is still about
    // 0.42 of its 0.5.
    add("shadow", Soft([](float u, float v) { return 0.5f * Falloff(std::pow(Radius(u, v), 2.f)); }, kBlack));
    add("star", Solid(Star(48, 51, 44, 21)));
    add("flame", Solid(kFlameShape));
    add("leaf", Solid(kLeafShape));
    add("drop", Solid(kDropShape));
    add("slash", Solid(kSlashShape));

    // The corners have a radius of √2, so the division makes them exactly 1.
    add("mask_radial", Mask([](float u, float v) { return Radius(u, v) / std::sqrt(2.f); }));
    // The weights add up to 1, so the level runs from 0 at the top left to 1 at the bottom right.
    add("mask_wipe", Mask([](float u, float v) { return 0.8f * u + 0.2f * v; }));
    add("mask_clouds", Mask(CloudsAt));

    add("face_normal", Face(Ellipse(30, 38, 6, 8).Twinned(48), "M38 68 L58 68"));
    add("face_smile", Face("M30 60 L66 60 C64 88 32 88 30 60Z", Path("M21 41 Q30 27 39 41").Twinned(48)));
    add("flat_normal", Picture(4, 4).Shade([](float, float) { return Color(0x8080ff); }));
}

}  // namespace rivod::art
