#pragma once

#include "engine/core/fields.h"

namespace rivod::engine {

// Materials set these states through float properties, so the numbers are fixed.

enum class CompareFunction { Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
constexpr auto EnumNames(CompareFunction) {
    using enum CompareFunction;
    return Names<CompareFunction>({{"Disabled", Disabled},
                                   {"Never", Never},
                                   {"Less", Less},
                                   {"Equal", Equal},
                                   {"LessEqual", LessEqual},
                                   {"Greater", Greater},
                                   {"NotEqual", NotEqual},
                                   {"GreaterEqual", GreaterEqual},
                                   {"Always", Always}});
}

enum class StencilOp { Keep, Zero, Replace, Increment, Decrement, Invert };
constexpr auto EnumNames(StencilOp) {
    using enum StencilOp;
    return Names<StencilOp>({{"Keep", Keep},
                             {"Zero", Zero},
                             {"Replace", Replace},
                             {"Increment", Increment},
                             {"Decrement", Decrement},
                             {"Invert", Invert}});
}

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply };
constexpr auto EnumNames(BlendMode) {
    using enum BlendMode;
    return Names<BlendMode>({{"Opaque", Opaque},
                             {"Alpha", Alpha},
                             {"Premultiplied", Premultiplied},
                             {"Additive", Additive},
                             {"Multiply", Multiply}});
}

enum class CullMode { Off, Front, Back };
constexpr auto EnumNames(CullMode) {
    return Names<CullMode>({{"Off", CullMode::Off}, {"Front", CullMode::Front}, {"Back", CullMode::Back}});
}

/// A pixel is drawn where `reference & readMask` compares true to `stencil & readMask`; `pass` then acts on it.
struct StencilState {
    int reference = 0;
    CompareFunction compare = CompareFunction::Always;
    StencilOp pass = StencilOp::Keep;
    int readMask = 255;
    int writeMask = 255;

    bool operator==(const StencilState&) const = default;
};

/// The usual places in the drawing order. Up to kLastOpaque things are drawn near to far, and before all the rest.
namespace render_queue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kLastOpaque = 2500;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace render_queue

}  // namespace rivod::engine
