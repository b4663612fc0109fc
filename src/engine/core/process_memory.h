#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace rivod::engine {

/// One ceiling on the memory that the whole process holds, past which scripts are refused.
///
/// It is measured, never listed: the program's own allocation functions (operator new and delete, and malloc, calloc,
/// realloc, free and the aligned forms, which every C library of the process calls: the decoders, zlib, curl, the
/// drivers) count the bytes that the heap holds, on every thread, from before main; a sampler thread reads the
/// process's resident size every few milliseconds and keeps what lies beside that heap (the script machines, which map
/// their own pages, and what else maps memory directly). Their sum is the estimate; the heap's part of it is exact at
/// every allocation, the rest is as old as the last reading. Under the sanitizers, whose allocator is their own, the
/// heap is counted through their allocator hooks, which cannot refuse a C allocation (operator new is refused as in
/// the release build), and only the heap is counted, since their quarantine and shadow keep freed memory resident.
///
/// Past the ceiling, an allocation inside a script's call (a `Refusing` scope, on that thread alone) is refused
/// whatever its size: operator new throws `NotEnoughMemory`, malloc and its kin give null with ENOMEM; the script
/// machine's allocator refuses its growth; and a script's call into the host is refused before it begins. Everything
/// else, the client's own work and every other thread, always gets its memory.
///
/// A refusal is made only where it can reach the script as an error, and that is decided where it is made, from the
/// stack between the allocation and the script's call, so that no caller has to remember it:
/// - every frame on it must belong to the program or to a library that is known to take a refusal (the C and C++
///   runtimes, the decoders, zlib, libzip, curl and its TLS, FreeType, protobuf, RE2, the script machine). A frame of
///   any other library, the graphics and sound drivers above all, which crash on a null, means the allocation is
///   granted: whatever reaches a driver inside a script's call is never refused there.
/// - for a throw, every C++ frame on it must let the exception pass (a handler or a clean-up for it): a frame that
/// would
///   end the process instead, a noexcept function or destructor, means the allocation is granted. So is everything
///   while an exception unwinds, since a destructor that throws then ends the process.
/// - the stack must be walked to the script's call; a frame that can't be walked means the allocation is granted.
/// The walk costs a few microseconds and is made only past the ceiling inside a script's call, where the script is
/// about to fail anyway. Host code may still hold an `Unrefused` scope around work that must never be refused.
class ProcessMemory {
public:
    /// Whether the estimate reads the process's resident size, which holds what no allocation function hands out, the
    /// script machines' own memory among it. Under the sanitizers, whose shadow memory makes that size meaningless,
    /// the estimate is the heap alone, and a machine's allocator adds what it maps to it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr bool kReadsResident = false;
#else
    static constexpr bool kReadsResident = true;
#endif

    /// What a refused allocation throws. It is a std::bad_alloc, whose message the scripts see.
    class NotEnoughMemory : public std::bad_alloc {
    public:
        const char* what() const noexcept override { return "not enough memory"; }
    };

    /// Bytes that the process may hold before scripts are refused; 0 is no ceiling. The first ceiling starts the
    /// sampler.
    static void SetCeiling(std::size_t bytes);
    static std::size_t Ceiling();

    /// Bytes that the heap has handed out and not yet had back, by the allocator's usable sizes.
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
    /// As Fits and FitsWithRoom, by a reading of the process taken now, and once more after the heap's free pages
    /// have gone back to the system when the first does not fit: for the slow road, before a refusal.
    static bool FitsNow(std::size_t more);
    static bool FitsWithRoomNow(std::size_t more);
    /// Gives the heap's free pages back to the system and reads the process now. Call it after the scripts' garbage
    /// has been collected, before a refusal; it is slow, a few milliseconds on a large heap.
    static void GiveBack();

    /// Lasts as long as a script's call into the host, on its thread: allocations past the ceiling are refused.
    /// `on` false lasts as long as work inside such a call that must never be refused. It marks where the script's
    /// call begins on the stack: a refusal is made only when it can travel up to here.
    class Refusing {
    public:
        explicit Refusing(bool on = true) : m_outer(s_refusing), m_outerCall(s_call) {
            s_refusing = on;
            s_call = this;
        }
        ~Refusing() {
            s_refusing = m_outer;
            s_call = m_outerCall;
        }
        Refusing(const Refusing&) = delete;
        Refusing& operator=(const Refusing&) = delete;

    private:
        bool m_outer;
        const void* m_outerCall;
    };
    /// For host code on a script's road that allocates where no exception may leave.
    class Unrefused : public Refusing {
    public:
        Unrefused() : Refusing(false) {}
    };

    /// Whether this thread runs a script's call, where allocations past the ceiling are refused.
    static bool RefusesHere() {
        return s_refusing;
    }
    /// Whether an allocation of `bytes` on this thread must be refused now; `throws` for a refusal that is a throw.
    static bool Refuses(std::size_t bytes, bool throws) {
        return s_refusing && !Fits(bytes) && RefusesNow(bytes, throws);
    }
    /// How far past the ceiling the script machine may still grow: room for a script that was refused to run the code
    /// that lets go of what it holds. Each allocation of the host is still refused past the ceiling itself, and a
    /// script's call begins up to twice this past it, so that the machine's growth alone never keeps a script from
    /// destroying and unloading what it holds.
    static constexpr std::int64_t kRoomToLetGo = 4 << 20;
    /// Whether the script machine may grow by `more`: Fits with the room to let go.
    static bool FitsWithRoom(std::size_t more) {
        return static_cast<std::int64_t>(more) - kRoomToLetGo <=
               s_ceiling.load(kRelaxed) - s_heap.load(kRelaxed) - s_beside.load(kRelaxed);
    }
    /// Whether a script's call may begin.
    static bool Begins() {
        return -2 * kRoomToLetGo <= s_ceiling.load(kRelaxed) - s_heap.load(kRelaxed) - s_beside.load(kRelaxed);
    }
    static void Allocated(std::int64_t bytes) {
        const std::int64_t now = s_heap.fetch_add(bytes, kRelaxed) + bytes;
        if (now > s_peak.load(kRelaxed)) RaisePeak(now);
    }
    /// The most that HeapBytes has been since the last ResetPeak; for weighing what some work held at its height.
    static std::size_t PeakHeapBytes() {
        return static_cast<std::size_t>(std::max<std::int64_t>(s_peak.load(), 0));
    }
    static void ResetPeak() {
        s_peak.store(s_heap.load());
    }
    /// How many blocks operator new has handed out on this thread; for counting the host's allocations in some work.
    static std::int64_t AllocationsHere();

private:
    static constexpr std::memory_order kRelaxed = std::memory_order_relaxed;
    static bool RefusesNow(std::size_t bytes, bool throws);
    static void RaisePeak(std::int64_t now);

    static inline std::atomic<std::int64_t> s_ceiling{INT64_MAX / 2};
    static inline std::atomic<std::int64_t> s_heap{0};
    static inline std::atomic<std::int64_t> s_peak{0};
    /// What the last reading found beside the heap; negative when the heap holds pages that were never touched.
    static inline std::atomic<std::int64_t> s_beside{0};
    static inline thread_local bool s_refusing = false;
    /// The innermost Refusing scope of this thread, which lies in the frame of the script's call.
    static inline thread_local const void* s_call = nullptr;
};

}  // namespace rivod::engine
