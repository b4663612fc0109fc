#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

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
/// refused with a logged error, and the field keeps what it had. `Property(kName.name, Read, Write)` binds it on the
/// class `Bound`, which is the field's own unless the field belongs to one of its bases. The error names the owner by
/// its Name(), or by `kOwner` where it has none.
template <auto kField, PropertyName kName, PropertyName kOwner = PropertyName(""),
          class Bound = decltype(OwnerOf(kField))>
struct FiniteField {
    using Owner = decltype(OwnerOf(kField));
    using Value = decltype(ValueOf(kField));

    static Value Read(Bound& bound) { return static_cast<Owner&>(bound).*kField; }
    static void Write(Bound& bound, Value value) {
        if (engine::AcceptsFinite(NameOf(bound), kName.name, value)) static_cast<Owner&>(bound).*kField = value;
    }

private:
    static std::string_view NameOf(const Bound& bound) {
        if constexpr (requires { bound.Name(); }) {
            return bound.Name();
        } else {
            static_assert(sizeof(kOwner.name) > 1, "an owner without Name() is named by kOwner");
            return kOwner.name;
        }
    }
};

}  // namespace rivod::binding
