#pragma once

#include <cstddef>
#include <cstdint>

#include "base/safe_point.h"
#include "engine/core/process_memory.h"

namespace rivod::engine {

/// Meters work that a script started (a load, a parse, on its thread or on a worker, now or in a later frame) as it
/// runs, on the thread that does it. What the work was admitted by its estimate only decides whether it begins: at
/// each of the work's safe points the thread's own count tells what the work has made so far, and once that, with
/// what the work is about to make, passes the admission and no longer fits under the ceiling, the safe point throws
/// ProcessMemory::NotEnoughMemory. The work's callers take that as a failed load, and the script's call, where there
/// is one, as a refusal; the work keeps nothing that it half made.
///
/// A meter lasts as long as the work and lies on its thread's stack. One made inside another's work meters its own
/// part, and the outer one's admission is weighed at its safe points too.
class WorkMeter final : public base::SafePoints {
public:
    /// Meters what this thread makes from now on, of which `admitted` bytes were admitted; `reserved`, when not null,
    /// is the reservation of that admission, which the meter gives back as far as the work has made it once the work
    /// passes it, so that nothing is counted twice. `on` false for work that the client does for itself, which is
    /// never refused and meters nothing.
    WorkMeter(bool on, std::size_t admitted, ProcessMemory::Reservation* reserved = nullptr);
    /// Meters with the admission that `reserved` holds now.
    WorkMeter(bool on, ProcessMemory::Reservation& reserved)
        : WorkMeter(on, static_cast<std::size_t>(reserved.Bytes()), &reserved) {}

    /// Whether this thread does work that a script started.
    static bool Metered() { return Here() != nullptr; }
    /// What the work has made since its meter began, by this thread's count: what it holds now.
    std::int64_t Made() const;

    void Reached(std::size_t ahead) override;

private:
    /// Whether this meter's work, with `ahead`, stays within what it was admitted.
    bool Within(std::int64_t here, std::int64_t ahead) const { return here - m_start + ahead <= m_admitted; }
    void GiveBackWhatIsMade(std::int64_t here);

    std::int64_t m_start;
    std::int64_t m_admitted;
    ProcessMemory::Reservation* m_reserved;
    /// How much of the reservation has been given back.
    std::int64_t m_given = 0;
    /// The meter of the work that this one lies in, if any.
    WorkMeter* m_outer;
};

}  // namespace rivod::engine
