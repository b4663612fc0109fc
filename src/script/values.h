#pragma once

// What game code includes to hold and call script values: ScriptFunctionRef, ScriptTableRef, Variant and Type.
//
// Lists and dictionaries need no special types. A std::vector or map that is bound as a field, or returned by
// reference or shared_ptr, is changed in place by scripts; so never keep an iterator into one across a callback.

#include "script/convert.h"
#include "script/script_ref.h"
#include "script/variant.h"

namespace rivod {

using script::ScriptFunctionRef;
using script::ScriptTableRef;

}  // namespace rivod
