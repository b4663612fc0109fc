#pragma once

#include "engine/core/handle.h"
#include "engine/core/runtime.h"

namespace rivod {

/// The one component of its class that the game is using; empty again once that is destroyed.
template <class T>
engine::Handle<T>& LiveInstance() {
    return engine::Service<engine::Handle<T>>();
}

}  // namespace rivod
