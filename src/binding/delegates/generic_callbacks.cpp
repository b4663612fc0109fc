/*
 * Makes common delegate signatures known under the names that scripts use. Each entry defines a
 * static whose initialiser enlists the type, so nothing here is called by name;
 * DelegateFactory::Register later copies the entries into the registry. The macro builds the
 * variable's name from the source line, which is why every entry needs a line of its own.
 */
#include "binding/binding.h"

namespace rivod::binding {

using namespace engine;

// The general-purpose callback types. Those over a class of the game or of an engine area stand beside its binding.

using base::Action;
using base::Delegate;
using script::Variant;
using Node = Handle<SceneObject>;

RIVOD_CALLBACK("System.Action", Action<>);
RIVOD_CALLBACK("System.Predicate_int", Delegate<bool(int)>);
RIVOD_CALLBACK("System.Action_int", Action<int>);
// The string is just a label: the parameter and result types come from the template argument
// alone, so the two must be kept in step by hand.
RIVOD_CALLBACK("System.Comparison_int", Delegate<int(int, int)>);
RIVOD_CALLBACK("System.Func_int_int", Delegate<int(int)>);
RIVOD_CALLBACK("System.Action_bool", Action<bool>);
RIVOD_CALLBACK("System.Action_string", Action<std::string>);
// The preprocessor splits at the comma inside the angle brackets. The macro therefore takes the
// type as variable arguments and joins Action<int, int> again.
RIVOD_CALLBACK("System.Action_int_int", Action<int, int>);
RIVOD_CALLBACK("System.Action_float_float", Action<float, float>);
RIVOD_CALLBACK("System.Action_ulong_bool", Action<std::uint64_t, bool>);
RIVOD_CALLBACK("System.Action_object", Action<Variant>);
RIVOD_CALLBACK("System.Action_object_int", Action<Variant, int>);
RIVOD_CALLBACK("System.Action_object_object", Action<Variant, Variant>);
RIVOD_CALLBACK("System.Action_object_object_HostEngine_SceneObject", Action<Variant, Variant, Node>);
RIVOD_CALLBACK("System.Action_HostEngine_Vector2", Action<Vector2>);
RIVOD_CALLBACK("System.Action_HostEngine_Vector3", Action<Vector3>);
RIVOD_CALLBACK("System.Action_HostEngine_Vector3_object_object", Action<Vector3, Variant, Variant>);
RIVOD_CALLBACK("System.Action_HostEngine_SceneObject", Action<Node>);
RIVOD_CALLBACK("System.Action_HostEngine_SceneObject_bool", Action<Node, bool>);
RIVOD_CALLBACK("System.Action_HostEngine_SceneObject_bool_int", Action<Node, bool, int>);
RIVOD_CALLBACK("System.Action_int_HostEngine_SceneObject_HostEngine_SceneObject", Action<int, Node, Node>);
RIVOD_CALLBACK("System.Action_ScriptBridge_ScriptTableRef_string", Action<ScriptTableRef, std::string>);
RIVOD_CALLBACK("System.Action_ScriptBridge_ScriptTableRef_HostEngine_SceneObject_int",
               Action<ScriptTableRef, Node, int>);

}  // namespace rivod::binding
