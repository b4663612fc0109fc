/*
 * Binds the classes at the root of the script types, the log helpers and the metatables of the
 * records. ScriptState's constructor calls BindRootClasses before a module has run, and
 * BindRecords after the core module and the lock-down. The native functions read their arguments
 * by index from 1, push their result and return how many values they pushed.
 */
#include "script/types/base_types.h"

#include "base/log.h"
#include "engine/core/component.h"
#include "script/class.h"
#include "script/machine/dispatcher.h"
#include "script/machine/machine.h"
#include "script/machine/records.h"

namespace rivod::script {
namespace {

constexpr std::string_view kValuesModule =
#include "lua/values.h"
    ;

// Throws also for a box that holds no enumeration value, so callers may read enumValue unchecked.
const Box& RequireEnum(Stack& stack) {
    const Box* box = stack.GetMachine().ToBox(stack.Lua(), 1);
    if (!box || !box->enumValue) stack.ThrowExpected(1, "enumeration value");
    return *box;
}

int EnumToInt(Stack& stack) {
    stack.PushNumber(*RequireEnum(stack).enumValue);
    return 1;
}

int EnumToString(Stack& stack) {
    const Box& box = RequireEnum(stack);
    const auto& names = stack.GetMachine().classes.ShownAs(box).valueNames;
    const auto found = names.find(*box.enumValue);
    // A value without a name is shown as its number: where names exist for 1 and 2 alone, a
    // combined 3 gives "3".
    stack.PushString(found == names.end() ? std::to_string(*box.enumValue) : found->second);
    return 1;
}

// A live object that is neither entity nor asset shows its class name. Entities, assets and
// destroyed objects show the text that Variant makes of them, and a value that is no box gives
// nil.
int ObjectToString(Stack& stack) {
    const Box* box = stack.GetMachine().ToBox(stack.Lua(), 1);
    if (!box) {
        stack.PushNil();
    } else if (box->object.IsAlive() && !box->object.As<engine::Entity>() && !box->type->isAsset) {
        stack.PushString(stack.GetMachine().classes.NameOf(*box->type->info));
    } else {
        stack.PushString(Variant(box->object).ToString());
    }
    return 1;
}

int GetType(Stack& stack) {
    const Box* box = stack.GetMachine().ToBox(stack.Lua(), 1);
    if (!box) stack.ThrowExpected(1, "object");
    const auto* component = box->object.As<engine::Component>();
    const std::string name =
        component ? std::string(component->Type().Name()) : stack.GetMachine().classes.NameOf(*box->type->info);
    const Type known = Type::Find(name);
    // A type that Find knows is preferred; otherwise one is made from the name and the box's type
    // information.
    Convert<Type>::Push(stack, known ? known : Type(name, box->type->info, component ? &component->Type() : nullptr));
    return 1;
}

/// A destroyed object equals none.
int SameEngineObject(Stack& stack) {
    if (stack.Count() != 2) ThrowWrongCount(stack.Count());
    const EngineObject a = Convert<EngineObject>::Read(stack, 1), b = Convert<EngineObject>::Read(stack, 2);
    // Lua does not ask __eq about values of different types, so the nil case serves calls such as
    // object:Equals(nil).
    stack.PushBoolean(stack.IsNil(1) || stack.IsNil(2) ? !a && !b : a.entity == b.entity && a.asset == b.asset);
    return 1;
}

/// Writes its texts, apart by tabs, as one line. Only what the log keeps of them is copied.
template <base::LogLevel kLevel>
int WriteLine(Stack& stack) {
    // A few bytes past what the log keeps, so that its cut still finds where the last character ends.
    constexpr std::size_t kGathered = base::kLongestLogLine + 4;
    std::string line;
    std::size_t omitted = 0;
    const auto add = [&](std::string_view text) {
        // The line never grows past kGathered, so the subtraction cannot wrap. With 10 bytes of
        // room, a text of 25 adds 10 and counts 15 as omitted; later texts are counted whole.
        const std::size_t taken = std::min(text.size(), kGathered - line.size());
        line.append(text.substr(0, taken));
        omitted += text.size() - taken;
    };
    for (int i = 1; i <= stack.Count(); ++i) {
        if (i > 1) add("\t");
        // A nil reads as an empty text and keeps its tab: "a", nil, "b" gives a, two tabs, b.
        add(stack.ReadString(i));
    }
    base::WriteLog(kLevel, line, omitted);
    return 0;
}

int TypeOf(Stack& stack) {
    Convert<Type>::Push(stack, stack.ReadType(1));
    return 1;
}

}  // namespace

void BindRootClasses(ScriptState& state) {
    Class<AnyObject>(state, "System.Object")
        .Native("__tostring", ObjectToString)
        .Native("ToString", ObjectToString)
        .Native("GetType", GetType);
    Class<EngineObject>(state, "HostEngine.Object").Native("__eq", SameEngineObject).Native("Equals", SameEngineObject);
    Class<AnyEnum>(state, "System.Enum")
        .Native("ToInt", EnumToInt)
        .Native("ToString", EnumToString)
        .Native("__tostring", EnumToString);
    // Name is what follows the last dot: in "HostEngine.Object" the dot is at 10, so the text from
    // 11 on is "Object". Without a dot rfind gives npos, and npos + 1 wraps to 0, which keeps the
    // whole name.
    Class<Type>(state, "System.Type")
        .Property<&Type::Name>("FullName")
        .Property("Name", [](const Type& type) { return type.Name().substr(type.Name().rfind('.') + 1); })
        .Function<&Type::Name>("__tostring")
        .Function<&Type::Name>("ToString")
        .Function<(&Type::operator==)>("__eq");
    Class<OutMarker>(state, "ScriptBridge.Out");

    Machine& machine = state.GetMachine();
    machine.SetHelper("Log", WriteLine<base::LogLevel::Info>);
    machine.SetHelper("LogWarning", WriteLine<base::LogLevel::Warning>);
    machine.SetHelper("LogError", WriteLine<base::LogLevel::Error>);
    machine.SetHelper("TypeOf", TypeOf);
}

void BindRecords(ScriptState& state) {
    Machine& machine = state.GetMachine();
    const Machine::Scope scope(machine);
    lua_State* lua = scope.Lua();
    lua_newtable(lua);
    // Count marks the end, so a new kind must stand before it to be bound.
    for (int i = 0; i < static_cast<int>(Record::Count); ++i) {
        const RecordLayout& layout = LayoutOf(static_cast<Record>(i));
        ClassRecord& record = machine.classes.Open(base::Format("HostEngine.{0}", layout.name), layout.type, nullptr);
        record.record = static_cast<Record>(i);
        const int metatable = machine.classes.Metatable(record);
        lua_rawgeti(lua, LUA_REGISTRYINDEX, metatable);
        // The registry keeps the metatable alive, so its address stays good as its identity.
        machine.records[i] = {metatable, lua_topointer(lua, -1)};
        RawSetField(lua, -2, layout.name);
    }
    machine.SetHelper(lua, "metatables");
    machine.RunModule(kValuesModule, "values");
}

}  // namespace rivod::script
