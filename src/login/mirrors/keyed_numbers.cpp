/*
 * Keeps the numbers that the server sends in two tables, one that reports changes through a
 * virtual hook and one that stays silent.
 */
#include "login/mirrors/keyed_numbers.h"

#include <utility>

namespace rivod {

std::int64_t KeyedValues::GetValue(std::uint32_t key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? 0 : found->second;
}

void KeyedValues::Store(std::uint32_t key, std::int64_t value, int source) {
    // Indexing creates an absent key at 0, so a first value of 7 is reported as a change of 7, and
    // a first value of 0 isn't reported. The new value is in place before the hook runs, so
    // whoever reads the key there gets the new one.
    const std::int64_t old = std::exchange(_values[key], value);
    if (source < 0 || value == old) return;
    // Unsigned, so that the difference of two far-apart values wraps.
    const auto delta = static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(old);
    OnValueChange(key, static_cast<std::int64_t>(delta), source);
}

std::int64_t KeyedVars::GetVar(std::uint32_t group, std::uint32_t id) const {
    // The group is widened before the shift, which would otherwise lose it. Group 2 with id 5
    // gives 8589934597.
    const auto found = _vars.find(std::uint64_t{group} << 32 | id);
    return found == _vars.end() ? 0 : found->second;
}

}  // namespace rivod
