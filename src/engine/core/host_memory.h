#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/counted_bytes.h"

namespace rivod::engine {

/// The memory that scripts make the host hold: pictures, render targets, sounds, objects and components, texts.
///
/// What a script's call into the host creates is charged against one budget, at a conservative estimate, before it is
/// allocated; the thing keeps the charge and gives it back when it goes. A creation that would pass the limit fails
/// with "not enough memory", as the script machine's own allocations do, and allocates nothing. Only a script's call
/// is charged: what the client creates for itself, between such calls, on other threads or inside `Uncharged`, gets
/// an empty charge and its memory. Main thread only, except that a charge may be given back on any thread.
///
/// Each charge is also a door of the process's memory ceiling (ProcessMemory), before anything is created: a script
/// that makes small things in a loop is refused where the ceiling is, not only where the budget ends.
class HostMemory {
public:
    /// The bytes that one thing was charged. Move-only; gives them back when it goes.
    class Charge : public CountedBytes {
    public:
        Charge() = default;
        /// Gives back all but `bytes` of it; never more.
        void ShrinkTo(std::int64_t bytes) {
            if (bytes >= 0) GiveBack(Bytes() - bytes);
        }
        /// Takes over what `other` holds, for a thing that grows: its charge grows by what was taken for the growth.
        void Absorb(Charge&& other) { Take(std::move(other)); }

    private:
        friend class HostMemory;
        explicit Charge(std::int64_t bytes) : CountedBytes(s_used, bytes) {}
    };

    /// Lasts as long as a script's call into the host, when `active`. A refusal sets `*refused`, when given: the
    /// scripts' garbage is collected once the call has returned, so that a script that tries again finds the room
    /// that its garbage held. A door never collects it itself, since that runs the scripts' finalizers inside the
    /// host's function that asked, under whatever it holds.
    class Charging {
    public:
        explicit Charging(bool active, bool* refused = nullptr)
            : m_refused(refused), m_outer(s_current), m_outerCovered(std::exchange(s_covered, 0)) {
            if (active) s_current = this;
        }
        ~Charging() {
            s_current = m_outer;
            s_covered = m_outerCovered;
        }
        Charging(const Charging&) = delete;
        Charging& operator=(const Charging&) = delete;

    private:
        friend class HostMemory;
        bool* m_refused;
        Charging* m_outer;
        std::int64_t m_outerCovered;
    };

    /// Lasts while the client creates for itself inside a script's call, as when it loads content that the script
    /// asked for by name.
    class Uncharged {
    public:
        Uncharged() : m_outer(std::exchange(s_current, nullptr)) {}
        ~Uncharged() { s_current = m_outer; }
        Uncharged(const Uncharged&) = delete;
        Uncharged& operator=(const Uncharged&) = delete;

    private:
        Charging* m_outer;
    };

    /// Charges `bytes` while a script's call runs; otherwise the charge is empty. Throws Error "not enough memory"
    /// when they don't fit. It only weighs: it runs no collection, finalizer or other script code, so it changes no
    /// state of the host's.
    static Charge Take(std::size_t bytes) {
        if (!s_current || bytes == 0) return {};
        return TakeSlow(bytes);
    }
    /// Throws as Take does when `bytes` would not fit now, and charges nothing: for a call that creates many things,
    /// before it creates the first. The charges of those things that follow, up to `bytes`, then pass the door of the
    /// ceiling without being weighed again, so that none of them fails halfway through the making.
    static void Require(std::size_t bytes);

    /// What every object and component costs beyond its own size: its slot, its place among its siblings and in the
    /// passes. A script's loop of `SceneObject.New` grew by about 870 bytes an object, which is charged 2.6 KB with
    /// its transform; an image, camera or particle system grew by 0.4 to 2 KB, and is charged about 1.5 KB more.
    static constexpr std::size_t kEntityOverhead = 1024;

    /// Bytes that scripts' creations may hold together; 0 is no limit.
    static void SetLimit(std::size_t bytes);
    static std::size_t Limit();
    /// What is charged now, by every charge still held.
    static std::size_t Used() { return static_cast<std::size_t>(std::max<std::int64_t>(0, s_used.load())); }
    /// Whether a creation now would be charged.
    static bool Charges() { return s_current != nullptr; }

private:
    static Charge TakeSlow(std::size_t bytes);
    static bool Fits(std::int64_t bytes);
    /// Throws ProcessMemory::NotEnoughMemory when the process is past its ceiling: every creation that is charged is
    /// also a door of the ceiling. The charges are the budget's conservative estimates, so they are not what is
    /// weighed; what makes much weighs its own size by ProcessMemory::Admit.
    static void AdmitUnderCeiling();
    /// Tells the call that runs now that a door refused it, before the refusal is thrown.
    static void NoteRefusal() {
        if (s_current->m_refused) *s_current->m_refused = true;
    }

    static inline std::atomic<std::int64_t> s_used{0};
    static inline thread_local Charging* s_current = nullptr;
    /// What a Require of the call that runs now has weighed and the charges after it have not yet taken.
    static inline thread_local std::int64_t s_covered = 0;
};

}  // namespace rivod::engine
