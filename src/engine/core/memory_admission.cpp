// Admission: the door where a binding weighs what it will make for a script before it changes anything.

#include "engine/core/process_memory.h"

namespace rivod::engine {

ProcessMemory::Reservation ProcessMemory::Admit(std::size_t bytes) {
    if (s_inScriptCall && !Fits(bytes) && !FitsNow(bytes)) throw NotEnoughMemory();
    return Reservation(static_cast<std::int64_t>(std::min(bytes, kMost)));
}

}  // namespace rivod::engine
