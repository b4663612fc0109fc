/*
 * Lets scripts combine, shorten, call and compare delegates, and turns script functions into
 * entries of host delegate lists. An operation reads its operands as lists of one delegate type,
 * builds a changed copy and pushes that as a new object. Entries that come from scripts are
 * ScriptDelegate adapters, found by a dynamic cast and matched by function and self table, while
 * host entries are left to the list's own comparison. The CallbackTypes service ties a type to its
 * script name, its call wrapper and its empty delegate, so a type must be added before Invoke can
 * call it.
 */
#include "script/delegates.h"

#include "engine/core/process_memory.h"
#include "script/class.h"
#include "script/machine/class_relations.h"
#include "script/machine/dispatcher.h"
#include "script/machine/machine.h"
#include "script/types/base_types.h"

namespace rivod::script {
namespace {

using Target = std::shared_ptr<base::DelegateTarget>;

/// A list that can be changed without knowing its signature.
struct Entries : base::DelegateList {
    explicit Entries(const base::DelegateList& list) : DelegateList(list) {}
    explicit Entries(Target target) { Assign({std::move(target)}); }

    using DelegateList::Append;
    using DelegateList::RemoveLast;
};

// Null for a host entry. The pointer does not own the adapter, so it is good only while `target`
// is held.
const ScriptDelegate* AsAdapter(const Target& target) {
    return dynamic_cast<const ScriptDelegate*>(target.get());
}

// Searches from the front and stops at the first match, so one call removes one entry at most.
// Without a match the list comes back as it is.
template <class Matches>
base::DelegateList RemoveAdapter(const base::DelegateList& list, bool withSelf, Matches matches) {
    for (const Target& target : list.Entries()) {
        const ScriptDelegate* adapter = AsAdapter(target);
        if (!adapter || !matches(*adapter)) continue;
        // An adapter without a function has no slot, and so no machine to hand it back to.
        if (const RefSlot* slot = adapter->Function().Slot()) slot->machine->adapters.ReleaseLater(target, withSelf);
        Entries rest(list);
        rest.RemoveLast(Entries(target));
        return rest;
    }
    return list;
}

const DelegateValue& ReadValue(Stack& stack, int index) {
    return Convert<DelegateValue>::Read(stack, index);
}

/// The type of the operand that is a delegate; the other may be a function or nil.
const DelegateType& OperandType(Stack& stack) {
    // Lua also calls the metamethod when only the right operand is a delegate: for `f + d`, place
    // 1 holds a function and the type is taken from place 2.
    return *ReadValue(stack, stack.IsObject(1, typeid(DelegateValue)) ? 1 : 2).type;
}

// Both operands are read as the same type, and memory for the entries of both is asked for before
// the sum is built. The left entries come first: [a, b] + [c] gives [a, b, c].
int Combine(Stack& stack) {
    const DelegateType& type = OperandType(stack);
    const base::DelegateList first = stack.ReadDelegate(1, type);
    const base::DelegateList second = stack.ReadDelegate(2, type);
    // A sum of a delegate with itself doubles it: a few such sums make a list of millions of entries.
    static_cast<void>(
        engine::ProcessMemory::Admit((first.Entries().size() + second.Entries().size()) * sizeof(Target)));
    Entries sum(first);
    sum.Append(second);
    stack.PushDelegate(sum, type);
    return 1;
}

int Remove(Stack& stack) {
    const DelegateType& type = OperandType(stack);
    const base::DelegateList list = stack.ReadDelegate(1, type);
    // A bare function is matched here without being made into a delegate first.
    if (lua_isfunction(stack.Lua(), 2)) {
        const ScriptRef function = stack.ReadFunction(2);
        // Matches an entry for the function alone. If the list holds `f` bound to a table, `d - f`
        // leaves that entry in place.
        const auto holdsOnly = [&](const ScriptDelegate& entry) {
            return function && entry.Function() == function && !entry.Self();
        };
        stack.PushDelegate(RemoveAdapter(list, false, holdsOnly), type);
    } else {
        stack.PushDelegate(RemoveDelegate(list, stack.ReadDelegate(2, type)), type);
    }
    return 1;
}

// The delegate itself counts as the first parameter, so one that takes two arguments needs a count
// of 3. The count must match exactly and is checked before any argument is converted.
int Invoke(Stack& stack) {
    const Form invoke = engine::Service<CallbackTypes>().Require(*ReadValue(stack, 1).type->plainType).invoke;
    if (stack.Count() != invoke.signature->parameterCount) ThrowWrongCount(stack.Count());
    return invoke.signature->call(stack, invoke.function);
}

}  // namespace

// Two adapters without a function are equal only if they are one object. Whether self is passed
// counts too: with an empty self, one adapter calls f(nil, x) and another f(x).
bool ScriptDelegate::CallsTheSameAs(const base::DelegateTarget& other) const {
    const auto* adapter = dynamic_cast<const ScriptDelegate*>(&other);
    return adapter == this || (adapter && m_function && adapter->m_function == m_function &&
                               adapter->m_self == m_self && adapter->m_passesSelf == m_passesSelf);
}

void CallbackTypes::Add(const CallbackType& type) {
    // The plain type is what must be unique, so two spellings of one signature collide here. The
    // check comes before the write, and a refused type leaves the map unchanged.
    if (const CallbackType* known = Find(*type.type->plainType)) {
        throw base::Error("{0} is the same callback type as {1}: give it a tag", type.name, known->name);
    }
    // Stored under both keys, so that Find works with the type as spelled and with its plain form.
    m_types[type.type->type] = m_types[type.type->plainType] = type;
}

const CallbackType* CallbackTypes::Find(const std::type_info& type) const {
    const auto found = m_types.find(&type);
    return found == m_types.end() ? nullptr : &found->second;
}

const CallbackType& CallbackTypes::Require(const std::type_info& type) const {
    const CallbackType* found = Find(type);
    if (!found) throw base::Error("Delegate {0} not register", ReadableName(type));
    return *found;
}

const HostObject& CallbackTypes::EmptyDelegate(const DelegateType& type) {
    // Keyed by the type as spelled, unlike the names, so each spelling has its own empty delegate.
    // The returned reference stays valid when the map grows, because unordered_map does not move
    // its elements.
    HostObject& empty = m_emptyDelegates[type.type];
    // Made on first use. The list holds one adapter and is therefore not empty, which keeps
    // WrapDelegate from giving a null object.
    if (!empty) empty = WrapDelegate(Entries(Target(type.newAdapter())), type);
    return empty;
}

// A list without entries becomes the null object; WrapEvent wraps it all the same.
HostObject WrapDelegate(const base::DelegateList& delegate, const DelegateType& type) {
    return delegate ? WrapEvent(delegate, type) : HostObject();
}

HostObject WrapEvent(const base::DelegateList& delegate, const DelegateType& type) {
    // The value keeps the address of `type`, which must outlive it.
    return Adopt(new DelegateValue{&type, delegate});
}

base::DelegateList MakeDelegate(const DelegateType& type, const ScriptFunctionRef& function,
                                const ScriptTableRef* self) {
    // `self` is ignored when there is no function.
    if (!function) return engine::Service<CallbackTypes>().EmptyDelegate(type).As<DelegateValue>()->entries;
    return Entries(function.Slot()->machine->adapters.For(type, function, self));
}

// Matches whatever self the entry has, unlike a script's `d - f`. The test of `function` keeps an
// empty reference from matching an adapter that has no function.
base::DelegateList RemoveDelegate(const base::DelegateList& list, const ScriptFunctionRef& function) {
    return RemoveAdapter(list, false,
                         [&](const ScriptDelegate& entry) { return function && entry.Function() == function; });
}

// A single script adapter is matched by function and self, so an equal entry made separately is
// found as well. Anything else, such as [f, g], an empty list or a host entry, goes to the list's
// own RemoveLast.
base::DelegateList RemoveDelegate(const base::DelegateList& list, const base::DelegateList& delegate) {
    const ScriptDelegate* given = delegate.Entries().size() == 1 ? AsAdapter(delegate.Entries().front()) : nullptr;
    if (!given) {
        Entries rest(list);
        rest.RemoveLast(delegate);
        return rest;
    }
    return RemoveAdapter(list, true, [&](const ScriptDelegate& entry) {
        // Comparing addresses covers an adapter without a function, which can match only itself.
        return &entry == given ||
               (given->Function() && entry.Function() == given->Function() && entry.Self() == given->Self());
    });
}

// Keeps the order of the entries. One host entry makes the whole call throw, and the given list is
// not touched.
base::DelegateList Readapt(const base::DelegateList& list, const DelegateType& type) {
    Entries readapted{base::DelegateList()};
    for (const Target& target : list.Entries()) {
        const ScriptDelegate* adapter = AsAdapter(target);
        if (!adapter) throw base::Error("the host's own {0} can't be used here", DelegateName(type));
        // The null pointer means that no self is passed, which differs from passing a self that is
        // empty.
        readapted.Append(MakeDelegate(type, adapter->Function(), adapter->PassesSelf() ? &adapter->Self() : nullptr));
    }
    return readapted;
}

std::string DelegateName(const DelegateType& type) {
    const CallbackType* known = engine::Service<CallbackTypes>().Find(*type.plainType);
    return known ? std::string(known->name) : ReadableName(*type.plainType);
}

int detail::ConstructDelegate(Stack& stack, const DelegateType& type) {
    const ScriptFunctionRef function(stack.ReadFunction(1));
    // The number of arguments decides, not the value of the second: D(f) has a count of 1 and
    // passes no self.
    const bool withSelf = stack.Count() > 1;
    const ScriptTableRef self(withSelf ? stack.ReadTable(2) : nullptr);
    if (function) {
        stack.PushDelegate(MakeDelegate(type, function, withSelf ? &self : nullptr), type);
    } else {
        // Pushes the shared object itself instead of wrapping its list again.
        stack.PushObject(engine::Service<CallbackTypes>().EmptyDelegate(type));
    }
    return 1;
}

void BindDelegates(ScriptState& state) {
    // One class serves every delegate type, because the value carries its type at run time.
    Class<DelegateValue>(state, "System.Delegate")
        .Native("__add", Combine)
        .Native("__sub", Remove)
        .Native("__call", Invoke)
        .Native("Combine", Combine)
        .Native("Remove", Remove)
        .Native("Invoke", Invoke)
        .Function("__eq",
                  [](const DelegateValue& a, const DelegateValue& b) {
                      // The plain types are compared, so delegates whose types are only spelled
                      // differently can still be equal.
                      return a.type->plainType == b.type->plainType && a.entries.SameEntries(b.entries);
                  })
        .Function("__tostring", [](const DelegateValue& self) { return DelegateName(*self.type); });
}

}  // namespace rivod::script
