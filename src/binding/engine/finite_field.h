#pragma once

#include <algorithm>
#include <cstddef>

#include "engine/core/finite.h"

namespace rivod::binding {

/// A property's name, as a template argument.
template <std::size_t N>
struct PropertyName {
    constexpr PropertyName(const char (&text)[N]) { std::copy_n(text, N, name); }
    char name[N];
};

template <class Owner, class Value>
Owner OwnerOf(Value Owner::*);
template <class Owner, class Value>
Value ValueOf(Value Owner::*);

/// The getter and setter of a number field that scripts write by the engine's rule: a value that is not finite is
/// refused with a logged error, and the field keeps what it had. `Property(kName.name, Read, Write)` binds it.
template <auto kField, PropertyName kName>
struct FiniteField {
    using Owner = decltype(OwnerOf(kField));
    using Value = decltype(ValueOf(kField));

    static Value Read(Owner& owner) { return owner.*kField; }
    static void Write(Owner& owner, Value value) {
        if (engine::AcceptsFinite(owner.Name(), kName.name, value)) owner.*kField = value;
    }
};

}  // namespace rivod::binding
