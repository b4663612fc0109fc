#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "script/values.h"

namespace rivod::script {

/// A machine's weak records of adapters, and the list of those whose removal is still to be counted.
class Adapters {
public:
    /// The adapter of a live function. `self` is null for the function alone, which is not the same as a nil table.
    /// Throws Error when the one recorded has another signature.
    std::shared_ptr<base::DelegateTarget> For(const DelegateType& type, const ScriptFunctionRef& function,
                                              const ScriptTableRef* self);
    /// Gives back one use of the adapter at the next collection step.
    void ReleaseLater(std::shared_ptr<base::DelegateTarget> adapter, bool withSelf);
    void Collect();

private:
    /// The numbers of function and table, whether a table is passed, and the exact C++ signature.
    using Key = std::tuple<int, int, bool, std::uintptr_t>;

    struct Removal {
        std::shared_ptr<base::DelegateTarget> adapter;
        bool withSelf;
    };

    std::map<Key, std::weak_ptr<base::DelegateTarget>> m_records;
    std::size_t m_sweepAt = 0;
    std::vector<Removal> m_removals;
};

}  // namespace rivod::script
