#pragma once

#include <cstdint>

#include "script/stack.h"

namespace rivod::script {

/// A checked view of the host list at a stack index. It is not to be kept while script code runs.
class HostList {
public:
    /// Throws Error for another kind of value, and when the list's owner has been destroyed.
    HostList(Stack& stack, int index);

    const ListOps& Ops() const { return *m_ops; }
    std::int64_t Size() const { return static_cast<std::int64_t>(m_ops->size(m_list)); }
    // These throw Error for a position outside the list. `value` is a stack index.
    void Push(std::int64_t position) const;
    void Set(std::int64_t position, int value) const;
    void Insert(std::int64_t position, int value) const;
    void Erase(std::int64_t first, std::int64_t count) const;
    HostObject Copy() const { return m_ops->copy(m_list); }

private:
    std::size_t Checked(std::int64_t position, std::int64_t end) const;

    Stack& m_stack;
    const ListOps* m_ops;
    void* m_list;
};

// `collection[key]` and `collection[key] = value`, with the three at the indices 1 to 3. Each gives false when the
// value at 1 is no list or dictionary, or the key is a name that it can't hold.
bool PushEntry(Stack& stack);
bool AssignEntry(Stack& stack);

}  // namespace rivod::script
