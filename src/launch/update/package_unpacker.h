#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/delegate.h"
#include "engine/core/routine.h"

namespace rivod {

/// The package's zipinfo.txt.
struct ZipInfo {
    /// 0: the package has no archives. 1: it is a mini client.
    int fileCount = 0;
    std::vector<std::string> archives;
};

/// Nothing when the file is missing or empty.
std::optional<ZipInfo> ReadZipInfoFile();

/// Unpacks the package's archives into the store, a few entries in each frame.
class PackageUnpacker {
public:
    enum class Result { Unpacked, ArchiveMissing, Failed };

    /// `onProgress` takes the share of the entries done, after each full batch.
    PackageUnpacker(ZipInfo info, base::Action<float> onProgress)
        : m_info(std::move(info)), m_onProgress(std::move(onProgress)) {}

    /// Whether an earlier unpacking on Android did not finish.
    static bool HasLeftArchives();

    /// The unpacker must outlive the routine. A damaged archive or a full disk is logged.
    engine::Routine UnZipABFilesToDPath();
    Result GetResult() const { return m_result; }

private:
    ZipInfo m_info;
    base::Action<float> m_onProgress;
    Result m_result = Result::Failed;
};

}  // namespace rivod
