#pragma once

#include "script/class_record.h"

namespace rivod::script {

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
    static int Call(Stack& stack, const FunctionRecord& function);
    /// Chooses the form and adds the defaults.
    [[gnu::noinline]] static int CallWith(Stack& stack, const FunctionRecord& function, int count);
    static int Invoke(Stack& stack, const Form& form, const ClassRecord& owner);
    static int InvokeOnRecord(Stack& stack, const Form& form, Record record);
    static int Access(Stack& stack, const Form& form, const VariableRecord& variable);
};

[[noreturn]] void ThrowWrongCount(int count);

}  // namespace rivod::script
