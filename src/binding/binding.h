#pragma once

// What a binding table includes. Tables lie in binding/tables/<floor>/, and no list names them.

#include "base/error.h"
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

/// The longest name, tag, layer or scene name that the host keeps from a script. No name of the game comes near it;
/// a longer one is refused where the script hands it over, before anything keeps it.
inline constexpr std::size_t kLongestName = 4096;

/// `text`, as a name that the host is about to keep; `what` names it in the error for one that is too long.
inline std::string_view KeptName(std::string_view text, const char* what = "name") {
    if (text.size() > kLongestName) {
        throw base::Error("a {0} of {1} bytes is longer than the {2} bytes that the client keeps", what, text.size(),
                          kLongestName);
    }
    return text;
}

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
