#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace rivod::base {

/// One entry of a delegate, whatever its signature.
class DelegateTarget {
public:
    virtual ~DelegateTarget() = default;
    /// Whether removing `other` may remove this one.
    virtual bool Equals(const DelegateTarget& other) const { return this == &other; }
};

template <class Signature>
class Callable;

template <class Result, class... Arguments>
class Callable<Result(Arguments...)> : public DelegateTarget {
public:
    virtual Result Invoke(Arguments... arguments) = 0;
};

/// The list behind a Delegate. It is never changed in place, so copies are cheap and a running call is undisturbed.
class DelegateList {
public:
    using Targets = std::vector<std::shared_ptr<DelegateTarget>>;

    explicit operator bool() const { return m_targets != nullptr; }
    std::span<const std::shared_ptr<DelegateTarget>> Entries() const;
    bool SameEntries(const DelegateList& other) const;

protected:
    void Assign(Targets targets);
    void Append(const DelegateList& other);
    void RemoveLast(const DelegateList& other);

    std::shared_ptr<const Targets> m_targets;
};

/// An ordered list of callbacks. Calling an empty one does nothing; the last entry gives the result; an error ends
/// the call. Entries added or removed during a call count from the next. `Tag` tells apart types of one signature.
template <class Signature, class Tag = void>
class Delegate;

template <class Result, class... Arguments, class Tag>
class Delegate<Result(Arguments...), Tag> : public DelegateList {
public:
    using Signature = Result(Arguments...);
    using Target = Callable<Signature>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}
    explicit Delegate(std::shared_ptr<Target> target) { Assign({std::move(target)}); }

    template <class OtherTag>
    Delegate(const Delegate<Signature, OtherTag>& other) : DelegateList(other) {}

    /// To take a lambda out again, keep the Delegate made of it. What Bind gives needs no keeping.
    template <class Function>
    requires(!std::derived_from<Function, DelegateList> && std::is_invocable_r_v<Result, Function&, Arguments...>)
        Delegate(Function function) {
        Assign(
            {std::shared_ptr<DelegateTarget>(static_cast<DelegateTarget*>(new Holder<Function>(std::move(function))))});
    }

    Delegate& operator+=(const Delegate& other) {
        Append(other);
        return *this;
    }

    /// Takes out the last run of entries equal to those of `other`.
    Delegate& operator-=(const Delegate& other) {
        RemoveLast(other);
        return *this;
    }

    bool operator==(const Delegate& other) const { return SameEntries(other); }

    Result operator()(Arguments... arguments) const {
        const auto targets = m_targets;
        if (!targets) return Result();
        for (std::size_t i = 0; i + 1 < targets->size(); ++i) static_cast<Target&>(*(*targets)[i]).Invoke(arguments...);
        return static_cast<Target&>(*targets->back()).Invoke(arguments...);
    }

private:
    template <class Function>
    class Holder final : public Target {
    public:
        explicit Holder(Function function) : m_function(std::move(function)) {}

        Result Invoke(Arguments... arguments) override { return static_cast<Result>(m_function(arguments...)); }

        bool Equals(const DelegateTarget& other) const override {
            if constexpr (std::is_pointer_v<Function> || requires { typename Function::ComparedByValue; }) {
                const auto* holder = dynamic_cast<const Holder*>(&other);
                return holder && holder->m_function == m_function;
            } else {
                return this == &other;
            }
        }

    private:
        Function m_function;
    };
};

template <class... Arguments>
using Action = Delegate<void(Arguments...)>;

/// What Bind gives.
template <class Owner, class Method>
struct BoundMethod {
    using ComparedByValue = void;

    template <class... Arguments>
    auto operator()(Arguments&&... arguments) const
        -> decltype(((*std::declval<const Owner&>()).*std::declval<Method>())(arguments...)) {
        using Result = decltype(((*owner).*method)(arguments...));
        return owner ? ((*owner).*method)(arguments...) : Result();
    }

    bool operator==(const BoundMethod&) const = default;

    Owner owner;
    Method method;
};

/// A method and its object as a callback that `-=` finds again. It does nothing while `owner` tests false.
/// Components use engine::Bind, which holds them by handle.
template <class Owner, class Method>
BoundMethod<Owner, Method> BindMethod(Owner owner, Method method) {
    return {std::move(owner), method};
}

}  // namespace rivod::base
