#pragma once

#include <string_view>

#include "base/json.h"

namespace rivod {

/// JSON values and day stamps in the stored preferences.
class PlayerPrefsX {
public:
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    /// Null when the key is absent; throws Error when its text is no JSON. A text that holds JSON, as "GameSetting"
    /// does, comes back as a text.
    static base::Json Get(std::string_view key);
    static void Set(std::string_view key, const base::Json& value);

    /// Stores the local time.
    static void SaveNowTickByKey(std::string_view key);
    /// Whether a local midnight has passed since then; true for a key never stamped.
    static bool ChecIsNewDayByKey(std::string_view key);
};

}  // namespace rivod
