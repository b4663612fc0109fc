#pragma once

#include <chrono>

namespace rivod::engine {

/// The end of the time that a script's call into the host may take.
///
/// Host code that waits, or works long inside one call (a picture's encode, say), asks here: a wait is clipped to
/// what is left, and long work calls `Check` every so often, which throws once the time is up. The scripting floor
/// sets the deadline for the length of each call from a script and turns the error into its time limit's. Outside
/// such a call there is no deadline. Main thread only, as the calls are.
class CallDeadline {
public:
    using Clock = std::chrono::steady_clock;

    /// What the scripting floor knows of the call that runs now.
    class Source {
    public:
        /// Whether the call's time is up, and an error may be raised in it. Cheap: asked every few thousand steps.
        virtual bool Passed() const = 0;
        /// When the call's time will be up; Clock::time_point::max() for no limit.
        virtual Clock::time_point When() const = 0;
        /// The error that the call meets once its time is up.
        virtual const char* Message() const = 0;

    protected:
        ~Source() = default;
    };

    /// Lasts as long as a script's call into the host.
    class Scope {
    public:
        explicit Scope(const Source* source) : m_outer(s_current) { s_current = source; }
        ~Scope() { s_current = m_outer; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const Source* m_outer;
    };

    /// Throws Error with the limit's message once the time of the call that runs now is up.
    static void Check() {
        if (s_current && s_current->Passed()) Throw();
    }
    /// `seconds`, or what is left of the call's time when that is less; never below 0.
    static double Clip(double seconds);

private:
    [[noreturn]] static void Throw();

    static inline thread_local const Source* s_current = nullptr;
};

}  // namespace rivod::engine
