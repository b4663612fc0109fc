#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/call_deadline.h"
#include "engine/core/time.h"

struct lua_State;
struct lua_Debug;

namespace rivod::script {

class ScriptState;

/// How far the scripts of one machine may go. Zero is no limit.
struct ScriptLimits {
    /// Seconds of real time that the host's outermost calls into the machine may take together in one engine frame,
    /// from the start of each until it returns.
    double seconds = 0;
    /// Bytes that the machine may hold while a script runs.
    std::size_t bytes = 0;
    /// Bytes that what its scripts create in the host may hold together, by engine::HostMemory's estimates. The
    /// budget is the process's, so the machine set last sets it.
    std::size_t hostBytes = 0;
    /// Bytes that the whole process may hold, by engine::ProcessMemory's measure, before the machine's scripts are
    /// refused. The ceiling is the process's, so the machine set last sets it.
    std::size_t processBytes = 0;
    /// Bytes that what scripts keep in the data folder may take on the disk, by base::DiskQuota's count. It is the
    /// data folder's, so it holds for every machine and for the host's functions that write files for scripts.
    std::size_t diskBytes = 0;
    /// How many stops in a row stop the machine's scripts as a whole, by StopMeter's count: calls that the time limit
    /// stopped (the calls of one frame count once), and calls that met the process's memory ceiling and left the
    /// process at it once the scripts' garbage had gone. 0 for never.
    int stops = 0;
    /// Seconds in which StopMeter forgives one stop.
    double stopSeconds = 0;
    /// A frame of the client that takes longer than this, whatever it spends its time on, is slow (engine::FrameWatch).
    double slowFrameSeconds = 0;
    /// Slow frames in a row for this long, or the process held within reach of its memory ceiling this long while
    /// work is refused there, stop the machine's scripts as a whole. 0 for never.
    double slowSeconds = 0;
};

/// Tells when the stops of a machine's scripts have held the client so much that the scripts are to be stopped as a
/// whole, whatever their rhythm.
///
/// It keeps a count that each stop raises by its weight: one for a stop that held the client about one time limit,
/// as a stop does, and the whole limits that it held the client for one that held it longer. The count goes down by
/// one for every `seconds` of the engine's real time, never below 0. The stop that takes the count past `stops` - 1
/// is the last: `stops` stops in a row are, and so is any rhythm of more than one stop every `seconds`, however the
/// stops are spaced, while a rhythm slower than that is forgiven. In the long run the client is held for no more than
/// one limit every `seconds`.
class StopMeter {
public:
    void Set(int stops, double seconds);
    /// Counts a stop of `weight` at `now`, in seconds of any one clock; gives whether it is the last that the
    /// machine's scripts are allowed, and they are to be stopped.
    bool Count(double now, double weight);
    /// The count just after the latest stop.
    double Level() const { return m_level; }

private:
    int m_stops = 0;
    double m_seconds = 0;
    double m_level = 0;
    double m_at = 0;
};

/// Sets the limits of the machine behind the state, for the calls that begin afterwards.
void SetLimits(ScriptState& state, const ScriptLimits& limits);

/// Holds one machine to its limits.
///
/// Time: one watchdog thread for all machines looks at each machine's call generation and the frame of its calls a
/// few times within its limit, and adds to the frame's time each span between two looks that a call of the frame was
/// running at: the whole span when one call ran throughout, else at most one period, as a sample. Once the frame's
/// time reaches the limit, the call that runs overran; the watchdog then sets a count hook that fires on every
/// instruction, and the hook raises an error in that call each time it fires until the call returns to the host.
/// Every later call of that frame is skipped: it overruns as it begins, and the host keeps its function. A stop of any
/// number of calls of one frame counts once. The host pays a few loads and stores for each outermost call and nothing
/// else. What runs inside one native call, where no hook fires, asks the deadline: the library stand-ins through
/// `CheckTime` and `SecondsLeft`, the host's functions through the engine's `CallDeadline`, which each call from a
/// script carries.
///
/// Memory: the machine's allocator counts its bytes and refuses a growth past the limit, which LuaJIT raises as "not
/// enough memory". It refuses only inside a protected call, since an error outside one would end the process; what
/// the host does between calls always gets its memory. A call that met a refusal is followed by a full collection.
class Limits : private engine::CallDeadline::Source {
public:
    Limits() = default;
    ~Limits();
    Limits(const Limits&) = delete;
    Limits& operator=(const Limits&) = delete;

    /// Puts the counting allocator in place, and guards the error handlers of xpcall. Call it once, after the
    /// standard libraries are open and before any script runs.
    void Attach(lua_State* main);
    /// Leaves the watchdog. Call it before the machine closes; the allocator must stay until then.
    void Detach();
    void Set(const ScriptLimits& limits);
    const ScriptLimits& Get() const { return m_limits; }
    /// What the machine holds now.
    std::size_t Used() const { return static_cast<std::size_t>(m_used); }
    /// Whether what a script's call creates in the host is charged.
    bool ChargesHost() const { return m_chargesHost; }
    /// Whether a script runs now, innermost: inside a protected call of the host's, and not in a call of the host's
    /// from it.
    bool ScriptRuns() const { return m_protected > 0 && m_refusesGrowth; }
    /// What runs after the collection that follows a refused call at the end of the host's outermost call, before
    /// the process is weighed again.
    void AfterCollection(void (*released)(void*), void* data) {
        m_afterCollection = released;
        m_afterCollectionData = data;
    }

    /// For a long loop of the host's own inside one call from a script, where no hook fires: raises the time limit's
    /// error in `lua` once the call has overrun, as the hook would. Cheap enough to ask every few thousand steps.
    static void CheckTime(lua_State* lua);
    /// Seconds that the call that runs now in the machine of `lua` has left before it overruns, 0 once it has, and
    /// infinity without a limit. A wait of a library inside the call is clipped to them.
    static double SecondsLeft(lua_State* lua);
    /// Raises the time limit's error in `lua`, for a library's wait that finds no time left. The call counts as
    /// overrun from here, as if the watchdog had seen it, so that the script's next instruction raises too.
    [[noreturn]] static void RaiseTimeLimit(lua_State* lua);
    /// The deadline of the call that runs now, for the host's functions that scripts call.
    const engine::CallDeadline::Source* Deadline() const { return this; }
    /// Bytes by which the machine of `lua` may still grow in the call that runs now; SIZE_MAX without a limit. What
    /// a library builds outside the machine for a result that must then fit in it can be refused on this.
    static std::size_t Room(lua_State* lua);

    /// Whether the host's call that runs now has overrun its time, so that an error that ends it is the limit's.
    bool TimedOut() const { return Overrunning(); }
    /// The error that a call meets past the time limit.
    const std::string& TimeLimitMessage() const { return m_overrun; }

    /// The host's outermost call into the machine begins. It counts toward the engine's frame that runs, or that ran
    /// last when it falls between frames.
    void Began() {
        const int frame = engine::Time::FrameCount();
        m_frame.store(frame, std::memory_order_relaxed);
        Advance();
        if (m_spentFrame.load(std::memory_order_relaxed) == frame) [[unlikely]]
            Skip(frame);
    }
    /// It ends: collects what a refused call left, counts a stop, then counts a new generation. Gives whether the
    /// machine's scripts are to be stopped as a whole now, for HaltReason.
    bool Ended() {
        const bool halt = m_events != 0 && AfterEvents();
        Advance();
        return halt;
    }

    /// The host's call that runs now was stopped by the time limit. Every call that the limit stops returns to the
    /// host through a failed protected call of a script, which says so; one call counts once, however many say it.
    void NoteTimeStop() { m_events |= kTimeStop; }
    /// A door of the host refused memory to the call that runs now where its garbage could not be collected at once:
    /// the call's end collects it.
    void NoteRefusal() { m_events |= kRefused; }
    /// A refusal of the process's memory ceiling reached a script in the call that runs now. It counts as a stop when
    /// the process is still past the ceiling once the call has ended and the scripts' garbage has been collected.
    void NoteCeilingRefusal() { m_events |= kCeilingRefusal; }
    /// Outside the scripts' calls, the process was found past the memory ceiling, whoever made what it holds. It
    /// stops the scripts as a whole when the process stays there once their garbage has been collected.
    void NotePastCeiling() { m_events |= kPastCeiling; }
    /// Outside the scripts' calls, the client's watch of its own frames found the game to be stopped, for `reason`:
    /// the scripts are stopped as a whole when the outermost call that runs now ends.
    void NoteStuck(std::string reason) {
        m_events |= kStuck;
        m_haltReason = std::move(reason);
    }
    /// The host's outermost call that runs now began in a frame whose calls had used up the time limit together: it
    /// overran as it began, and stops at its first instruction. The host skips it, without dropping its function.
    bool Skipping() const { return m_events & kSkipped; }
    /// The engine's frame whose calls the time limit stopped last, whether or not stops are counted; -1 for none.
    int TimeStopFrame() const { return m_timeStopFrame; }
    /// Why the machine's scripts are to be stopped, once Ended has said that they are.
    const std::string& HaltReason() const { return m_haltReason; }

    /// While it lasts, an outermost call of a frame that has used up the limit is not skipped but overruns within one
    /// of the watchdog's periods: for the host's own clean-up after a stop, such as the drop of a listener.
    class Unskipped {
    public:
        explicit Unskipped(Limits& limits) : m_limits(limits) { ++limits.m_unskipped; }
        ~Unskipped() { --m_limits.m_unskipped; }
        Unskipped(const Unskipped&) = delete;
        Unskipped& operator=(const Unskipped&) = delete;

    private:
        Limits& m_limits;
    };

    /// Lasts as long as a protected call of a script, where an error can be raised safely.
    class Protected {
    public:
        explicit Protected(Limits& limits)
            : m_limits(limits), m_outerRefuses(std::exchange(limits.m_refusesGrowth, true)) {
            ++limits.m_protected;
        }
        ~Protected() {
            --m_limits.m_protected;
            m_limits.m_refusesGrowth = m_outerRefuses;
        }
        Protected(const Protected&) = delete;
        Protected& operator=(const Protected&) = delete;

    private:
        Limits& m_limits;
        bool m_outerRefuses;
    };

    /// At a safe point of the host's own inside the library call that runs now, before it makes `machineBytes` more
    /// than it was admitted for: admits them as its Library was admitted, or raises "not enough memory" there.
    static void Extend(lua_State* lua, double machineBytes, double outsideBytes = 0);

    /// Lasts as long as a library function that a script called runs, in the frame of that call. It weighs the call
    /// first: `machineBytes` that it may grow the machine by, `outsideBytes` that it may hold of the process outside
    /// the machine, and raises "not enough memory" in `lua` when the machine's limit or the process's ceiling has no
    /// room for them; `toRoom` for a call that may then use the machine's whole room. Where nothing is refused (no
    /// limit, the host's own calls), it admits anything.
    ///
    /// The machine's growth in that frame is then never refused up to what the call was admitted for, since a
    /// library is not written to stop at any allocation: it may hold a buffer outside the machine, or have changed the
    /// state of a stream. What it calls back (a comparison, a replacement function, a metamethod, a host function)
    /// runs in a frame above it, and meets the refusals of the script that it is. Past the bound, the refusals come
    /// back.
    class Library {
    public:
        Library(lua_State* lua, double machineBytes, double outsideBytes, bool toRoom = false);
        ~Library() {
            if (m_limits) m_limits->m_library = m_outer;
        }
        Library(const Library&) = delete;
        Library& operator=(const Library&) = delete;

        /// While it lasts, the library call that runs now goes on in the function that it calls next, straight from its
        /// frame: for a stand-in that calls the library's function through a protected call of its own.
        class Through {
        public:
            explicit Through(lua_State* lua);
            ~Through() {
                if (m_library) m_library->m_through = m_outer;
            }
            Through(const Through&) = delete;
            Through& operator=(const Through&) = delete;

        private:
            Library* m_library;
            bool m_outer = false;
        };

    private:
        friend class Limits;
        Limits* m_limits;
        Library* m_outer = nullptr;
        lua_State* m_thread = nullptr;
        int m_frame = 0;
        std::int64_t m_bound = 0;
        /// What past the bound is still granted: the call's weight again, for an estimate that fell short.
        std::int64_t m_slack = 0;
        bool m_through = false;
    };

    /// Lasts as long as the host's side of a call from a script. The machine grows unrefused meanwhile: the host
    /// pushes its results and keeps its own tables in the machine between steps that change its state, and a refusal
    /// there would leave its state half made. What the host hands back is bounded by the doors that weigh it (`Room`).
    class Serving {
    public:
        explicit Serving(Limits& limits)
            : m_limits(limits), m_outerRefuses(std::exchange(limits.m_refusesGrowth, false)) {}
        ~Serving() { m_limits.m_refusesGrowth = m_outerRefuses; }
        Serving(const Serving&) = delete;
        Serving& operator=(const Serving&) = delete;

    private:
        Limits& m_limits;
        bool m_outerRefuses;
    };

private:
    friend class Watchdog;
    using Clock = std::chrono::steady_clock;

    /// Only the machine's thread writes the generation: odd while a call runs, even between calls. After the frame,
    /// for the watchdog, which reads the generation first.
    void Advance() { m_generation.store(m_generation.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
    void CollectAfterRefusal();
    /// Began's, for a call of a frame that has used up the limit.
    [[gnu::noinline]] void Skip(int frame);
    /// Ended's work after a refusal or a stop.
    bool AfterEvents();
    /// Once the scripts' garbage has been collected after the process met its memory ceiling: whether the scripts are
    /// to be stopped as a whole, since the process stays past the ceiling, or since their calls keep being refused
    /// memory while collecting brings it no lower. `refused` for a call that a door of the ceiling refused;
    /// `heldBefore`, the process's memory before the collection.
    bool MemoryHalts(bool refused, std::size_t heldBefore);
    /// On the machine's thread: the call that runs now has overrun by the clock, before the watchdog may have seen it.
    void Overrun();
    /// The call that runs now has overrun. On the machine's thread.
    bool Overrunning() const;
    /// The watchdog's look, under its lock.
    void Look(Clock::time_point now);
    Clock::duration Period() const;
    Clock::duration Limit() const;
    /// The watchdog's, under its lock: the call of `generation` has `left` from `now`.
    void SetDeadline(std::uint64_t generation, Clock::time_point now, Clock::duration left);
    /// What the frame of the calls has left of the limit by the watchdog's last look; the whole limit for a frame that
    /// it has not seen.
    Clock::duration FrameLeft(int frame) const;

    bool Passed() const override { return m_protected > 0 && Overrunning(); }
    Clock::time_point When() const override;
    const char* Message() const override { return m_overrun.c_str(); }

    static void* Allocate(void* self, void* block, std::size_t oldSize, std::size_t size);
    /// Whether a growth that would be refused comes from the library call that runs now, in its own frame, within what
    /// it was admitted for, and as much again for an estimate that fell short.
    bool Admitted(std::int64_t growth) const;
    /// The checks of Library and Extend: raises when `machineBytes` or, with `outsideBytes`, the process's share do
    /// not fit.
    void Weigh(lua_State* lua, double machineBytes, double outsideBytes);
    static void Hook(lua_State* lua, lua_Debug* debug);
    static Limits* Of(lua_State* lua);

    lua_State* m_main = nullptr;
    ScriptLimits m_limits;
    std::string m_overrun;

    // The allocator's, on the machine's thread.
    void* (*m_inner)(void*, void*, std::size_t, std::size_t) = nullptr;
    void* m_innerData = nullptr;
    std::int64_t m_used = 0;
    std::int64_t m_allowed = INT64_MAX;
    int m_protected = 0;
    /// Whether the innermost of the protected calls and the host's calls is a script's.
    bool m_refusesGrowth = false;
    bool m_chargesHost = false;
    void (*m_afterCollection)(void*) = nullptr;
    void* m_afterCollectionData = nullptr;
    /// The innermost library call that runs, if any.
    Library* m_library = nullptr;

    // What the call that runs now met, on the machine's thread: one byte, so that the end of a call asks once.
    enum : std::uint8_t {
        kRefused = 1,
        kTimeStop = 2,
        kCeilingRefusal = 4,
        kSkipped = 8,
        kPastCeiling = 16,
        kStuck = 32
    };
    std::uint8_t m_events = 0;
    /// The frame of the latest stop that the time limit made, which counts once, and of the latest that it skipped
    /// calls of, which the log tells once.
    int m_stoppedFrame = -1;
    int m_skippedFrame = -1;
    int m_timeStopFrame = -1;
    int m_unskipped = 0;
    StopMeter m_stops;
    // The latest run of calls that the ceiling refused while collecting brought the process no lower: how many, and
    // when the last ended.
    int m_fruitlessRefusals = 0;
    Clock::time_point m_lastRefusal;
    std::string m_haltReason;

    std::atomic<std::uint64_t> m_generation{0};
    /// The engine's frame of the latest outermost call; the machine's thread writes it.
    std::atomic<int> m_frame{0};
    /// The frame whose calls have used up the limit, whose later calls overrun as they begin; the watchdog's to write.
    std::atomic<int> m_spentFrame{-1};
    /// What the calls of the frame `m_spentOf` had taken by the watchdog's last look, in the clock's ticks.
    std::atomic<Clock::rep> m_spent{0};
    std::atomic<int> m_spentOf{-1};
    /// The generation that overran; the hook raises errors while it runs.
    std::atomic<std::uint64_t> m_overran{0};
    /// When the call of the generation `m_deadlineOf` overruns, in the clock's ticks; the watchdog's to write.
    std::atomic<Clock::rep> m_deadline{0};
    std::atomic<std::uint64_t> m_deadlineOf{0};
    // The watchdog's, under its lock.
    bool m_watched = false;
    std::uint64_t m_seen = 0;
    Clock::time_point m_lookedAt;
    int m_budgetFrame = -1;
    Clock::duration m_frameSpent{};
    /// The part of `m_frameSpent` that the look which first met the call that runs now added for its span.
    Clock::duration m_runningShare{};
};

}  // namespace rivod::script
