#include "engine/core/host_memory.h"

#include <algorithm>
#include <limits>

#include "base/error.h"
#include "engine/core/process_memory.h"

namespace rivod::engine {
namespace {

std::atomic<std::int64_t> limit{0};
/// How many charges were taken when the collector last ran. A refusal collects only if some were taken since: what a
/// script drops in a loop becomes garbage, and a script that only meets refusals would otherwise collect on each.
std::uint64_t taken = 0;
std::uint64_t takenAtCollection = std::numeric_limits<std::uint64_t>::max();
bool collecting = false;

std::int64_t Clamped(std::size_t bytes) {
    return static_cast<std::int64_t>(std::min<std::size_t>(bytes, std::numeric_limits<std::int64_t>::max() / 4));
}

[[noreturn]] void Refuse() {
    throw base::Error("not enough memory");
}

}  // namespace

void HostMemory::SetLimit(std::size_t bytes) {
    limit.store(Clamped(bytes), std::memory_order_relaxed);
}

std::size_t HostMemory::Limit() {
    return static_cast<std::size_t>(limit.load(std::memory_order_relaxed));
}

bool HostMemory::Collected() {
    if (collecting || takenAtCollection == taken || !s_current || !s_current->m_collect) return false;
    takenAtCollection = taken;
    collecting = true;
    try {
        s_current->m_collect(s_current->m_data);
    } catch (...) {
        collecting = false;
        throw;
    }
    collecting = false;
    return true;
}

bool HostMemory::Fits(std::int64_t bytes) {
    const std::int64_t allowed = limit.load(std::memory_order_relaxed);
    if (allowed == 0) return true;
    if (bytes <= allowed - s_used.load(std::memory_order_relaxed)) return true;
    return Collected() && bytes <= allowed - s_used.load(std::memory_order_relaxed);
}

void HostMemory::AdmitUnderCeiling() {
    if (ProcessMemory::Fits(0) || ProcessMemory::FitsNow(0)) return;
    Collected();
    // What the heap has had back may still be resident; giving it back is slow, and done only when worth it.
    ProcessMemory::GiveBack();
    if (!ProcessMemory::Fits(0)) throw ProcessMemory::NotEnoughMemory();
}

void HostMemory::Require(std::size_t bytes) {
    if (!s_current || bytes == 0) return;
    if (!Fits(Clamped(bytes))) Refuse();
    AdmitUnderCeiling();
    s_covered = std::min(s_covered + Clamped(bytes), std::numeric_limits<std::int64_t>::max() / 2);
}

HostMemory::Charge HostMemory::TakeSlow(std::size_t bytes) {
    const std::int64_t amount = Clamped(bytes);
    if (!Fits(amount)) Refuse();
    if (s_covered >= amount) {
        s_covered -= amount;
    } else {
        s_covered = 0;
        AdmitUnderCeiling();
    }
    ++taken;
    s_used.fetch_add(amount, std::memory_order_relaxed);
    return Charge(amount);
}

}  // namespace rivod::engine
