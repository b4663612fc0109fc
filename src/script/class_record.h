#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "script/form.h"

namespace rivod::script {

class HostType;
class ScriptState;
struct ClassRecord;

/// Where a member's calls found their object last: the run-time class, when the object was an entity settled in it,
/// and the offset of the member's part from the entity. Calls of one member mostly meet one class, and then need no
/// cast. Set by the dispatcher only.
struct SeenSelf {
    const HostType* type = nullptr;
    std::ptrdiff_t offset = 0;
};

struct BoundForm {
    Form form;
    /// For the last parameters.
    std::vector<Variant> defaults;
    bool readsReferences = false;
};

struct FunctionRecord {
    const ClassRecord* owner = nullptr;
    std::string name;
    /// In the order tried.
    std::vector<BoundForm> forms;
    int (*native)(Stack&) = nullptr;
    /// It has one form without defaults, so a wrong count has an error of its own.
    bool isPlain = false;
    /// A copy of the one form of a plain function and its parameter count, so that a call finds them in one step.
    Form plain;
    int plainCount = -1;
    bool plainReadsReferences = false;
    mutable SeenSelf seen;
};

struct VariableRecord {
    const ClassRecord* owner = nullptr;
    std::string name;
    Form getter;
    Form setter;
    std::optional<Variant> constant;
    bool isStatic = true;
    mutable SeenSelf seen;
};

/// What a machine keeps for one class, enumeration or static library. Its entries never move.
struct ClassRecord {
    Machine* machine = nullptr;
    /// With its modules, as in "HostFramework.Util".
    std::string name;
    /// Null for a library.
    const std::type_info* type = nullptr;
    const std::type_info* base = nullptr;
    std::map<std::string, FunctionRecord, std::less<>> functions;
    std::map<std::string, VariableRecord, std::less<>> variables;
    std::map<int, std::string> valueNames;
    /// Set when its values are tables of numbers.
    std::optional<Record> record;
    bool isEnum = false;
    bool passedWhenDestroyed = false;

    // Registry references: the class table, and the metatable of its objects once one has been pushed.
    int table = 0;
    int metatable = 0;
};

/// Everything bound so far, by name.
std::vector<const ClassRecord*> BoundClasses(const ScriptState& state);

}  // namespace rivod::script
