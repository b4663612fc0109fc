/*
 * Calls bound C++ functions from the script stack through one type-erased entry point. FormOf
 * pairs a function with the static Signature of its type, whose `call` casts the function back,
 * reads the arguments, calls it and pushes the results. Argument decides how a parameter is read,
 * passed and handed back, and PushResult whether a result is copied or lent. Method and Data
 * supply the plain functions for members, on an object or on a service. A function may be called
 * only through the signature it was paired with.
 */
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/core/runtime.h"
#include "script/values.h"

// The one template behind every wrapper. A bound member becomes a plain function, and all functions of one signature,
// whatever their class, share the code that converts arguments and results.

namespace rivod::script {

struct Signature {
    /// Converts the arguments, calls `function`, pushes the results and gives their number.
    int (*call)(Stack& stack, void (*function)());
    // Holds one entry more than `parameterCount`, so the count, not the array's size, must end a
    // loop.
    const Parameter* parameters;
    int parameterCount;
};

/// One way to call a bound name; all null for none.
struct Form {
    const Signature* signature = nullptr;
    void (*function)() = nullptr;
};

namespace detail {

/// The object of a member function.
struct Self {
    // Must point to the very type T that Method or Data is given, since a cast from void* adjusts
    // nothing.
    void* address;
};

// Types that scripts can use where they lie. Others travel as values, so a change to one must be
// pushed back.
template <class T>
concept InPlace = requires {
    typename Convert<T>::InPlace;
};

// Three cases: `int&` is read as a value and comes back as an extra result, a writable reference
// to an in-place type refers to the object itself, and `int` or `const int&` is only read. A value
// that comes back is passed as an lvalue, so the called function changes the copy that PushBack
// then pushes.
template <class A>
struct Argument {
    using Value = std::remove_cvref_t<A>;
    static constexpr bool kWritable = std::is_same_v<A, Value&>;
    static constexpr bool kComesBack = kWritable && !InPlace<Value>;

    static decltype(auto) Read(Stack& stack, int index) {
        if constexpr (kComesBack) {
            // Where the script passes no value for references, the parameter starts as Value(),
            // which is 0 for an int. It keeps its place in the numbering either way.
            return stack.ReadsReferences() ? Convert<Value>::Read(stack, index) : Value();
        } else if constexpr (kWritable) {
            return ConvertObject<Value>::Read(stack, index);
        } else {
            return Convert<Value>::Read(stack, index);
        }
    }

    using Held = decltype(Read(std::declval<Stack&>(), 0));
    using Passed = std::conditional_t<kComesBack, Held&, Held&&>;
    static constexpr Parameter kParameter{Convert<Value>::kParameter.kind, Convert<Value>::kParameter.type, kComesBack};

    static void PushBack([[maybe_unused]] Stack& stack, [[maybe_unused]] const std::remove_reference_t<Held>& value) {
        if constexpr (kComesBack) Convert<Value>::Push(stack, value);
    }
};

// Takes the object from the stack's Self and ignores the index, yet fills the first place: a
// member's first real argument is read at 2, and `parameterCount` includes the object.
template <>
struct Argument<Self> {
    using Held = Self;
    using Passed = Self;
    static constexpr bool kComesBack = false;
    static constexpr Parameter kParameter{Parameter::kSelf};

    static Self Read(Stack& stack, int) { return {stack.Self()}; }
    static void PushBack(Stack&, Self) {}
};

template <class R>
void PushResult(Stack& stack, R&& result) {
    using Value = std::remove_cvref_t<R>;
    // A null pointer becomes nil. A pointer to a non-class type, such as `const char*`, goes on to
    // the cases below.
    if constexpr (std::is_pointer_v<Value> && std::is_class_v<std::remove_pointer_t<Value>>) {
        result ? stack.PushPart(Borrow(*result)) : stack.PushNil();
    } else if constexpr (!std::is_lvalue_reference_v<R> || !InPlace<Value>) {
        // A result returned by value is moved on, since nothing else refers to it.
        Convert<Value>::Push(stack, static_cast<R&&>(result));
    } else if constexpr (std::is_copy_constructible_v<Value> &&
                         (std::is_same_v<R, const Value&> ||
                          (std::is_trivially_copyable_v<Value> && requires(Value value) { value == value; }))) {
        // Copied: a const reference, or a small value type that can be compared. A writable
        // reference to a struct of two floats with `==` lands here; with a std::string member it
        // would be lent below.
        Convert<Value>::Push(stack, result);
    } else {
        // Lent, so the script works on the host's object and its changes are seen there.
        stack.PushPart(Borrow(result));
    }
}

template <class Function, class Indices>
struct Caller;

template <class R, class... A, std::size_t... I>
struct Caller<R(A...), std::index_sequence<I...>> {
    /// A constructor, because only braces promise that the arguments are read from left to right.
    Caller([[maybe_unused]] Stack& stack, R (*function)(A...), typename Argument<A>::Held... values) {
        if constexpr (std::is_void_v<R>) {
            function(static_cast<typename Argument<A>::Passed>(values)...);
        } else {
            PushResult<R>(stack, function(static_cast<typename Argument<A>::Passed>(values)...));
        }
        // Runs after the result is pushed, from left to right, so scripts get the result first and
        // then the changed arguments.
        if constexpr ((Argument<A>::kComesBack || ...)) (Argument<A>::PushBack(stack, values), ...);
    }

    static int Call(Stack& stack, void (*function)()) {
        // The cast must restore the function's exact type, because calling through another one is
        // undefined.
        Caller{stack, reinterpret_cast<R (*)(A...)>(function), Argument<A>::Read(stack, I + 1)...};
        // For `bool Get(int& x, int& y)` this is 1 + 1 + 1 = 3; for a void function without such
        // references it is 0.
        return ((std::is_void_v<R> ? 0 : 1) + ... + Argument<A>::kComesBack);
    }

    // The last entry keeps the array from having no elements when the function takes no
    // parameters.
    static constexpr Parameter kParameters[] = {Argument<A>::kParameter..., {Parameter::kAny}};
    static constexpr Signature kSignature{Call, kParameters, sizeof...(A)};
};

template <class R, class... A>
Form FormOf(R (*function)(A...)) {
    // The signature is static, so its address stays valid and is the same for all functions of one
    // type.
    return {&Caller<R(A...), std::index_sequence_for<A...>>::kSignature, reinterpret_cast<void (*)()>(function)};
}

// The member is a template argument, so each wrapper is a plain function with no state to store.
// Owner declares the member; T is the type of the object at hand.
template <class Owner, class R, class... A>
struct Method {
    template <class T, auto kMethod>
    static R Call(Self self, A... arguments) {
        // The upcast comes first: with several bases, the member may belong to one that does not start the object.
        Owner* owner = static_cast<T*>(self.address);
        return (owner->*kMethod)(static_cast<A&&>(arguments)...);
    }
    template <auto kMethod>
    static R CallService(A... arguments) {
        return (engine::Service<Owner>().*kMethod)(static_cast<A&&>(arguments)...);
    }
};

template <class Owner, class F>
struct Data {
    template <class T, auto kField>
    static F& Call(Self self) {
        // Returning a reference lets PushResult lend an in-place field instead of copying it.
        return static_cast<T*>(self.address)->*kField;
    }
    template <class T, auto kField>
    static void Set(Self self, const F& value) {
        static_cast<T*>(self.address)->*kField = value;
    }
    template <auto kField>
    static F& CallService() {
        // The service is looked up at each call, not when the field is bound.
        return engine::Service<Owner>().*kField;
    }
    template <auto kField>
    static void SetService(const F& value) {
        engine::Service<Owner>().*kField = value;
    }
};

// Declared for decltype alone, so there is no body.
template <class Owner, class R, class... A>
Method<Owner, R, A...> ShapeOf(R (Owner::*)(A...));
template <class Owner, class R, class... A>
Method<Owner, R, A...> ShapeOf(R (Owner::*)(A...) const);
// A pointer to a member function also fits `F Owner::*`, with a function type as F; the constraint
// keeps this one to fields.
template <class Owner, class F>
requires(!std::is_function_v<F>) Data<Owner, F> ShapeOf(F Owner::*);

template <auto kMember>
using Shape = decltype(ShapeOf(kMember));

// The parameter types are fixed by the class, so only the result and owner are deduced, and that
// singles out one overload.
template <class... A>
struct OverloadOf {
    template <class R, class Owner>
    constexpr auto operator()(R (Owner::*method)(A...)) const {
        return method;
    }
    template <class R, class Owner>
    constexpr auto operator()(R (Owner::*method)(A...) const) const {
        return method;
    }
    template <class R>
    constexpr auto operator()(R (*function)(A...)) const {
        return function;
    }
};

}  // namespace detail

/// Picks one of several C++ functions of one name by its parameters: `Overload<float>(&PoolCtrl::Release)`.
template <class... A>
inline constexpr detail::OverloadOf<A...> Overload;

}  // namespace rivod::script
