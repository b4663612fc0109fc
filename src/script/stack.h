#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "base/delegate.h"
#include "script/host_object.h"

struct lua_State;

namespace rivod::script {

class Machine;
class ScriptRef;
class Stack;
class Variant;

/// The values that live in scripts as small tables of numbers.
enum class Record { Vector2, Vector3, Vector4, Quaternion, Color, Color32, Rect, Count };

/// How scripts reach into one kind of std::vector. Positions have been checked; `value` is a stack index.
struct ListOps {
    std::size_t (*size)(const void* list);
    void (*push)(Stack& stack, const void* list, std::size_t position);
    void (*put)(Stack& stack, void* list, std::size_t position, int value, bool insert);
    void (*erase)(void* list, std::size_t first, std::size_t count);
    HostObject (*copy)(const void* list);
    // The delegate types over the entries.
    const std::type_info* predicate;
    const std::type_info* action;
    const std::type_info* comparison;
};

/// The same for one kind of map. `key` and `value` are stack indices.
struct DictionaryOps {
    std::size_t (*size)(const void* dictionary);
    /// Pushes the value when there is one.
    bool (*find)(Stack& stack, void* dictionary, int key);
    void (*put)(Stack& stack, void* dictionary, int key, int value);
    bool (*erase)(Stack& stack, void* dictionary, int key);
    void (*clear)(void* dictionary);
    /// Pushes a new list of the keys.
    void (*pushKeys)(Stack& stack, void* dictionary);
};

/// One kind of base::Delegate. Scripts don't see whether C++ passes a parameter by value or by reference, so delegates
/// that differ only in that are one callback type to them.
struct DelegateType {
    const std::type_info* type;
    const std::type_info* signature;
    /// The same two with every parameter by value.
    const std::type_info* plainType;
    const std::type_info* plainSignature;
    /// Makes an adapter for this signature, as yet without a function.
    base::DelegateTarget* (*newAdapter)();
};

/// The values of one call between host and script, numbered from 1. Every read checks, and throws base::Error for a
/// value of the wrong kind. Game code never needs this: Convert does the work.
class Stack {
public:
    Stack(Machine& machine, lua_State* lua) : m_machine(machine), m_lua(lua) {}

    Machine& GetMachine() const { return m_machine; }
    lua_State* Lua() const { return m_lua; }
    int Count() const;
    bool IsNil(int index) const;

    bool ReadBoolean(int index) const;
    double ReadNumber(int index) const;
    /// Cut toward zero and held to the range; not-a-number gives 0.
    std::int64_t ReadInteger(int index, std::int64_t min, std::int64_t max) const;
    std::uint64_t ReadUnsigned(int index) const;
    /// Empty for nil. Good until the call returns.
    std::string_view ReadString(int index) const;
    bool IsString(int index) const;
    int ReadEnum(int index, const std::type_info& type) const;
    void ReadRecord(int index, Record record, void* value) const;
    /// Null for nil and for a destroyed object.
    void* ReadObject(int index, const std::type_info& type) const;
    void* RequireObject(int index, const std::type_info& type) const;
    std::shared_ptr<void> ReadShared(int index, const std::type_info& type) const;
    engine::EntityId ReadEntity(int index, const std::type_info& type) const;
    HostObject ReadHostObject(int index) const;
    /// Whether the value is a host object of that class or a subclass.
    bool IsObject(int index, const std::type_info& type) const;
    /// Appends the entries of a table or of a host list.
    void ReadList(int index, const ListOps& ops, void* list);
    ScriptRef ReadFunction(int index) const;
    ScriptRef ReadTable(int index) const;
    Variant ReadVariant(int index) const;
    Type ReadType(int index) const;
    base::DelegateList ReadDelegate(int index, const DelegateType& type) const;
    /// The object of the running member function, already checked.
    void* Self() const { return m_self; }
    /// Whether the running function's reference parameters start from what the script gave.
    bool ReadsReferences() const { return m_readsReferences; }

    void PushNil();
    void PushBoolean(bool value);
    void PushNumber(double value);
    void PushString(std::string_view text);
    void PushEnum(const std::type_info& type, int value);
    void PushRecord(Record record, const void* value);
    void PushEntity(engine::EntityId id, const std::type_info& declared);
    void PushObject(HostObject object);
    /// Pushes an object that has no owner of its own as a member of the call's first argument, if that is an object.
    void PushPart(HostObject object);
    void PushRef(const ScriptRef& reference);
    void PushVariant(const Variant& value);
    void PushDelegate(const base::DelegateList& delegate, const DelegateType& type);

    /// Throws "{0} expected, got {1}" for the value.
    [[noreturn]] void ThrowExpected(int index, std::string_view expected) const;

protected:
    friend class Dispatcher;

    Machine& m_machine;
    lua_State* m_lua;
    void* m_self = nullptr;
    bool m_readsReferences = false;
    /// The host is the caller: it pushes arguments and reads results.
    bool m_callsScript = false;
};

}  // namespace rivod::script
