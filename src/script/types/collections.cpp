/*
 * Lets scripts work on host lists and dictionaries in place, through the operation tables that
 * each boxed object carries for its container type. A call resolves the stack value to a table and
 * a live address, checks the position if it is a list, charges for growth where an entry may be
 * added, and only then calls the operation. PushEntry and AssignEntry serve plain indexing, while
 * the bound classes serve the named methods; both take the same route. Addresses are looked up
 * afresh in each call, because the owner may be destroyed between two of them.
 */
#include "script/types/collections.h"

#include "script/class.h"
#include "script/delegates.h"
#include "script/machine/machine.h"
#include "script/types/base_types.h"

namespace rivod::script {
namespace {

constexpr std::string_view kCollectionsModule =
#include "lua/collections.h"
    ;

/// What a script is charged for each entry that it puts in a host list or dictionary, past the first few thousand of
/// each: an entry, its share of a list's spare room or a dictionary's node, and the allocator's own.
constexpr std::size_t kUnchargedEntries = 4096;
constexpr std::size_t kListEntryBytes = 16;
constexpr std::size_t kDictionaryEntryBytes = 128;

/// Charges a script's call for a collection about to hold `entries`, in steps that double, before it grows. Throws
/// Error "not enough memory", with the collection and its charge as they were, when they don't fit. Only the growth
/// is taken, before the charge held changes, and nothing of the charges is held across the door.
void ChargeGrowth(Stack& stack, const void* collection, std::size_t entries, std::size_t entryBytes) {
    // The limit is on the total, so the first charge also covers the entries that were free until
    // then. A list about to hold 4097 entries needs 65552 bytes and is charged 131104, which lasts
    // up to 8194 entries; the next one brings the charge to 262240.
    if (entries <= kUnchargedEntries || !engine::HostMemory::Charges()) return;
    auto& charges = stack.GetMachine().collectionCharges;
    const auto held = charges.find(collection);
    const std::int64_t had = held == charges.end() ? 0 : held->second.Bytes();
    const std::size_t bytes = entries * entryBytes;
    if (std::cmp_less_equal(bytes, had)) return;
    // This can't wrap below zero, since the return above leaves only sizes greater than what is
    // already held. Taking comes before the map is touched, so a throw leaves no empty charge
    // behind.
    engine::HostMemory::Charge growth = engine::HostMemory::Take(2 * bytes - static_cast<std::size_t>(had));
    charges[collection].Absorb(std::move(growth));
}

// Gives null for anything but a boxed host object. The result points into the box and is no copy,
// so it is good only while the box is.
const HostObject* ObjectAt(Stack& stack, int index) {
    const Box* box = stack.GetMachine().ToBox(stack.Lua(), index);
    return box ? &box->object : nullptr;
}

// Turns the death of an owner into a script error before the address reaches an operation, which
// has no means of telling.
void* LiveAddress(const HostObject& object) {
    if (!object.IsAlive()) base::ThrowNullReference();
    return object.address;
}

// The dictionary counterpart of HostList, for the value at index 1. It holds a bare address, so
// build it anew in each call.
struct HostDictionary {
    explicit HostDictionary(Stack& stack) {
        const HostObject* object = ObjectAt(stack, 1);
        if (!object || !object->dictionary) stack.ThrowExpected(1, "dictionary");
        ops = object->dictionary;
        address = LiveAddress(*object);
    }

    const DictionaryOps* ops;
    void* address;
};

// Reads an int but widens it, so that sums such as `first + count - 1` can't overflow before they
// are checked.
std::int64_t Position(Stack& stack, int index) {
    return Convert<int>::Read(stack, index);
}

// Serves as the getter of Count and Length and behind `__len`. A destroyed owner is reported
// first, even for an object that is neither kind of collection.
std::int64_t SizeOf(const HostObject& collection) {
    const void* address = LiveAddress(collection);
    if (!collection.list && !collection.dictionary) throw base::Error("list or dictionary expected");
    return static_cast<std::int64_t>(collection.list ? collection.list->size(address)
                                                     : collection.dictionary->size(address));
}

int Length(Stack& stack) {
    stack.PushNumber(static_cast<double>(SizeOf(stack.ReadHostObject(1))));
    return 1;
}

/// (list, kind, function or delegate) gives the delegate of that kind over the list's entries.
int ToListCallback(Stack& stack) {
    // The view is a temporary, but the reference outlives it: it leads to the operation table, not
    // into the view.
    const ListOps& ops = HostList(stack, 1).Ops();
    const std::string_view kind = stack.ReadString(2);
    // Any kind other than "predicate" and "action" selects the comparison, so a misspelt kind
    // isn't reported here.
    const std::type_info* wanted = kind == "predicate" ? ops.predicate : kind == "action" ? ops.action : ops.comparison;
    const DelegateType& type = *engine::Service<CallbackTypes>().Require(*wanted).type;
    const base::DelegateList callback = stack.ReadDelegate(3, type);
    if (!callback) stack.ThrowExpected(3, "function");
    stack.PushDelegate(callback, type);
    return 1;
}

void BindList(ScriptState& state) {
    Class<AnyList>(state, "System.Array")
        .Property<SizeOf>("Count")
        .Property<SizeOf>("Length")
        .Native("__len", Length)
        .Native("Add",
                [](Stack& stack) {
                    const HostList list(stack, 1);
                    // The position equal to the size is valid for Insert, which makes this an
                    // append.
                    list.Insert(list.Size(), 2);
                    return 0;
                })
        .Native("Insert",
                [](Stack& stack) {
                    HostList(stack, 1).Insert(Position(stack, 2), 3);
                    return 0;
                })
        .Native("RemoveRange",
                [](Stack& stack) {
                    HostList(stack, 1).Erase(Position(stack, 2), Position(stack, 3));
                    return 0;
                })
        .Native("ToArray", [](Stack& stack) {
            const HostList list(stack, 1);
            const auto entries = static_cast<std::size_t>(list.Size());
            const bool charged = entries > kUnchargedEntries && engine::HostMemory::Charges();
            // The room is asked for before the copy is made, but the charge is kept under the
            // copy's address and so can only be stored afterwards. It is exact, not doubled: 5000
            // entries cost 80000 bytes.
            if (charged) engine::HostMemory::Require(entries * kListEntryBytes);
            const HostObject copy = list.Copy();
            if (charged) {
                stack.GetMachine().collectionCharges[copy.address] =
                    engine::HostMemory::Take(entries * kListEntryBytes);
            }
            stack.PushObject(copy);
            return 1;
        });
}

void BindDictionary(ScriptState& state) {
    Class<AnyDictionary>(state, "System.Collections.Generic.Dictionary")
        .Property<SizeOf>("Count")
        .Native("__len", Length)
        .Native("TryGetValue",
                [](Stack& stack) {
                    const HostDictionary dictionary(stack);
                    const bool found = dictionary.ops->find(stack, dictionary.address, 2);
                    // A missing key gets a nil in the value's place, so that both paths leave one
                    // value below the boolean. The insert then swaps them, and the script receives
                    // the flag first and the value second.
                    if (!found) stack.PushNil();
                    stack.PushBoolean(found);
                    lua_insert(stack.Lua(), -2);
                    return 2;
                })
        .Native("Set",
                [](Stack& stack) {
                    const HostDictionary dictionary(stack);
                    // Counts one more entry even when the key exists already, so overwriting in a
                    // dictionary of 4096 entries is charged as if it held 4097. Charging first
                    // leaves the dictionary unchanged when memory runs out.
                    ChargeGrowth(stack, dictionary.address, dictionary.ops->size(dictionary.address) + 1,
                                 kDictionaryEntryBytes);
                    dictionary.ops->put(stack, dictionary.address, 2, 3);
                    return 0;
                })
        .Native("Remove",
                [](Stack& stack) {
                    const HostDictionary dictionary(stack);
                    stack.PushBoolean(dictionary.ops->erase(stack, dictionary.address, 2));
                    return 1;
                })
        .Native("Clear",
                [](Stack& stack) {
                    const HostDictionary dictionary(stack);
                    dictionary.ops->clear(dictionary.address);
                    return 0;
                })
        .Native("GetKeys", [](Stack& stack) {
            const HostDictionary dictionary(stack);
            dictionary.ops->pushKeys(stack, dictionary.address);
            return 1;
        });
}

}  // namespace

HostList::HostList(Stack& stack, int index) : m_stack(stack) {
    const HostObject* object = ObjectAt(stack, index);
    if (!object || !object->list) stack.ThrowExpected(index, "list");
    m_ops = object->list;
    m_list = LiveAddress(*object);
}

// `end` is exclusive: pass Size() to reach an existing entry and Size() + 1 to allow the place
// after the last. The negative test must precede the cast to an unsigned type.
std::size_t HostList::Checked(std::int64_t position, std::int64_t end) const {
    if (position < 0 || position >= end) {
        throw base::Error("index {0} is out of range: there are {1} entries", position, Size());
    }
    return static_cast<std::size_t>(position);
}

void HostList::Push(std::int64_t position) const {
    m_ops->push(m_stack, m_list, Checked(position, Size()));
}

void HostList::Set(std::int64_t position, int value) const {
    m_ops->put(m_stack, m_list, Checked(position, Size()), value, false);
}

void HostList::Insert(std::int64_t position, int value) const {
    // The position is checked before the charge, so a bad index costs nothing, and the charge
    // precedes the insertion, so a refusal leaves the list as it was.
    const std::size_t at = Checked(position, Size() + 1);
    ChargeGrowth(m_stack, m_list, static_cast<std::size_t>(Size()) + 1, kListEntryBytes);
    m_ops->put(m_stack, m_list, at, value, true);
}

void HostList::Erase(std::int64_t first, std::int64_t count) const {
    // The start may equal the size, which lets an empty range at the end pass. Otherwise the last
    // entry is checked too: with 5 entries, first 3 and count 2 reach entry 4 and pass, while
    // count 3 reaches 5 and throws.
    const std::size_t from = Checked(first, Size() + 1);
    if (count < 0) throw base::Error("the count {0} is negative", count);
    if (count > 0) Checked(first + count - 1, Size());
    m_ops->erase(m_list, from, static_cast<std::size_t>(count));
}

bool PushEntry(Stack& stack) {
    const HostObject* object = ObjectAt(stack, 1);
    // Dictionaries come first and are tried with any key, names included. For a list, a string key
    // gives false before Position would try to read it as a number.
    if (object && object->dictionary) return object->dictionary->find(stack, LiveAddress(*object), 2);
    if (!object || !object->list || stack.IsString(2)) return false;
    HostList(stack, 1).Push(Position(stack, 2));
    return true;
}

bool AssignEntry(Stack& stack) {
    const HostObject* object = ObjectAt(stack, 1);
    if (object && object->dictionary) {
        void* dictionary = LiveAddress(*object);
        ChargeGrowth(stack, dictionary, object->dictionary->size(dictionary) + 1, kDictionaryEntryBytes);
        object->dictionary->put(stack, dictionary, 2, 3);
        return true;
    }
    if (!object || !object->list || stack.IsString(2)) return false;
    // Set replaces an existing entry and never lengthens the list, so unlike the dictionary branch
    // this needs no charge.
    HostList(stack, 1).Set(Position(stack, 2), 3);
    return true;
}

void BindCollections(ScriptState& state) {
    BindList(state);
    BindDictionary(state);
    // The helper is set before the module runs, so the module's code can find it from its first
    // line.
    state.GetMachine().SetHelper("ToListCallback", ToListCallback);
    state.GetMachine().RunModule(kCollectionsModule, "collections");
}

}  // namespace rivod::script
