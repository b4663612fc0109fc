#pragma once

#include <filesystem>
#include <iterator>

namespace rivod::test {

/// The descriptors that the process has open now.
inline int OpenDescriptors() {
    namespace fs = std::filesystem;
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

}  // namespace rivod::test
