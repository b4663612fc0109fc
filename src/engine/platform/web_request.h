#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/delegate.h"
#include "base/disk_quota.h"
#include "engine/core/routine.h"

namespace rivod::engine {

class Transfer;

/// One request to an "http", "https" or "file" URL, or one FTP transfer. It runs off the main thread and finishes in a
/// later frame; `co_await` it or poll it. Letting go of it aborts it, one that stalls or crawls fails as a network
/// failure does, and certificates are checked. A bad URL is a failed request, not an exception.
class WebRequest final : public Operation {
public:
    using Form = std::vector<std::pair<std::string, std::string>>;

    struct FtpOptions {
        std::string user;
        std::string password;
        /// Explicit TLS on the control and data connections, or no transfer.
        bool tls = false;
        /// What to store at the URL; without it the file is fetched.
        std::optional<std::string> upload;
    };

    /// How much of a body a request takes in when its caller sets no cap: a server that never stops sending must not
    /// take all memory. A body that passes the cap fails the request as a network error.
    static constexpr std::int64_t kLargestBody = std::int64_t{64} << 20;
    /// The same for a body that goes to a file.
    static constexpr std::int64_t kLargestFile = std::int64_t{1} << 30;

    /// What a body that goes to a file must be, or the request fails and the file is left as it was.
    struct FileChecks {
        std::int64_t largestBody = kLargestFile;
        /// The body's MD5 in hexadecimal, of either case; empty for any.
        std::string md5;
        /// What the file and its partial download may take on the disk, asked for as the bytes arrive. Past it the
        /// request fails with "can't write FILE: No space left on device", as on a full disk; none for no limit.
        std::shared_ptr<base::DiskQuota> quota;
    };

    static std::shared_ptr<WebRequest> Get(std::string url);
    /// Gives up as soon as the body passes `largestBody` bytes, having held no more than that.
    static std::shared_ptr<WebRequest> GetAtMost(std::string url, std::int64_t largestBody);
    static std::shared_ptr<WebRequest> Head(std::string url);
    /// A launch file or a list, which the launch waits for: as GetAtMost, and it also fails as a network failure does
    /// when it has not ended within the settings' launch file time-out.
    static std::shared_ptr<WebRequest> GetLaunchFile(std::string url, std::int64_t largestBody);
    /// Sends the fields URL-encoded.
    static std::shared_ptr<WebRequest> Post(std::string url, const Form& form);
    /// The body goes to `file`, which appears whole or not at all.
    static std::shared_ptr<WebRequest> Download(std::string url, std::filesystem::path file);
    /// The same, with the body written and hashed as it comes: it never sits whole in memory. Its folder must exist.
    static std::shared_ptr<WebRequest> Download(std::string url, std::filesystem::path file, FileChecks checks);
    static std::shared_ptr<WebRequest> Ftp(std::string url, FtpOptions options);

    /// The "file" URL of an absolute path.
    static std::string FileUrl(const std::filesystem::path& file);
    /// Makes a path fit into a URL. Its slashes stay.
    static std::string EscapePath(std::string_view path);

    explicit WebRequest(std::shared_ptr<Transfer> transfer);
    ~WebRequest() override;

    bool IsDone() const override { return m_done; }
    float Progress() const override;
    /// Of the body, so far.
    std::int64_t ReceivedBytes() const;
    const std::string& Url() const;

    /// The HTTP status or the last FTP reply code; 0 before the end and when nothing answered.
    int Status() const;
    /// The line that came with the status.
    const std::string& StatusText() const;
    /// Empty while it runs and after a success. An HTTP status of 400 and over is an error too.
    const std::string& Error() const;
    /// Whether it failed without a complete answer.
    bool IsNetworkError() const;
    /// Empty before the end.
    const std::string& Body() const;
    std::string TakeBody();
    /// Of a body that went to a file, in lower case; empty before the end and after a failure.
    const std::string& BodyMd5() const;

    /// Holds up the frame until the request is done. Meant for "file" URLs.
    void Finish();
    /// Ends it now, with an error.
    void Abort();
    /// Keeps `ticket` until the request ends, by whatever road.
    void HoldWhileRunning(std::shared_ptr<void> ticket) { m_ticket = std::move(ticket); }

    /// Raised once, on the main thread, when it ends other than by Abort.
    base::Action<> completed;

private:
    friend class TransferQueue;

    void Complete();

    std::shared_ptr<Transfer> m_transfer;
    std::shared_ptr<void> m_ticket;
    bool m_done = false;
};

}  // namespace rivod::engine
