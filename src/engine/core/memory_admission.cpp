// Admission: the door where a binding weighs what it will make for a script before it changes anything.

#include "engine/core/process_memory.h"

namespace rivod::engine {

ProcessMemory::Reservation ProcessMemory::Admit(std::size_t bytes) {
    if (s_inScriptCall && !Fits(bytes) && !FitsNow(bytes)) {
        // What the heap has had back may still be resident; giving it back is slow, and done only when worth it.
        GiveBack();
        if (!Fits(bytes)) throw NotEnoughMemory();
    }
    return Reservation(static_cast<std::int64_t>(std::min(bytes, kMost)));
}

}  // namespace rivod::engine
