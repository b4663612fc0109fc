#pragma once

#include "characters/doll/doll_control.h"

namespace rivod {

/// A doll that stands in a panel, `offset` canvas units from its root. Its model is not requested yet.
engine::Handle<DollControl> CreatePanelDoll(DollOptions options, float size, engine::Vector3 offset);

}  // namespace rivod
