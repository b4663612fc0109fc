#pragma once

#include <optional>
#include <string>

namespace rivod::engine {

/// Secrets kept in the system's keyring, apart for each data folder. Where there is no keyring, nothing is remembered.
class Credentials {
public:
    /// False when it could not be stored.
    static bool Store(const std::string& key, const std::string& secret);
    static std::optional<std::string> Find(const std::string& key);
    static void Erase(const std::string& key);
};

}  // namespace rivod::engine
