#pragma once

#include "script/class_record.h"

namespace rivod::script {

struct Box;

/// What every wrapper does around its form: counts arguments, chooses the overload and checks the object.
class Dispatcher {
public:
    // Each pushes a Lua function that serves the member.
    static void PushFunction(lua_State* lua, const FunctionRecord& function);
    static void PushGetter(lua_State* lua, const VariableRecord& variable);
    static void PushSetter(lua_State* lua, const VariableRecord& variable);

    /// The object, or nil, is at index 1, and a setter's value at 2.
    static int Get(Stack& stack, const VariableRecord& variable);
    static int Set(Stack& stack, const VariableRecord& variable);

private:
    /// The closure of every bound function; its upvalue is the function's record.
    static int ServeCall(lua_State* lua);
    static int Call(Stack& stack, const FunctionRecord& function, Machine& machine, lua_State* lua);
    /// Chooses the form and adds the defaults.
    [[gnu::noinline]] static int CallWith(Stack& stack, const FunctionRecord& function, int count);
    // The machine and the thread are the stack's, passed apart so that they stay at hand across calls of the library.
    static int Invoke(Stack& stack, const Form& form, const ClassRecord& owner, SeenSelf& seen, Machine& machine,
                      lua_State* lua);
    static int InvokeOnRecord(Stack& stack, const Form& form, Record record);
    static int Access(Stack& stack, const Form& form, const VariableRecord& variable);
    /// The object of a member function at index 1, checked; the slow road learns where the next one lies.
    static void* SelfAt(Machine& machine, lua_State* lua, const Stack& stack, const ClassRecord& owner, SeenSelf& seen);
    /// `box` is the machine's box at index 1, or null.
    [[gnu::noinline]] static void* LearnSelf(const Stack& stack, const Box* box, const std::type_info& type,
                                             SeenSelf& seen);
};

[[noreturn]] void ThrowWrongCount(int count);

}  // namespace rivod::script
