#pragma once

#include "base/ordered_map.h"

namespace rivod {

/// A map of maps. `map[first]` makes the inner one when it is missing.
template <class Key1, class Key2, class Value>
class MultiKeyDictionary : public base::OrderedMap<Key1, base::OrderedMap<Key2, Value>> {
public:
    bool ContainsKey(const Key1& first, const Key2& second) const {
        const auto* inner = this->Find(first);
        return inner && inner->Contains(second);
    }
};

}  // namespace rivod
