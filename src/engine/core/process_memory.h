#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace rivod::engine {

/// One ceiling on the memory that the whole process holds, past which scripts are refused.
///
/// It is measured, never listed: the program's own operator new and delete count the bytes that the host's heap
/// holds, on every thread, and a sampler thread reads the process's resident size every few milliseconds and keeps
/// what lies beside that heap (the script machines, the graphics and sound drivers, what C libraries allocate with
/// malloc). Their sum is the estimate; the heap's part of it is exact at every allocation, the rest is as old as the
/// last reading.
///
/// Past the ceiling, an allocation of the host inside a script's call (a `Refusing` scope, on that thread alone)
/// throws `NotEnoughMemory` before it allocates; the script machine's allocator refuses its growth; and a script's
/// call into the host is refused before it begins. Everything else, the client's own work and every other thread,
/// always gets its memory. Under AddressSanitizer, whose quarantine and shadow keep freed memory resident, only the
/// heap is counted.
///
/// Inside a call only blocks of `kSmallestRefused` bytes or more are refused, and only while no exception unwinds:
/// destructors and other noexcept code allocate too, mostly small blocks, and a throw there would end the process.
/// What grows fast grows in large blocks (a list or a text doubling, an archive's bytes); many small blocks take many
/// calls, and each call is refused before it begins. Code on a script's road that allocates a large block in a noexcept
/// function holds an `Unrefused` scope around it.
class ProcessMemory {
public:
    /// What a refused allocation throws. It is a std::bad_alloc, whose message the scripts see.
    class NotEnoughMemory : public std::bad_alloc {
    public:
        const char* what() const noexcept override { return "not enough memory"; }
    };

    /// Bytes that the process may hold before scripts are refused; 0 is no ceiling. The first ceiling starts the
    /// sampler.
    static void SetCeiling(std::size_t bytes);
    static std::size_t Ceiling();

    /// Bytes that operator new has handed out and not yet had back, by the allocator's usable sizes.
    static std::size_t HeapBytes() {
        return static_cast<std::size_t>(std::max<std::int64_t>(s_heap.load(kRelaxed), 0));
    }
    /// The process's memory as far as it is known now.
    static std::size_t Estimate();
    /// Whether `more` bytes fit under the ceiling by the estimate. Two relaxed loads: cheap for every call.
    static bool Fits(std::size_t more) {
        return static_cast<std::int64_t>(more) <=
               s_ceiling.load(kRelaxed) - s_heap.load(kRelaxed) - s_beside.load(kRelaxed);
    }
    /// As Fits, by a reading of the process taken now: for the slow road, before a refusal.
    static bool FitsNow(std::size_t more);
    /// Gives the heap's free pages back to the system and reads the process now. Call it after the scripts' garbage
    /// has been collected, before a refusal; it is slow, a few milliseconds on a large heap.
    static void GiveBack();

    /// Lasts as long as a script's call into the host, on its thread: allocations past the ceiling are refused.
    /// `on` false lasts as long as work inside such a call that must never be refused.
    class Refusing {
    public:
        explicit Refusing(bool on = true) : m_outer(s_refusing) { s_refusing = on; }
        ~Refusing() { s_refusing = m_outer; }
        Refusing(const Refusing&) = delete;
        Refusing& operator=(const Refusing&) = delete;

    private:
        bool m_outer;
    };
    /// For host code on a script's road that allocates where no exception may leave.
    class Unrefused : public Refusing {
    public:
        Unrefused() : Refusing(false) {}
    };

    /// Whether this thread runs a script's call, where allocations past the ceiling are refused.
    static bool RefusesHere() { return s_refusing; }
    /// Whether an allocation of `bytes` on this thread must be refused now. For operator new.
    static bool Refuses(std::size_t bytes) {
        return s_refusing && bytes >= kSmallestRefused && !Fits(bytes) && RefusesNow(bytes);
    }
    static constexpr std::size_t kSmallestRefused = 64 * 1024;
    static void Allocated(std::int64_t bytes) { s_heap.fetch_add(bytes, kRelaxed); }
    /// How many blocks operator new has handed out on this thread; for counting the allocations of some work.
    static std::int64_t AllocationsHere();

private:
    static constexpr std::memory_order kRelaxed = std::memory_order_relaxed;
    static bool RefusesNow(std::size_t bytes);

    static inline std::atomic<std::int64_t> s_ceiling{INT64_MAX / 2};
    static inline std::atomic<std::int64_t> s_heap{0};
    /// What the last reading found beside the heap; negative when the heap holds pages that were never touched.
    static inline std::atomic<std::int64_t> s_beside{0};
    static inline thread_local bool s_refusing = false;
};

}  // namespace rivod::engine
