/*
 * Makes a uniquely named folder for a test and deletes it when the object goes out of scope.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/error.h"

namespace rivod::test {

/// An empty folder that is removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "rivod-XXXXXX";
        // mkdtemp writes the folder's name over the X's in place, so it needs a writable buffer
        // and `pattern` is the real path only afterwards.
        if (!mkdtemp(pattern.data())) throw base::Error("can't make {0}", pattern);
        m_path = pattern;
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // Taking the error code keeps remove_all from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace rivod::test
