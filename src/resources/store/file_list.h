#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rivod {

/// The lines "name|size|md5" or "name|size" of files.txt and files_verify.txt. Other lines are ignored, and of two
/// lines for one name the later counts.
class FileList {
public:
    FileList() = default;
    explicit FileList(std::string_view text);

    std::optional<std::int64_t> Size(const std::string& name) const;
    /// Null when none is listed.
    const std::string* MD5(const std::string& name) const;

private:
    std::unordered_map<std::string, std::int64_t> m_sizes;
    std::unordered_map<std::string, std::string> m_digests;
};

}  // namespace rivod
