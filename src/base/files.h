#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rivod::base {

/// The file's bytes, or nothing when it is no regular file or can't be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Makes the folders on the way and replaces the file in one step: a kill leaves the old content or the new.
/// Throws Error.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

/// Whether `path` names something strictly below `root`. Judged by the spelling alone ("." and ".." are resolved,
/// links are not followed), so neither needs to exist.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path);

/// `root / name` for a name that came from outside. Throws Error when that would not lie strictly below `root`.
std::filesystem::path PathInside(const std::filesystem::path& root, std::string_view name);

/// Where code from outside (downloaded scripts, and the host functions that act for them) may reach files: anything
/// below one folder, except that the folders and files kept for the host there may be read but never written,
/// created, removed or renamed. Judged by spelling, as IsInside is. A rule without a folder allows nothing.
class FileRule {
public:
    enum class Use { Read, Write };

    FileRule() = default;
    /// Relative folders are taken from the working folder, once, here.
    explicit FileRule(const std::filesystem::path& root, const std::vector<std::filesystem::path>& kept = {});

    /// The absolute, normal path of `name` (relative names start at the folder), or nothing when it may not be put to
    /// that use.
    std::optional<std::filesystem::path> Resolve(const std::filesystem::path& name, Use use) const;
    /// The same, or a thrown Error that says why.
    std::filesystem::path Require(const std::filesystem::path& name, Use use) const;
    /// What the error says.
    std::string Refusal(const std::filesystem::path& name, Use use) const;

    const std::filesystem::path& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::vector<std::filesystem::path> m_kept;
};

}  // namespace rivod::base
