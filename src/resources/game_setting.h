#pragma once

#include <string>

#include "base/json.h"

namespace rivod {

/// The preference "GameSetting", which the scripts' settings screen writes: the text of a JSON object.
class GameSetting {
public:
    static bool Exists();
    /// Both throw Error when it is absent or is no such text.
    static std::string Text();
    static base::Json Read() { return base::Json::Parse(Text()).AsObject(); }
};

}  // namespace rivod
