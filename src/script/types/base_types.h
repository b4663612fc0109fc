#pragma once

namespace rivod::script {

class ScriptState;

// What every machine has before the binder runs, in the order in which it must be bound.

/// The root classes, types, enumeration values, `print` and `Debug`.
void BindRootClasses(ScriptState& state);
void BindDelegates(ScriptState& state);
void BindCollections(ScriptState& state);
/// The tables of the vectors, quaternion, colours and rectangle, with their constructors and arithmetic.
void BindRecords(ScriptState& state);

}  // namespace rivod::script
