#pragma once

#include <string>
#include <utility>

namespace rivod::script {

/// A script as the file reader gives it: its text, and where it lies, the name that its errors and tracebacks carry,
/// such as "lua_base/Game_C.lua". Without a place it is named as it was asked for.
struct ScriptText {
    // Implicit, so that a reader may give the text alone.
    ScriptText(std::string text, std::string place = {}) : text(std::move(text)), place(std::move(place)) {}

    std::string text;
    std::string place;
};

}  // namespace rivod::script
