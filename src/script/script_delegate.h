#pragma once

#include <typeinfo>

#include "base/delegate.h"
#include "script/script_ref.h"

// Include script/values.h, which completes the templates used here.

namespace rivod::script {

/// What lets a script function stand in a delegate. There is one for each function, or function and self table, for as
/// long as a delegate holds it. One that never got a function is its type's empty delegate, which does nothing.
class ScriptDelegate {
public:
    virtual ~ScriptDelegate() = default;

    const ScriptFunctionRef& Function() const { return m_function; }
    const ScriptTableRef& Self() const { return m_self; }
    /// The self table goes first, even when it is nil.
    bool PassesSelf() const { return m_passesSelf; }
    bool IsEmpty() const { return m_signature == nullptr; }

protected:
    bool CallsTheSameAs(const base::DelegateTarget& other) const;

private:
    friend class Adapters;

    ScriptFunctionRef m_function;
    ScriptTableRef m_self;
    const std::type_info* m_signature = nullptr;
    /// How often it was asked for, less how often it was removed.
    std::int64_t m_uses = 0;
    bool m_passesSelf = false;
};

template <class Signature>
class Adapter;

template <class Result, class... Arguments>
class Adapter<Result(Arguments...)> final : public base::Callable<Result(Arguments...)>, public ScriptDelegate {
public:
    static base::DelegateTarget* New() { return new Adapter; }

    bool Equals(const base::DelegateTarget& other) const override { return CallsTheSameAs(other); }

    /// A call that drops the function gives what the empty delegate gives, so that the delegate's other entries
    /// and the host that raised it go on.
    Result Invoke(Arguments... arguments) override {
        if (IsEmpty() || Function().Dropped()) return Result();
        try {
            ScriptCall call(Function(), sizeof...(Arguments) + 1);
            if (PassesSelf()) call.PushFirst(Self());
            return call.With<Result>(arguments...);
        } catch (const TimeLimitError& error) {
            if (!error.Skipped() && !LogDropped(error)) throw;
        }
        return Result();
    }
};

template <class Delegate>
inline constexpr DelegateType kDelegateType{};

template <class Result, class... Arguments, class Tag>
inline constexpr DelegateType kDelegateType<base::Delegate<Result(Arguments...), Tag>>{
    &typeid(base::Delegate<Result(Arguments...), Tag>), &typeid(Result(Arguments...)),
    &typeid(base::Delegate<Result(std::remove_cvref_t<Arguments>...), Tag>),
    &typeid(Result(std::remove_cvref_t<Arguments>...)), &Adapter<Result(Arguments...)>::New};

/// A delegate of any type, as scripts hold one.
struct DelegateValue {
    const DelegateType* type = nullptr;
    base::DelegateList entries;
};

/// A new object for scripts, or none for a delegate without entries.
HostObject WrapDelegate(const base::DelegateList& delegate, const DelegateType& type);
/// The same, but an object even without entries, so that `event + function` always works.
HostObject WrapEvent(const base::DelegateList& delegate, const DelegateType& type);

}  // namespace rivod::script
