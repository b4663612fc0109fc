#pragma once

#include <string_view>

namespace rivod::script {
class ScriptState;
}

namespace rivod::binding {

/// Makes the host visible to scripts.
class LuaBinder {
public:
    /// Registers every binding class and every delegate constructor, and logs how long that took.
    static void Bind(script::ScriptState& state);

    /// For RIVOD_BINDING.
    static bool Enlist(std::string_view name, void (*registration)(script::ScriptState&));
};

}  // namespace rivod::binding
