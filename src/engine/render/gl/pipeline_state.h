#pragma once

#include "engine/render/shader_definition.h"

namespace rivod::engine::gl {

/// By StateSlot. Materials write these as plain numbers, so any value may turn up.
using PipelineState = std::array<int, kStateSlotCount>;

/// `mirrored` swaps the sides that count as front and back.
void Apply(const PipelineState& state, bool mirrored);

}  // namespace rivod::engine::gl
