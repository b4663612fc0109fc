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
    /// No file is larger, and a sum of such sizes can't overflow.
    static constexpr std::int64_t kLargestSize = std::int64_t{1} << 36;

    FileList() = default;
    explicit FileList(std::string_view text);

    std::optional<std::int64_t> Size(const std::string& name) const;
    /// Null when none is listed.
    const std::string* MD5(const std::string& name) const;
    /// The first line that gives a size no file has (not a whole number from 0 to kLargestSize), which makes the list
    /// corrupt; empty when there is none. Such a line lists no size.
    const std::string& ImpossibleLine() const { return m_impossible; }

private:
    std::unordered_map<std::string, std::int64_t> m_sizes;
    std::unordered_map<std::string, std::string> m_digests;
    std::string m_impossible;
};

}  // namespace rivod
