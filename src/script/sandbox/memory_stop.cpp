// The stop as a whole for memory: a game whose scripts hold the process past its ceiling, or keep being refused memory
// for nothing, is stopped at once, since every call of theirs would be refused from then on.

#include "base/format.h"
#include "engine/core/process_memory.h"
#include "script/sandbox/limits.h"

namespace rivod::script {
namespace {

/// Less than this back after a collection is no room made.
constexpr std::size_t kSomeRoom = 1 << 20;

}  // namespace

bool Limits::MemoryHalts(bool refused, std::size_t heldBefore) {
    using engine::ProcessMemory;
    if (!ProcessMemory::Fits(0) && !ProcessMemory::FitsNow(0)) {
        m_haltReason = "they kept the process past its memory ceiling once their garbage had been collected";
        return true;
    }
    if (!refused) return false;
    const Clock::time_point now = Clock::now();
    const bool close = now - m_lastRefusal <= std::chrono::duration<double>(std::max(m_limits.stopSeconds, 0.0));
    if (ProcessMemory::Estimate() + kSomeRoom <= heldBefore) {
        // What the call made was garbage: the game let go of it.
        m_fruitlessRefusals = 0;
    } else {
        m_fruitlessRefusals = m_fruitlessRefusals > 0 && close ? m_fruitlessRefusals + 1 : 1;
    }
    m_lastRefusal = now;
    if (m_fruitlessRefusals == 0 || m_fruitlessRefusals < m_limits.stops) return false;
    m_haltReason = base::Format(
        "{0} of their calls in a row were refused memory at the memory ceiling, each within "
        "{1} s of the one before, and collecting their garbage brought it no lower",
        m_fruitlessRefusals, m_limits.stopSeconds);
    return true;
}

}  // namespace rivod::script
