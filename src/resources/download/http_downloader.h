#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace rivod::BrenkGame::Network {

/// Fetches one file at a time from interchangeable base URLs, past every cache. Each URL gets five tries with growing
/// waits, then goes to the back of the queue; one that works stays in front for the next file. A try that has not
/// ended within the settings' launch file time-out fails, so that the tries of every URL end in a bounded time.
class HttpDownloader {
public:
    /// What it fetches are the launch files, the file lists, the version bundle and the texts that scripts ask for,
    /// which all fit into this; a body that passes it fails the try.
    static constexpr std::int64_t kLargestFile = std::int64_t{8} << 20;

    explicit HttpDownloader(const std::vector<std::string>& urls) : m_urls(urls.begin(), urls.end()) {}

    /// The downloader must outlive the routine. Afterwards read Error first.
    engine::Routine Download(std::string file);

    /// Empty after a success.
    const std::string& Error() const { return m_error; }
    /// The body of the last success.
    const std::string& Bytes() const { return m_bytes; }
    const std::string& CurrentUrl() const;

private:
    engine::Routine TryUrl(std::string url);

    std::deque<std::string> m_urls;
    std::string m_bytes;
    std::string m_error;
};

}  // namespace rivod::BrenkGame::Network
