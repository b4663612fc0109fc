#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "base/format.h"

namespace rivod::base {

/// A failure that input can cause. The loop logs it and goes on; a binding turns it into a script error.
class Error : public std::runtime_error {
public:
    template <class... Arguments>
    explicit Error(std::string_view pattern, const Arguments&... arguments)
        : std::runtime_error(Message(pattern, arguments...)) {}
};

[[noreturn]] inline void ThrowNullReference() {
    throw Error("null reference: the object is absent or has been destroyed");
}

/// `*pointer`, or an Error when there is nothing to point at.
template <class Pointer>
decltype(auto) Require(const Pointer& pointer) {
    if (!pointer) ThrowNullReference();
    return *pointer;
}

/// `list[index]`, or an Error when the index is out of range.
template <class List>
decltype(auto) At(List& list, std::int64_t index) {
    if (index < 0 || index >= std::ssize(list)) {
        throw Error("index {0} is out of range: there are {1} entries", index, std::ssize(list));
    }
    return list[static_cast<std::size_t>(index)];
}

}  // namespace rivod::base
