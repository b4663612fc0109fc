// Admission: the door where a binding weighs what it will make for a script before it changes anything, and the meter
// of the work that it lets begin.

#include "engine/core/process_memory.h"
#include "engine/core/work_meter.h"

namespace rivod::engine {

ProcessMemory::Reservation ProcessMemory::Admit(std::size_t bytes) {
    if (s_inScriptCall && !Fits(bytes) && !FitsNow(bytes)) {
        // What the heap has had back may still be resident; giving it back is slow, and done only when worth it.
        GiveBack();
        if (!Fits(bytes)) throw NotEnoughMemory();
    }
    return Reservation(static_cast<std::int64_t>(std::min(bytes, kMost)));
}

WorkMeter::WorkMeter(bool on, std::size_t admitted, ProcessMemory::Reservation* reserved)
    : SafePoints(on),
      m_start(ProcessMemory::HeapHere()),
      m_admitted(static_cast<std::int64_t>(std::min<std::size_t>(admitted, INT64_MAX / 2))),
      m_reserved(reserved),
      m_outer(dynamic_cast<WorkMeter*>(Outer())) {}

std::int64_t WorkMeter::Made() const {
    return ProcessMemory::HeapHere() - m_start;
}

void WorkMeter::GiveBackWhatIsMade(std::int64_t here) {
    const std::int64_t made = here - m_start;
    if (!m_reserved || made <= m_given) return;
    m_reserved->Made(made - m_given);
    m_given = made;
}

void WorkMeter::Reached(std::size_t ahead) {
    const std::int64_t here = ProcessMemory::HeapHere();
    const auto more = static_cast<std::int64_t>(std::min<std::size_t>(ahead, INT64_MAX / 4));
    // Each meter that this work lies in has its own admission.
    bool within = true;
    for (const WorkMeter* meter = this; meter && within; meter = meter->m_outer) within = meter->Within(here, more);
    if (within) return;
    // Past an admission: what the work has made is held by the heap now, and counted there alone.
    for (WorkMeter* meter = this; meter; meter = meter->m_outer) meter->GiveBackWhatIsMade(here);
    if (ProcessMemory::Fits(ahead) || ProcessMemory::FitsNow(ahead)) return;
    ProcessMemory::GiveBack();
    if (!ProcessMemory::Fits(ahead)) throw ProcessMemory::NotEnoughMemory();
}

}  // namespace rivod::engine
