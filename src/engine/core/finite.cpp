/*
 * Logs the error for AcceptsFinite when it refuses a value.
 */
#include "engine/core/finite.h"

#include "base/log.h"

namespace rivod::engine {

void LogNotFinite(std::string_view owner, std::string_view property) {
    base::LogError("{0}: the {1} is not a finite number", owner, property);
}

}  // namespace rivod::engine
