/*
 * Checks a script's creation against the budget first, then against the process's ceiling, and
 * throws before anything is charged. Require charges nothing but leaves credit in s_covered, which
 * TakeSlow spends instead of asking the ceiling; the budget is checked again each time.
 */
#include "engine/core/host_memory.h"

#include <algorithm>
#include <limits>

#include "base/error.h"
#include "engine/core/process_memory.h"

namespace rivod::engine {
namespace {

std::atomic<std::int64_t> limit{0};

// A quarter of the range leaves room to add amounts without overflow: Require adds one to a credit
// of at most half the range.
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

bool HostMemory::Fits(std::int64_t bytes) {
    const std::int64_t allowed = limit.load(std::memory_order_relaxed);
    return allowed == 0 || bytes <= allowed - s_used.load(std::memory_order_relaxed);
}

void HostMemory::AdmitUnderCeiling() {
    if (ProcessMemory::Fits(0) || ProcessMemory::FitsNow(0)) return;
    // What the heap has had back may still be resident; giving it back is slow, and done only when worth it.
    ProcessMemory::GiveBack();
    if (ProcessMemory::Fits(0)) return;
    NoteRefusal();
    throw ProcessMemory::NotEnoughMemory();
}

void HostMemory::Require(std::size_t bytes) {
    if (!s_current || bytes == 0) return;
    if (!Fits(Clamped(bytes))) {
        NoteRefusal();
        Refuse();
    }
    AdmitUnderCeiling();
    s_covered = std::min(s_covered + Clamped(bytes), std::numeric_limits<std::int64_t>::max() / 2);
}

HostMemory::Charge HostMemory::TakeSlow(std::size_t bytes) {
    const std::int64_t amount = Clamped(bytes);
    if (!Fits(amount)) {
        NoteRefusal();
        Refuse();
    }
    // After Require(100), Take(60) leaves a credit of 40; Take(50) is more than that, so it drops
    // the credit to 0 and asks the ceiling again.
    if (s_covered >= amount) {
        s_covered -= amount;
    } else {
        s_covered = 0;
        AdmitUnderCeiling();
    }
    s_used.fetch_add(amount, std::memory_order_relaxed);
    return Charge(amount);
}

}  // namespace rivod::engine
