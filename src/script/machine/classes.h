#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/class.h"
#include "script/class_record.h"

namespace rivod::script {

// The classes above those that have no bound base; see also AnyList and AnyDictionary.
struct AnyObject {};
struct AnyEnum {};

/// What a script passes for an out parameter to choose between overloads: `Quaternion.out`.
struct OutMarker {
    const std::type_info* type;
};

/// What a machine knows of one run-time class, bound or not.
class HostType {
public:
    /// The part of class `wanted` of a whole object of this class, or null.
    void* Cast(void* whole, const std::type_info& wanted) {
        // Calls on one object mostly want one class: that part is kept at hand.
        if (m_last.type == &wanted) return m_last.found ? static_cast<char*>(whole) + m_last.offset : nullptr;
        for (const Part& part : m_parts) {
            if (part.type == &wanted) {
                m_last = part;
                return part.found ? static_cast<char*>(whole) + part.offset : nullptr;
            }
        }
        return LearnCast(whole, wanted);
    }

    const std::type_info* info = nullptr;
    bool isAsset = false;
    /// Whether an entity of this class keeps its id for life: a transform hands its id on when it is replaced.
    bool keepsIdentity = false;
    /// Where the entity part lies in a whole object of this class, once a settled box has learnt it.
    std::ptrdiff_t entityOffset = 0;
    /// A registry reference to the weak table that gives each object one Lua value.
    int values = 0;

private:
    friend class Classes;

    struct Part {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool found;
    };

    void* LearnCast(void* whole, const std::type_info& wanted);

    std::vector<Part> m_parts;
    Part m_last{};
    ClassRecord* m_shownAs = nullptr;
};

/// The userdata of a host object or an enumeration value.
struct Box {
    /// Tells it from the userdata of other libraries.
    const Machine* machine;
    HostType* type;
    /// Only its `type` is set for an enumeration value, and nothing once the box has been collected.
    HostObject object;
    std::optional<int> enumValue;
    /// Set once the entity has been seen to be of `type`, which is for life when the type keeps its identity: then the
    /// object lies at the type's entity offset, and needs no look at its run-time class.
    mutable bool settled = false;
};

/// The names and types of the bound classes, for Type::Find.
struct BoundTypes {
    std::map<std::string, const std::type_info*, std::less<>> byName;
};

/// A machine's classes: their tables, their inheritance, and how members are found through it.
class Classes {
public:
    explicit Classes(Machine& machine) : m_machine(machine) {}

    /// Makes the table and its modules where they are missing.
    ClassRecord& Open(std::string_view name, const std::type_info* type, const std::type_info* base);
    std::vector<const ClassRecord*> All() const;
    /// Null for a class without a binding of its own.
    ClassRecord* Bound(const std::type_info& type) const;
    /// Null for a value that is no class table.
    ClassRecord* OfTable(lua_State* lua, int index) const;

    HostType& TypeOf(const std::type_info& type);
    /// The nearest bound class of the value, which gives it its members.
    ClassRecord& ShownAs(const Box& box);
    std::string NameOf(const std::type_info& type) const;
    /// A registry reference to the metatable of the class's objects.
    int Metatable(ClassRecord& record);

private:
    ClassRecord* NearestBound(const std::type_info& type) const;
    /// `type` itself is not looked at.
    ClassRecord* NearestBoundBase(const std::type_info& type) const;
    ClassRecord& RootOver(const std::type_info& type) const;
    const ClassRecord* Parent(const ClassRecord& record) const;
    /// Gives the variable of that name, or else pushes the nearest class table's entry, which may be nil.
    const VariableRecord* Find(lua_State* lua, const ClassRecord& record, int key) const;
    void PushTable(lua_State* lua, std::string_view name);

    // The metamethods. Their first upvalue is the class.
    static int IndexClass(lua_State* lua);
    static int AssignClass(lua_State* lua);
    static int IndexObject(lua_State* lua);
    static int AssignObject(lua_State* lua);
    static int CollectObject(lua_State* lua);

    Machine& m_machine;
    std::map<std::string, ClassRecord, std::less<>> m_records;
    std::unordered_map<const std::type_info*, ClassRecord*> m_byType;
    std::unordered_map<const void*, ClassRecord*> m_byTable;
    std::unordered_map<const std::type_info*, HostType> m_types;
};

}  // namespace rivod::script
