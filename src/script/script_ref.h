#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/error.h"
#include "engine/core/host_memory.h"
#include "script/stack.h"

// Include script/values.h, which completes the templates declared here.

namespace rivod::script {

template <class T>
struct Convert;

/// The place in a machine that keeps one script value alive.
struct RefSlot {
    ~RefSlot();

    /// Null once the machine is closed.
    Machine* machine = nullptr;
    int number = 0;
    const void* identity = nullptr;
    /// For the slot and its place in the machine's index, when a script's call gave the value to the host to keep.
    engine::HostMemory::Charge charge;
    /// A function that the time limit stopped when the host called it; the host calls it no more.
    bool dropped = false;
    /// One of the machine's own helpers, which runs on whatever scripts give it and is never dropped.
    bool builtIn = false;
};

/// What a call into the scripts throws when the time limit stopped it.
class TimeLimitError : public base::Error {
public:
    TimeLimitError(std::string_view message, bool dropped, bool skipped = false)
        : base::Error("{0}", message), m_dropped(dropped), m_skipped(skipped) {}

    /// Whether the function was dropped: the host's outermost call, of a function that no helper of the machine is.
    /// The message then says so. From then on a call of it through any holder runs a function that does nothing and
    /// gives nothing.
    bool Dropped() const { return m_dropped; }
    /// Whether the host's outermost call was skipped, as every call is once the calls of its frame have used up the
    /// limit together: no instruction of it ran, and its function stays. A road that calls one function after another
    /// goes on quietly, or ends the frame's walk.
    bool Skipped() const { return m_skipped; }

private:
    bool m_dropped;
    bool m_skipped;
};

/// For a road that calls a function again and again and must go on past one that the time limit stopped: logs that
/// the function was dropped and gives true, or gives false when it was not, for the caller to throw the error again.
/// A skipped call is neither: the road goes on past it quietly.
bool LogDropped(const TimeLimitError& error);

/// Keeps a script value alive. It tests false when it is none, released, or its machine has been closed, and may be
/// released or overwritten while the function that it holds is running. Main thread only.
class ScriptRef {
public:
    ScriptRef() = default;
    ScriptRef(std::nullptr_t) {}
    explicit ScriptRef(std::shared_ptr<RefSlot> slot) : m_slot(std::move(slot)) {}

    explicit operator bool() const { return m_slot && m_slot->machine; }
    /// Gives up this holder's use; copies keep theirs. Destruction does the same.
    void Release() { m_slot.reset(); }
    bool operator==(const ScriptRef& other) const { return Slot() == other.Slot(); }

    /// Null when this tests false.
    const RefSlot* Slot() const { return *this ? m_slot.get() : nullptr; }
    bool IsOnlyHolder() const { return m_slot.use_count() == 1; }
    /// A function that the time limit stopped, which the host calls no more.
    bool Dropped() const { return *this && m_slot->dropped; }

private:
    std::shared_ptr<RefSlot> m_slot;
};

struct OptionalSelf;

/// One protected call of a script function: push the arguments, then run. Its end restores the script stack.
class ScriptCall : public Stack {
public:
    /// Throws Error for a released function.
    ScriptCall(const ScriptRef& function, std::size_t argumentCount);
    ~ScriptCall() {
        if (!m_finished) Finish();
    }
    ScriptCall(const ScriptCall&) = delete;
    ScriptCall& operator=(const ScriptCall&) = delete;

    /// Throws a script error as Error, with its traceback.
    void Run() { Run(ArgumentsOnStack()); }
    /// The same, keeping the results; gives the index of the first.
    int RunForResults() { return RunForResults(ArgumentsOnStack()); }
    /// The same two for a caller that knows how many arguments it pushed, which spares a look at the stack.
    void Run(int arguments);
    int RunForResults(int arguments);

    /// Every Convert pushes one value, except OptionalSelf, which may push none.
    template <class Result, class... Arguments>
    Result With(const Arguments&... arguments) {
        (Convert<std::decay_t<const Arguments>>::Push(*this, arguments), ...);
        const int count = m_pushed + (PushedBy(arguments) + ... + 0);
        if constexpr (std::is_void_v<Result>) {
            Run(count);
        } else {
            return Convert<Result>::Read(*this, RunForResults(count));
        }
    }

    /// Pushes a value in front of those of With, and counts it.
    void PushFirst(const ScriptRef& value) {
        PushRef(value);
        ++m_pushed;
    }

private:
    template <class Argument>
    static int PushedBy(const Argument&) {
        return 1;
    }
    static int PushedBy(const OptionalSelf& self);

    int ArgumentsOnStack() const;
    void RunKeeping(int arguments, int results);
    /// Restores the stack and leaves the machine, which may go if it was closed meanwhile.
    void Finish();

    [[noreturn]] void Fail();

    /// The values pushed by PushFirst.
    int m_pushed = 0;
    /// Of the function, to drop it when the time limit stops it.
    const void* m_function;

    /// The stack's height before the call, and the index of the error handler, over which the function lies.
    int m_base;
    int m_handler;
    /// Set by a Run that has ended the call already, so that the destructor has nothing left to do.
    bool m_finished = false;
};

/// A script function. Its arguments are any host values that script/convert.h lists.
class ScriptFunctionRef : public ScriptRef {
public:
    using ScriptRef::ScriptRef;
    explicit ScriptFunctionRef(ScriptRef reference) : ScriptRef(std::move(reference)) {}

    /// `Call(a, b)`, or `Call<int>(a, b)` for the first result. Throws Error when there is no function, for a script
    /// error, and for a result of the wrong kind.
    template <class Result = void, class... Arguments>
    Result Call(const Arguments&... arguments) const {
        return ScriptCall(*this, sizeof...(Arguments)).With<Result>(arguments...);
    }

    /// Does nothing when there is no function or it was dropped. The call that drops it is logged and ends quietly,
    /// so that a caller that calls several goes on with the next.
    template <class... Arguments>
    void CallIfSet(const Arguments&... arguments) const {
        if (!*this || Dropped()) return;
        try {
            Call(arguments...);
        } catch (const TimeLimitError& error) {
            if (!error.Skipped() && !LogDropped(error)) throw;
        }
    }

    /// Gives all results.
    std::vector<Variant> CallList(std::span<const Variant> arguments) const;
};

/// A script table. Reads and writes honour its metatable, and throw Error when there is no table.
class ScriptTableRef : public ScriptRef {
public:
    using ScriptRef::ScriptRef;
    explicit ScriptTableRef(ScriptRef reference) : ScriptRef(std::move(reference)) {}

    Variant Get(const Variant& key) const;
    void Set(const Variant& key, const Variant& value) const;
    /// Every key with its value, in no fixed order; nothing when there is no table.
    std::vector<std::pair<Variant, Variant>> Entries() const;
    /// The values at 1, 2, ... up to the first nil; nothing when there is no table.
    std::vector<Variant> Sequence() const;
    /// None when the entry is no function.
    ScriptFunctionRef Function(std::string_view name) const;
};

/// As a call's first argument: the table when there is one, else no argument at all.
/// `onItemLua.CallIfSet(script::OptionalSelf{m_self}, item, index)`.
struct OptionalSelf {
    const ScriptTableRef& table;
};

inline int ScriptCall::PushedBy(const OptionalSelf& self) {
    return self.table ? 1 : 0;
}

}  // namespace rivod::script
