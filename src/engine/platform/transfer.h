#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/disk_quota.h"
#include "base/md5.h"
#include "engine/platform/web_request.h"

struct curl_slist;

namespace rivod::engine {

/// The side of a WebRequest that libcurl works on. The main thread reads its outcome only once it has ended.
class Transfer {
public:
    enum class Method { Get, Head, Post, Ftp };

    struct Plan {
        Method method = Method::Get;
        std::string url;
        std::string postBody;
        std::filesystem::path target;
        WebRequest::FtpOptions ftp;
        std::int64_t largestBody = WebRequest::kLargestBody;
        /// What the body that goes to `target` must hash to; empty for any.
        std::string md5;
        /// What `target` and its partial download may take; none for no limit.
        std::shared_ptr<base::DiskQuota> quota;
        /// Whether it must also end as a whole within the settings' launch file time-out.
        bool launchFile = false;
        /// Whether a script's call started it: then a body kept in memory is admitted only while what it announces,
        /// and each block that comes, fits under the process's memory ceiling.
        bool forScript = false;
    };

    struct Outcome {
        int status = 0;
        std::string statusText;
        std::string error;
        bool networkError = false;
        std::string body;
        /// Of the body that went to `target`.
        std::string md5;
    };

    explicit Transfer(Plan plan);
    ~Transfer();

    const std::string& Url() const { return m_plan.url; }
    float Progress() const { return m_progress; }
    std::int64_t ReceivedBytes() const { return m_received; }
    Outcome& Result() { return m_outcome; }

    void Cancel() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }
    bool HasEnded() const { return m_ended; }
    void WaitForEnd() const { m_ended.wait(false); }

    // For the transfer thread.
    void* Easy() const { return m_easy; }
    void End(int curlCode);

private:
    void SetUpConnection();
    void SetUpCallbacks();
    void SetUpMethod();
    bool Receive(std::string_view bytes);
    /// Whether the quota gives the partial download room for `size` bytes.
    bool HaveRoomFor(std::int64_t size);
    std::string FullDisk() const;
    void ReceiveHeader(std::string_view line);
    void CloseTarget();
    std::filesystem::path PartialFile() const;

    Plan m_plan;
    void* m_easy;
    curl_slist* m_redirects = nullptr;
    std::array<char, 256> m_errorText{};
    std::ofstream m_file;
    /// Of what goes to `target`.
    std::optional<base::Md5> m_fileDigest;
    /// The room that the partial download has been given, and whether it was refused more.
    std::optional<base::DiskChange> m_partRoom;
    std::int64_t m_roomGiven = 0;
    bool m_diskFull = false;
    std::size_t m_uploaded = 0;
    Outcome m_outcome;
    std::atomic<float> m_progress = 0;
    std::atomic<std::int64_t> m_received = 0;
    bool m_tooLarge = false;
    std::int64_t m_noRoomFor = 0;
    std::atomic<bool> m_cancelled = false;
    std::atomic<bool> m_ended = false;
};

}  // namespace rivod::engine
