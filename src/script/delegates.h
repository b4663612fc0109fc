#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "script/form.h"

namespace rivod::script {

/// A delegate type that has a name in scripts.
struct CallbackType {
    template <class Delegate>
    static CallbackType Of(std::string_view name);

    /// Of its constructor, with the modules.
    std::string_view name;
    const DelegateType* type = nullptr;
    /// Calls a delegate, which is the first argument.
    Form invoke;
    /// The script-side constructor.
    int (*construct)(Stack&) = nullptr;
};

/// The callback types that can be made where the type is known only at run time. An engine::Service.
class CallbackTypes {
public:
    void Clear() { m_types.clear(); }
    /// Throws Error for a type that is there already.
    void Add(const CallbackType& type);
    /// Null for a type that was not added.
    const CallbackType* Find(const std::type_info& type) const;
    /// Throws "Delegate {0} not register" in that case.
    const CallbackType& Require(const std::type_info& type) const;

    /// The type's one delegate that does nothing and gives zero. Clear leaves it.
    const HostObject& EmptyDelegate(const DelegateType& type);

private:
    std::unordered_map<const std::type_info*, CallbackType> m_types;
    std::unordered_map<const std::type_info*, HostObject> m_emptyDelegates;
};

/// A delegate around the function's one adapter, or the type's empty delegate when there is no function. With `self`
/// the table goes first, even when it is none. Throws Error when the function already serves another signature.
base::DelegateList MakeDelegate(const DelegateType& type, const ScriptFunctionRef& function,
                                const ScriptTableRef* self = nullptr);

// Each gives the list without one matching entry, whose references are given up at the next collection step if nothing
// else uses them; or the list as it is when none matches.
base::DelegateList RemoveDelegate(const base::DelegateList& list, const ScriptFunctionRef& function);
base::DelegateList RemoveDelegate(const base::DelegateList& list, const base::DelegateList& delegate);

/// The same script functions as entries of a type that spells its parameters differently. Throws Error for a host
/// entry.
base::DelegateList Readapt(const base::DelegateList& list, const DelegateType& type);

/// The script name of a callback type, else its C++ name.
std::string DelegateName(const DelegateType& type);

namespace detail {

/// Takes (function) or (function, self table).
int ConstructDelegate(Stack& stack, const DelegateType& type);

template <class Delegate, class Signature = typename Delegate::Signature>
struct Callback;

template <class Delegate, class Result, class... Arguments>
struct Callback<Delegate, Result(Arguments...)> {
    static Result Invoke(const Delegate& delegate, Arguments... arguments) { return delegate(arguments...); }
    static int Construct(Stack& stack) { return ConstructDelegate(stack, kDelegateType<Delegate>); }
};

}  // namespace detail

template <class Delegate>
CallbackType CallbackType::Of(std::string_view name) {
    using Callback = detail::Callback<Delegate>;
    return {name, &kDelegateType<Delegate>, detail::FormOf(Callback::Invoke), Callback::Construct};
}

}  // namespace rivod::script
