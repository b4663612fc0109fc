#pragma once

#include "engine/canvas/graphics/text.h"

namespace rivod {

/// A text whose best fit never enlarges it: it keeps its font size unless it would overflow.
class ShrinkText : public engine::Text {
public:
    /// How many lines the last mesh has.
    int VisibleLines() const;

    engine::TextSettings GenerationSettings(engine::Vector2 extents) const override;
};

}  // namespace rivod
