/*
 * Turns an array of plain state numbers into GL calls. Numbers that stand for a GL enumeration are
 * looked up in the tables, where an unknown one falls back to the first entry. Each capability is
 * switched on or off at every call, but the parameters of one that is off keep their former
 * values.
 */
#include "engine/render/gl/pipeline_state.h"

#include <GLES3/gl3.h>

namespace rivod::engine::gl {
namespace {

// In the order of their enumerations. The first entry stands for a number out of range.
constexpr std::array<GLenum, 9> kComparisons{GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                             GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr std::array<GLenum, 6> kStencilOps{GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
constexpr std::array<GLenum, 3> kCulledFaces{GL_NONE, GL_FRONT, GL_BACK};

/// Alpha is blended as coverage, so that a render texture can be laid over something else.
struct Blend {
    GLenum source, destination, sourceAlpha, destinationAlpha;
};
// Laying alpha 0.5 over 0.5 gives 0.5 + 0.5 × (1 − 0.5) = 0.75. The last entry multiplies colours
// and leaves the target's alpha alone.
constexpr std::array<Blend, 5> kBlends{{{GL_ONE, GL_ZERO, GL_ONE, GL_ZERO},
                                        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
                                        {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
                                        {GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
                                        {GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE}}};

// Returns a reference into the table itself, which lets Apply recognise the first blend by its
// address. Index 7 of the five blends gives that entry too.
template <class Table>
const auto& Pick(const Table& table, int index) {
    return table[index >= 0 && index < std::ssize(table) ? index : 0];
}

bool Switch(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
    return on;
}

}  // namespace

void Apply(const PipelineState& state, bool mirrored) {
    const Blend& blend = Pick(kBlends, state[kBlendState]);
    if (Switch(GL_BLEND, &blend != kBlends.data())) {
        glBlendFuncSeparate(blend.source, blend.destination, blend.sourceAlpha, blend.destinationAlpha);
    }
    const int mask = state[kColorMaskState];
    // Red is the highest bit: a mask of 14 (8 + 4 + 2) writes colour and leaves alpha.
    glColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);

    const GLenum culled = Pick(kCulledFaces, state[kCullState]);
    if (Switch(GL_CULL_FACE, culled != GL_NONE)) glCullFace(culled);
    glFrontFace(mirrored ? GL_CCW : GL_CW);

    // Disabled also stops depth writes, since GL writes depth only while the test is enabled. A
    // number out of range keeps the test on with GL_ALWAYS, so writes still follow the mask.
    Switch(GL_DEPTH_TEST, state[kDepthTestState] != static_cast<int>(CompareFunction::Disabled));
    glDepthFunc(Pick(kComparisons, state[kDepthTestState]));
    glDepthMask(state[kDepthWriteState] != 0);
    const auto offset = static_cast<float>(state[kDepthOffsetState]);
    if (Switch(GL_POLYGON_OFFSET_FILL, offset != 0)) glPolygonOffset(offset, offset);

    const GLenum comparison = Pick(kComparisons, state[kStencilCompareState]);
    const GLenum operation = Pick(kStencilOps, state[kStencilPassState]);
    const bool disabled = state[kStencilCompareState] == static_cast<int>(CompareFunction::Disabled);
    if (Switch(GL_STENCIL_TEST, !disabled && (comparison != GL_ALWAYS || operation != GL_KEEP))) {
        glStencilFunc(comparison, state[kStencilReferenceState], state[kStencilReadMaskState]);
        glStencilOp(GL_KEEP, GL_KEEP, operation);
        glStencilMask(state[kStencilWriteMaskState]);
    }
}

}  // namespace rivod::engine::gl
