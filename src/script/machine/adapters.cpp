/*
 * Hands out callback adapters for script functions, so that a repeated request for the same
 * function, table and C++ signature gets the same object back. For counts the uses on the adapter
 * itself, while the map holds it only weakly. ReleaseLater queues a use to give back, and Collect
 * takes it off and lets go of the script values once no use is left and the adapter is the
 * function's only holder.
 */
#include "script/machine/adapters.h"

#include "script/machine/class_relations.h"

namespace rivod::script {

std::shared_ptr<base::DelegateTarget> Adapters::For(const DelegateType& type, const ScriptFunctionRef& function,
                                                    const ScriptTableRef* self) {
    const ScriptTableRef table = self ? *self : nullptr;
    Key key{function.Slot()->number, table ? table.Slot()->number : 0, self != nullptr, 0};
    const auto sameNumbers = [&](const Key& other) {
        return std::get<0>(key) == std::get<0>(other) && std::get<1>(key) == std::get<1>(other) &&
               std::get<2>(key) == std::get<2>(other);
    };
    const auto exact = reinterpret_cast<std::uintptr_t>(type.signature);

    // The key's last part is still 0 here, so lower_bound lands on the first adapter of this
    // function and table, whatever its C++ signature.
    for (auto record = m_records.lower_bound(key); record != m_records.end() && sameNumbers(record->first); ++record) {
        const auto target = record->second.lock();
        auto* adapter = dynamic_cast<ScriptDelegate*>(target.get());
        // The numbers of an adapter that gave up its references may name other values by now.
        if (!adapter || adapter->m_function != function || adapter->m_self != table) continue;
        if (*adapter->m_signature != *type.plainSignature) {
            throw base::Error("the function already serves as a callback {0}, so it can't serve as {1}",
                              ReadableName(*adapter->m_signature), ReadableName(*type.plainSignature));
        }
        // The plain signature fits but the C++ one differs: each exact signature gets an adapter
        // of its own.
        if (std::get<3>(record->first) != exact) continue;
        ++adapter->m_uses;
        return target;
    }

    const std::shared_ptr<base::DelegateTarget> target(type.newAdapter());
    auto& adapter = dynamic_cast<ScriptDelegate&>(*target);
    adapter.m_function = function;
    adapter.m_self = table;
    adapter.m_passesSelf = self != nullptr;
    adapter.m_signature = type.plainSignature;
    adapter.m_uses = 1;
    std::get<3>(key) = exact;
    m_records[key] = target;
    return target;
}

void Adapters::ReleaseLater(std::shared_ptr<base::DelegateTarget> adapter, bool withSelf) {
    m_removals.push_back({std::move(adapter), withSelf});
}

void Adapters::Collect() {
    // The list is taken out first, so a removal queued during the loop waits for the next call.
    for (const Removal& removal : std::exchange(m_removals, {})) {
        auto& adapter = dynamic_cast<ScriptDelegate&>(*removal.adapter);
        if (--adapter.m_uses > 0 || !adapter.m_function.IsOnlyHolder()) continue;
        adapter.m_function.Release();
        if (removal.withSelf) adapter.m_self.Release();
    }
    if (m_records.size() > m_sweepAt) {
        std::erase_if(m_records, [](const auto& record) { return record.second.expired(); });
        // With 10 records left, the next sweep waits until there are more than 20.
        m_sweepAt = 2 * m_records.size();
    }
}

}  // namespace rivod::script
