#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "base/sanitizers.h"
#include "engine/core/counted_bytes.h"

namespace rivod::engine {

/// One ceiling on the memory that the whole process holds, which the game's scripts must keep under.
///
/// It is measured, never listed: the program's own allocation functions (operator new and delete, and malloc, calloc,
/// realloc, free and the aligned forms, which every C library of the process calls) count the bytes that the heap
/// holds, on every thread, from before main; a sampler thread reads the process's resident size every few
/// milliseconds and keeps what lies beside that heap (the script machines, which map their own pages, and what else
/// maps memory directly). Their sum is the estimate. Under the sanitizers, whose allocator is their own, the heap is
/// counted through their allocator hooks, and only the heap is counted, since their quarantine and shadow keep freed
/// memory resident.
///
/// The count only measures: every allocation of the host is granted, whatever the stack, so that no host code ever
/// meets a refusal that it was not written for. A script is refused memory at three kinds of door alone, each
/// written to take the refusal before it changes anything:
/// - the script machine's own growth, which its allocator refuses past the ceiling and the room to let go;
/// - a script's call into the host that would begin past the ceiling and twice that room (`Begins`);
/// - a binding that makes or grows something big, or starts work that a worker, a driver or a later frame does for
///   the script, which `Admit`s what it will make by its declared size first.
/// A game whose scripts hold the process past the ceiling all the same is stopped as a whole by the script host.
class ProcessMemory {
public:
    /// Whether the estimate reads the process's resident size, which holds what no allocation function hands out, the
    /// script machines' own memory among it. Under the sanitizers, whose shadow memory makes that size meaningless,
    /// the estimate is the heap alone, and a machine's allocator adds what it maps to it.
#if defined(RIVOD_ADDRESS_SANITIZER) || defined(RIVOD_THREAD_SANITIZER)
    static constexpr bool kReadsResident = false;
#else
    static constexpr bool kReadsResident = true;
#endif

    /// What an admission that does not fit throws. It is a std::bad_alloc, whose message the scripts see.
    class NotEnoughMemory : public std::bad_alloc {
    public:
        const char* what() const noexcept override { return "not enough memory"; }
    };

    /// Bytes that the process may hold before scripts are refused; 0 is no ceiling. The first ceiling starts the
    /// sampler.
    static void SetCeiling(std::size_t bytes);
    static std::size_t Ceiling();

    /// Bytes that the heap has handed out and not yet had back, by the allocator's sizes of its blocks, their headers
    /// included.
    static std::size_t HeapBytes();
    /// The process's memory as far as it is known now, admitted work that is still to be made included.
    static std::size_t Estimate();
    /// What the reservations of admitted work hold now, which the estimate counts beside the heap.
    static std::size_t Reserved() {
        return static_cast<std::size_t>(std::max<std::int64_t>(s_reserved.load(kRelaxed), 0));
    }
    /// Whether `more` bytes fit under the ceiling by the estimate. A few relaxed loads, and a sum over the threads only
    /// near the ceiling: cheap for every call.
    static bool Fits(std::size_t more) {
        return more <= kMost && HeapAtMost(HeapRoom() - static_cast<std::int64_t>(more));
    }
    /// As Fits, by a reading of the process taken now: for the slow road, before a refusal. It never gives memory
    /// back to the system, which takes long on a large heap with the allocator's locks held.
    static bool FitsNow(std::size_t more);
    /// Gives the heap's free pages back to the system, where the heap has let go of enough since the last time for
    /// that to be worth it, and reads the process now. Call it after the scripts' garbage has been collected, before
    /// a refusal or a stop is decided, and never inside an allocation.
    static void GiveBack();

    /// How far past the ceiling the script machine may still grow: room for a script that was refused to run the code
    /// that lets go of what it holds, a sixty-fourth of the ceiling and at least 4 MB. A script's call begins up to
    /// twice this past it, so that neither the machine's growth nor what the client's own work adds while the
    /// process stands at the ceiling keeps a script from destroying and unloading what it holds.
    static std::int64_t RoomToLetGo() {
        return s_room.load(kRelaxed);
    }
    /// Whether the script machine may grow by `more`: Fits with the room to let go.
    static bool FitsWithRoom(std::size_t more) {
        return more <= kMost && HeapAtMost(HeapRoom() - static_cast<std::int64_t>(more) + RoomToLetGo());
    }
    static bool FitsWithRoomNow(std::size_t more);
    /// Whether a script's call may begin.
    static bool Begins() {
        return HeapAtMost(HeapRoom() + 2 * RoomToLetGo());
    }

    /// Lasts as long as a script's call into the host, on its thread: what `Admit` weighs there may be refused.
    class ScriptCall {
    public:
        /// `on` false for a call that runs where no error may be raised, as a finalizer's does.
        explicit ScriptCall(bool on = true) : m_outer(std::exchange(s_inScriptCall, on)) {}
        ~ScriptCall() { s_inScriptCall = m_outer; }
        ScriptCall(const ScriptCall&) = delete;
        ScriptCall& operator=(const ScriptCall&) = delete;

    private:
        bool m_outer;
    };
    /// Whether this thread serves a script's call now.
    static bool InScriptCall() {
        return s_inScriptCall;
    }

    /// Memory that admitted work is still to make, counted against the ceiling until it goes: until the work has made
    /// what it declared (and the heap holds it), failed, or been dropped. Move-only.
    class Reservation : public CountedBytes {
    public:
        Reservation() = default;
        /// Takes over what `other` holds, for work that is admitted piece by piece.
        void Absorb(Reservation&& other) { Take(std::move(other)); }
        /// Gives back as much as the work has made of it so far, at most all, so that nothing is counted twice.
        void Made(std::int64_t bytes) { GiveBack(bytes); }

    private:
        friend class ProcessMemory;
        explicit Reservation(std::int64_t bytes) : CountedBytes(AddTo(s_reserved, bytes), bytes) {}
        static std::atomic<std::int64_t>& AddTo(std::atomic<std::int64_t>& figure, std::int64_t bytes) {
            figure.fetch_add(bytes, kRelaxed);
            return figure;
        }
    };

    /// The door of a binding that makes or grows something big, or starts work that makes it later or elsewhere:
    /// weighs `bytes`, what the work will make by its declared size, before anything has changed. Inside a script's
    /// call, throws NotEnoughMemory when they do not fit under the ceiling by a reading taken now; elsewhere, and
    /// whenever they fit, gives a reservation of them, which the caller holds until the work has made them.
    [[nodiscard]] static Reservation Admit(std::size_t bytes);

    /// For the count's own functions: the heap grew by `bytes` (or shrank, when negative).
    static void Allocated(std::int64_t bytes);
    /// The most that HeapBytes has been since the last ResetPeak; for weighing what some work held at its height.
    static std::size_t PeakHeapBytes();
    static void ResetPeak();
    /// What this thread's own count holds: between two readings on one thread, it moves by exactly what the thread
    /// allocated and let go of. 0 on the rare thread that has none.
    static std::int64_t HeapHere();
    /// How many blocks operator new has handed out on this thread; for counting the host's allocations in some work.
    static std::int64_t AllocationsHere();

private:
    static constexpr std::memory_order kRelaxed = std::memory_order_relaxed;
    /// More than any process holds; a size past it never fits.
    static constexpr std::size_t kMost = std::size_t{1} << 60;
    /// What the ceiling leaves the heap by the estimate.
    static std::int64_t HeapRoom() {
        return s_ceiling.load(kRelaxed) - s_beside.load(kRelaxed) - s_reserved.load(kRelaxed);
    }
    /// Whether the heap holds at most `bytes`: by the shared count where what the threads hold unflushed can't change
    /// the answer, by the threads' own counts otherwise.
    static bool HeapAtMost(std::int64_t bytes);
    /// The shared count, which lags the heap by what the threads hold unflushed.
    static std::int64_t HeapCount();
    /// The heap by the threads' own counts.
    static std::int64_t HeapExact();
    /// The most that the heap has held since StartHeapHigh.
    static std::int64_t HeapHighSinceGivenBack();
    static void StartHeapHigh();

    static inline std::atomic<std::int64_t> s_ceiling{INT64_MAX / 2};
    /// What the last reading found beside the heap; negative when the heap holds pages that were never touched.
    static inline std::atomic<std::int64_t> s_beside{0};
    static inline std::atomic<std::int64_t> s_reserved{0};
    static inline std::atomic<std::int64_t> s_room{4 << 20};
    static inline thread_local bool s_inScriptCall = false;
};

}  // namespace rivod::engine
