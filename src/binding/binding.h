#pragma once

// What a binding table includes. Tables lie in binding/tables/<floor>/, and no list names them.

#include "binding/delegates/delegate_factory.h"
#include "binding/lua_binder.h"
#include "engine/core/scene_object.h"
#include "script/class.h"
#include "script/script_state.h"

namespace rivod::binding {

using script::Class;
using script::Enum;
using script::Library;
using script::Overload;

}  // namespace rivod::binding

/// Defines a binding class, whose Register the binder runs on every new machine. The body follows:
///
///     RIVOD_BINDING(BlinkWrap) {
///         Class<Blink, engine::Component>(state, "Blink").Function<&Blink::Play>("Play");
///     }
#define RIVOD_BINDING(Name)                                                                        \
    struct Name {                                                                                  \
        static void Register(::rivod::script::ScriptState& state);                                 \
        static inline const bool kEnlisted = ::rivod::binding::LuaBinder::Enlist(#Name, Register); \
    };                                                                                             \
    void Name::Register(::rivod::script::ScriptState& state)
