#include "script/machine/adapters.h"

#include "script/machine/class_relations.h"

namespace rivod::script {

std::shared_ptr<base::DelegateTarget> Adapters::For(const DelegateType& type, const ScriptFunctionRef& function,
                                                    const ScriptTableRef* self) {
    const ScriptTableRef table = self ? *self : nullptr;
    auto& record = m_records[{function.Slot()->number, table ? table.Slot()->number : 0, self != nullptr}];
    std::shared_ptr<base::DelegateTarget> target = record.lock();
    auto* adapter = dynamic_cast<ScriptDelegate*>(target.get());

    // The numbers of an adapter that gave up its references may name other values by now.
    if (!adapter || adapter->m_function != function || adapter->m_self != table) {
        target.reset(type.newAdapter());
        record = target;
        adapter = dynamic_cast<ScriptDelegate*>(target.get());
        adapter->m_function = function;
        adapter->m_self = table;
        adapter->m_passesSelf = self != nullptr;
        adapter->m_signature = type.signature;
    } else if (*adapter->m_signature != *type.signature) {
        throw base::Error("the function already serves as a callback {0}, so it can't serve as {1}",
                          ReadableName(*adapter->m_signature), ReadableName(*type.signature));
    }
    ++adapter->m_uses;
    return target;
}

void Adapters::ReleaseLater(std::shared_ptr<base::DelegateTarget> adapter, bool withSelf) {
    m_removals.push_back({std::move(adapter), withSelf});
}

void Adapters::Collect() {
    for (const Removal& removal : std::exchange(m_removals, {})) {
        auto& adapter = dynamic_cast<ScriptDelegate&>(*removal.adapter);
        if (--adapter.m_uses > 0 || !adapter.m_function.IsOnlyHolder()) continue;
        adapter.m_function.Release();
        if (removal.withSelf) adapter.m_self.Release();
    }
    if (m_records.size() > m_sweepAt) {
        std::erase_if(m_records, [](const auto& record) { return record.second.expired(); });
        m_sweepAt = 2 * m_records.size();
    }
}

}  // namespace rivod::script
