#pragma once

#include <string>
#include <string_view>

namespace rivod::engine {

/// Small values that outlive the process. Every change is on disk when its call returns, and a kill leaves the old
/// values or the new. A key holds one kind of value: reading it as another gives the fallback.
class Preferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    /// A value that is not a finite number is refused with a logged error, and the stored one stays.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace rivod::engine
