#pragma once

#include "engine/core/port.h"

namespace rivod {

/// The canvas on which characters carry their head bubbles.
class BubbleCanvas {
public:
    virtual ~BubbleCanvas() = default;
    virtual void SetShown(bool shown) = 0;
};

}  // namespace rivod
