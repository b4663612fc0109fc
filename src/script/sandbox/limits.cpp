#include "script/sandbox/limits.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "base/error.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/core/frame_watch.h"
#include "engine/core/host_memory.h"
#include "engine/core/process_memory.h"

namespace rivod::script {
namespace {

/// An error handler that xpcall is given runs inside the hook when the hook raises, where no hook fires, so one that
/// never returned could not be stopped. While a call overruns, handlers give the error unchanged.
constexpr char kGuardHandlers[] = R"lua(
local xpcall, type, setmetatable, error, overrunning = xpcall, type, setmetatable, error, ...
-- Weak both ways: each guard holds its handler, which a table weak in its keys alone would then keep for ever.
local guarded = setmetatable({}, {__mode = "kv"})
function _G.xpcall(call, handler, ...)
    if type(handler) ~= "function" then
        error("bad argument #2 to 'xpcall' (function expected, got " .. type(handler) .. ")", 2)
    end
    local guard = guarded[handler]
    if not guard then
        guard = function(message)
            if overrunning() then return message end
            return handler(message)
        end
        guarded[handler] = guard
    end
    return xpcall(call, guard, ...)
end)lua";

int CollectAll(lua_State* lua) {
    lua_gc(lua, LUA_GCCOLLECT, 0);
    return 0;
}

}  // namespace

/// The one thread that looks for calls that overran.
///
/// It sets the hook itself, under its lock, rather than asking the machine's thread to from a signal handler: a
/// handler could take no lock, so it could not know that the machine it was sent for still exists, and it would cut
/// short whatever system call the thread was in. LuaJIT keeps one hook for the whole machine, so it catches every
/// coroutine too. The hook clears itself, again under the lock, once the call that overran has returned. A library's
/// wait that finds the call's time up by the clock sets it too, on the machine's thread and under the lock, rather
/// than leave the script a moment to go on before the watchdog looks. Every write of the hook is under the lock, and
/// while a call overruns the hook is written once.
class Watchdog {
public:
    static Watchdog& Instance() {
        // Never destroyed, since machines may outlive the statics.
        static Watchdog* const instance = new Watchdog;
        return *instance;
    }

    void Watch(Limits& limits) {
        if (!std::exchange(limits.m_watched, true)) m_watched.push_back(&limits);
        if (!std::exchange(m_started, true)) std::thread([this] { Run(); }).detach();
        m_wake.notify_one();
    }

    void Forget(Limits& limits) {
        if (std::exchange(limits.m_watched, false)) std::erase(m_watched, &limits);
    }

    std::mutex mutex;

private:
    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            if (m_watched.empty()) {
                m_wake.wait(lock);
                continue;
            }
            const Limits::Clock::time_point now = Limits::Clock::now();
            Limits::Clock::duration period = std::chrono::seconds(1);
            for (Limits* limits : m_watched) {
                limits->Look(now);
                period = std::min(period, limits->Period());
            }
            m_wake.wait_for(lock, period);
        }
    }

    std::condition_variable m_wake;
    std::vector<Limits*> m_watched;
    bool m_started = false;
};

Limits::~Limits() {
    Detach();
}

void Limits::Attach(lua_State* main) {
    m_main = main;
    m_inner = lua_getallocf(main, &m_innerData);
    m_used = std::int64_t{lua_gc(main, LUA_GCCOUNT, 0)} * 1024 + lua_gc(main, LUA_GCCOUNTB, 0);
    lua_setallocf(main, &Allocate, this);
    if constexpr (!engine::ProcessMemory::kReadsResident) engine::ProcessMemory::Allocated(m_used);
    if (luaL_loadbuffer(main, kGuardHandlers, sizeof kGuardHandlers - 1, "=[limits]") != 0) {
        throw base::Error("there is no memory for a script machine");
    }
    lua_pushcfunction(main, [](lua_State* lua) {
        const Limits* self = Of(lua);
        lua_pushboolean(lua, self && self->Overrunning());
        return 1;
    });
    lua_call(main, 1, 0);
}

bool Limits::Overrunning() const {
    const std::uint64_t generation = m_generation.load(std::memory_order_relaxed);
    return generation % 2 == 1 && generation == m_overran.load();
}

void Limits::Detach() {
    const std::lock_guard lock(Watchdog::Instance().mutex);
    Watchdog::Instance().Forget(*this);
}

void Limits::Set(const ScriptLimits& limits) {
    Watchdog& watchdog = Watchdog::Instance();
    const std::lock_guard lock(watchdog.mutex);
    m_limits = limits;
    m_chargesHost = limits.hostBytes > 0;
    if (m_chargesHost) engine::HostMemory::SetLimit(limits.hostBytes);
    if (limits.processBytes > 0) engine::ProcessMemory::SetCeiling(limits.processBytes);
    m_allowed = limits.bytes ? static_cast<std::int64_t>(std::min<std::size_t>(limits.bytes, INT64_MAX)) : INT64_MAX;
    m_overrun = base::Format("the script ran for more than {0} s without returning", limits.seconds);
    m_stops.Set(limits.stops, limits.stopSeconds);
    // A call that runs now, and its frame, count from here.
    m_seen = m_generation.load(std::memory_order_relaxed);
    m_lookedAt = Clock::now();
    m_budgetFrame = m_frame.load(std::memory_order_relaxed);
    m_frameSpent = m_runningShare = {};
    m_spentFrame.store(-1, std::memory_order_relaxed);
    m_spentOf.store(-1, std::memory_order_relaxed);
    SetDeadline(m_seen, m_lookedAt, Limit());
    limits.seconds > 0 ? watchdog.Watch(*this) : watchdog.Forget(*this);
}

void Limits::CollectAfterRefusal() {
    // Protected, since finalizers run in it; their errors are theirs.
    if (lua_cpcall(m_main, CollectAll, nullptr) != 0) lua_pop(m_main, 1);
    if (m_afterCollection) m_afterCollection(m_afterCollectionData);
    engine::ProcessMemory::GiveBack();
}

bool Limits::AfterEvents() {
    const std::uint8_t events = std::exchange(m_events, 0);
    const std::size_t heldBefore = engine::ProcessMemory::Estimate();
    if (events & kRefused) CollectAfterRefusal();
    if (events & kCeilingRefusal) engine::FrameWatch::NoteCeilingRefusal();
    if (events & kTimeStop) m_timeStopFrame = m_frame.load(std::memory_order_relaxed);
    if (events & kStuck) return true;
    if (m_limits.stops <= 0) return false;
    if (events & (kCeilingRefusal | kPastCeiling)) {
        // What the call made and let go of is garbage now: a process that stays past the ceiling without it is held
        // there by what the scripts keep.
        if (!(events & kRefused)) CollectAfterRefusal();
        if (MemoryHalts(events & kCeilingRefusal, heldBefore)) return true;
    }
    // The calls of one frame share the limit, and every call after the first that it stopped is stopped at once: the
    // frame counts once.
    bool timeStop = events & kTimeStop;
    if (timeStop) {
        const int frame = m_frame.load(std::memory_order_relaxed);
        timeStop = frame != m_stoppedFrame;
        m_stoppedFrame = frame;
    }
    if (!timeStop) return false;
    // A stop weighs the whole limits for which it held the client, and at least one: a call that the limit stopped
    // returns a moment after it, and one that it could not stop at once, inside a native call, later.
    double weight = 1;
    if (m_limits.seconds > 0 && m_spentOf.load(std::memory_order_relaxed) == m_stoppedFrame) {
        const Clock::duration held(m_spent.load(std::memory_order_relaxed));
        weight = std::max(weight, std::floor(std::chrono::duration<double>(held).count() / m_limits.seconds));
    }
    if (!m_stops.Count(engine::Time::Realtime(), weight)) return false;
    m_haltReason = base::Format(
        "calls into them kept being stopped: {0:0.0} stops' worth counted, of which one is forgiven every {1} s; the "
        "last with: {2}",
        m_stops.Level(), m_limits.stopSeconds, m_overrun);
    return true;
}

void StopMeter::Set(int stops, double seconds) {
    m_stops = stops;
    m_seconds = std::max(seconds, 0.0);
    m_level = 0;
    m_at = 0;
}

bool StopMeter::Count(double now, double weight) {
    if (m_stops <= 0) return false;
    if (m_level > 0) {
        const double forgiven = m_seconds > 0 ? (now - m_at) / m_seconds : INFINITY;
        m_level = std::max(m_level - std::max(forgiven, 0.0), 0.0);
    }
    m_level += weight;
    m_at = now;
    return m_level > m_stops - 1;
}

Limits::Clock::duration Limits::Limit() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m_limits.seconds));
}

void Limits::SetDeadline(std::uint64_t generation, Clock::time_point now, Clock::duration left) {
    m_deadline.store((now + left).time_since_epoch().count(), std::memory_order_relaxed);
    m_deadlineOf.store(generation, std::memory_order_release);
}

Limits::Clock::duration Limits::FrameLeft(int frame) const {
    if (m_spentOf.load(std::memory_order_acquire) != frame) return Limit();
    return std::max(Limit() - Clock::duration(m_spent.load(std::memory_order_relaxed)), Clock::duration::zero());
}

Limits::Clock::duration Limits::Period() const {
    const Clock::duration limit = Limit();
    return std::clamp<Clock::duration>(limit / 20, std::chrono::milliseconds(1), std::chrono::milliseconds(250));
}

void Limits::Look(Clock::time_point now) {
    const std::uint64_t generation = m_generation.load(std::memory_order_acquire);
    const int frame = m_frame.load(std::memory_order_relaxed);
    const Clock::duration since = now - std::exchange(m_lookedAt, now);
    if (frame != m_budgetFrame) {
        m_budgetFrame = frame;
        m_frameSpent = {};
    }
    const bool running = generation % 2 == 1;
    // One call that ran throughout took the whole span. Calls that came and went took some part of it, which a look
    // in a call stands for: short calls of a frame are met in about their share of the looks. That share is the
    // frame's, but not held against the call that runs, whose start within the span is unknown, so that a call alone
    // in its frame is never stopped before the limit.
    if (running && generation == m_seen) {
        m_frameSpent += since;
    } else {
        m_runningShare = running ? std::min(since, Period()) : Clock::duration::zero();
        m_frameSpent += m_runningShare;
    }
    const Clock::duration left = std::max(Limit() - (m_frameSpent - m_runningShare), Clock::duration::zero());
    if (generation != m_seen) {
        m_seen = generation;
        if (running) SetDeadline(generation, now, left);
    }
    m_spent.store(m_frameSpent.count(), std::memory_order_relaxed);
    m_spentOf.store(frame, std::memory_order_release);
    if (left > Clock::duration::zero()) return;
    m_spentFrame.store(frame, std::memory_order_relaxed);
    if (!running) return;
    m_overran.store(generation, std::memory_order_release);
    // The hook fires on every instruction from the first, so that the script's next instruction raises whatever it
    // wraps around a native call that overran. The machine's thread never changes the hook while the call overruns,
    // so this is the only write; it is made again only if the machine's thread rewrote the mask as it was set.
    if (lua_gethook(m_main) != &Hook || !(lua_gethookmask(m_main) & LUA_MASKCOUNT) || lua_gethookcount(m_main) != 1) {
        lua_sethook(m_main, &Hook, LUA_MASKCOUNT, 1);
    }
}

Limits::Clock::time_point Limits::When() const {
    if (!(m_limits.seconds > 0)) return Clock::time_point::max();
    const std::uint64_t generation = m_generation.load(std::memory_order_relaxed);
    if (m_deadlineOf.load(std::memory_order_acquire) == generation) {
        return Clock::time_point(Clock::duration(m_deadline.load(std::memory_order_relaxed)));
    }
    // The watchdog has not looked since the call began, which was less than one of its periods ago.
    return Clock::now() + FrameLeft(m_frame.load(std::memory_order_relaxed));
}

double Limits::SecondsLeft(lua_State* lua) {
    const Limits* self = Of(lua);
    if (!self || self->m_protected == 0) return INFINITY;
    if (self->Overrunning()) return 0;
    const Clock::time_point when = self->When();
    if (when == Clock::time_point::max()) return INFINITY;
    return std::max(std::chrono::duration<double>(when - Clock::now()).count(), 0.0);
}

void Limits::CheckTime(lua_State* lua) {
    const Limits* self = Of(lua);
    if (self && self->m_protected > 0 && self->Overrunning()) RaiseTimeLimit(lua);
}

void Limits::RaiseTimeLimit(lua_State* lua) {
    Limits* self = Of(lua);
    if (self) self->Overrun();
    lua_pushstring(lua, self ? self->m_overrun.c_str() : "the script ran past its time limit");
    lua_error(lua);
    __builtin_unreachable();
}

void Limits::Skip(int frame) {
    if (m_unskipped > 0) return;
    m_events |= kSkipped;
    Overrun();
    if (std::exchange(m_skippedFrame, frame) != frame) {
        base::LogError(
            "the game's script calls of one frame ran for more than {0} s together: the frame's other calls "
            "are skipped",
            m_limits.seconds);
    }
}

void Limits::Overrun() {
    const std::lock_guard lock(Watchdog::Instance().mutex);
    const std::uint64_t generation = m_generation.load(std::memory_order_relaxed);
    if (generation % 2 == 0 || m_overran.load() == generation) return;
    m_overran.store(generation, std::memory_order_release);
    lua_sethook(m_main, &Hook, LUA_MASKCOUNT, 1);
}

std::size_t Limits::Room(lua_State* lua) {
    const Limits* self = Of(lua);
    if (!self || self->m_protected == 0 || self->m_allowed == INT64_MAX) return SIZE_MAX;
    return static_cast<std::size_t>(std::max<std::int64_t>(self->m_allowed - self->m_used, 0));
}

Limits* Limits::Of(lua_State* lua) {
    void* data = nullptr;
    return lua_getallocf(lua, &data) == &Allocate ? static_cast<Limits*>(data) : nullptr;
}

void Limits::Hook(lua_State* lua, lua_Debug*) {
    const Limits* self = Of(lua);
    const auto overran = [&] { return self && self->Overrunning(); };
    if (!overran()) {
        const std::lock_guard lock(Watchdog::Instance().mutex);
        // The call that runs now may have overran as well, just now.
        if (!overran()) {
            lua_sethook(lua, nullptr, 0, 0);
            return;
        }
    }
    // Between a protected call's end and the host's return, only a finalizer runs Lua, and an error there would end
    // the process. The hook raises again once a protected call runs, or clears itself once the call has returned.
    if (self->m_protected == 0) return;
    lua_pushstring(lua, self->m_overrun.c_str());
    lua_error(lua);
}

/// A library call that may make less than this is never refused before it begins: a script that the limit refuses
/// can still call what makes next to nothing (a collection, a count, a check of a type). Such a call is granted no
/// more than the limit, so that calls that each make a little can't take the machine past it one after another.
constexpr double kFreeBytes = 4096;

namespace {

/// A weight as the limits take it: one that is not a number (of a call's bad arguments) is larger than any room.
double Weight(double bytes) {
    return std::isnan(bytes) ? INFINITY : std::max(bytes, 0.0);
}

/// Bytes that have been weighed and found to fit, which are far below the largest count.
std::int64_t Fitted(double bytes) {
    return bytes < static_cast<double>(INT64_MAX / 4) ? static_cast<std::int64_t>(bytes) : INT64_MAX / 4;
}

}  // namespace

Limits::Library::Library(lua_State* lua, double machineBytes, double outsideBytes, bool toRoom) : m_limits(Of(lua)) {
    if (!m_limits) return;
    Limits& limits = *m_limits;
    m_thread = lua;
    m_bound = INT64_MAX;
    constexpr std::int64_t kLeastSlack = 64 << 10;
    if (limits.m_protected > 0 && limits.m_refusesGrowth) {
        // Most calls weigh next to nothing, which is never refused (a weight that is not a number fails the test).
        if (machineBytes <= kFreeBytes && outsideBytes <= kFreeBytes && !toRoom) [[likely]] {
            if (limits.m_allowed != INT64_MAX) {
                m_bound = limits.m_allowed;
            } else {
                // Under the process's ceiling alone, a little past the weight.
                m_bound = limits.m_used + Fitted(Weight(machineBytes));
                m_slack = kLeastSlack;
            }
        } else {
            machineBytes = Weight(machineBytes);
            outsideBytes = Weight(outsideBytes);
            if (machineBytes > kFreeBytes || outsideBytes > kFreeBytes) limits.Weigh(lua, machineBytes, outsideBytes);
            const std::int64_t weight = Fitted(machineBytes);
            if (toRoom && limits.m_allowed != INT64_MAX) {
                m_bound = std::max(limits.m_allowed, limits.m_used + weight);
            } else if (weight > static_cast<std::int64_t>(kFreeBytes)) {
                m_bound = limits.m_used + weight;
                m_slack = weight + kLeastSlack;
            } else if (limits.m_allowed != INT64_MAX) {
                m_bound = limits.m_allowed;
            } else {
                m_bound = limits.m_used + weight;
                m_slack = kLeastSlack;
            }
        }
    }
    lua_Debug record;
    // The frame of the call itself: what it calls back runs in frames above it.
    m_frame = lua_getstack(lua, 0, &record) ? (record.i_ci & 0xffff) : -1;
    m_outer = std::exchange(limits.m_library, this);
}

Limits::Library::Through::Through(lua_State* lua) {
    const Limits* limits = Of(lua);
    m_library = limits ? limits->m_library : nullptr;
    if (m_library) m_outer = std::exchange(m_library->m_through, true);
}

bool Limits::Admitted(std::int64_t growth) const {
    if (!m_library || m_library->m_frame < 0 || m_used + growth > m_library->m_bound + m_library->m_slack) return false;
    // A frame's place on its thread's stack, which stays as the stack moves, is the low half of what the library gives
    // for it; the high half is the size of the frame above it.
    constexpr int kPlace = 0xffff;
    lua_Debug record;
    if (!lua_getstack(m_library->m_thread, 0, &record)) return false;
    if ((record.i_ci & kPlace) == m_library->m_frame) return true;
    return m_library->m_through && lua_getstack(m_library->m_thread, 1, &record) &&
           (record.i_ci & kPlace) == m_library->m_frame;
}

void Limits::Weigh(lua_State* lua, double machineBytes, double outsideBytes) {
    const double room = static_cast<double>(m_allowed - m_used);
    if (machineBytes > kFreeBytes && !(machineBytes <= room)) {
        m_events |= kRefused;
        lua_pushliteral(lua, "not enough memory");
        lua_error(lua);
    }
    const double process = machineBytes + outsideBytes;
    if (process > kFreeBytes && (!(process < static_cast<double>(INT64_MAX / 2)) ||
                                 (!engine::ProcessMemory::FitsWithRoom(static_cast<std::size_t>(process)) &&
                                  !engine::ProcessMemory::FitsWithRoomNow(static_cast<std::size_t>(process))))) {
        m_events |= kRefused | kCeilingRefusal;
        lua_pushstring(lua, engine::ProcessMemory::NotEnoughMemory().what());
        lua_error(lua);
    }
}

void Limits::Extend(lua_State* lua, double machineBytes, double outsideBytes) {
    Limits* self = Of(lua);
    if (!self || self->m_protected == 0 || !self->m_refusesGrowth) return;
    Library* const library = self->m_library;
    machineBytes = Weight(machineBytes);
    outsideBytes = Weight(outsideBytes);
    // Within what the call was admitted for, it may go on.
    if (library && static_cast<double>(self->m_used) + machineBytes <= static_cast<double>(library->m_bound)) return;
    self->Weigh(lua, machineBytes, outsideBytes);
    if (library) library->m_bound = std::max(library->m_bound, self->m_used + Fitted(machineBytes));
}

void* Limits::Allocate(void* data, void* block, std::size_t oldSize, std::size_t size) {
    Limits& self = *static_cast<Limits*>(data);
    const std::int64_t growth = static_cast<std::int64_t>(size) - static_cast<std::int64_t>(block ? oldSize : 0);
    if (growth > 0 && self.m_protected > 0 && self.m_refusesGrowth) {
        std::uint8_t refusal = 0;
        if (self.m_used + growth > self.m_allowed) {
            refusal = kRefused;
        } else if (!engine::ProcessMemory::FitsWithRoom(static_cast<std::size_t>(growth)) &&
                   !engine::ProcessMemory::FitsWithRoomNow(static_cast<std::size_t>(growth))) {
            refusal = kRefused | kCeilingRefusal;
        }
        if (refusal && !self.Admitted(growth)) [[unlikely]] {
            self.m_events |= refusal;
            return nullptr;
        }
    }
    void* const moved = self.m_inner(self.m_innerData, block, oldSize, size);
    if (moved || size == 0) {
        self.m_used += growth;
        // The machine's allocator maps its own memory, which the process's heap count never sees.
        if constexpr (!engine::ProcessMemory::kReadsResident) engine::ProcessMemory::Allocated(growth);
    }
    return moved;
}

}  // namespace rivod::script
