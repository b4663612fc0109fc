#include "engine/platform/transfer.h"

#include <curl/curl.h>

#include <cstring>

#include "base/error.h"
#include "base/strings.h"
#include "engine/core/process_memory.h"
#include "engine/platform/settings.h"

namespace rivod::engine {
namespace {

/// How far an announced length is believed before the bytes have come.
constexpr curl_off_t kLargestReservation = 64 << 20;
constexpr long kReceiveBuffer = 512 << 10;
constexpr long kMostRedirections = 16;
constexpr int kFirstErrorStatus = 400;
/// In bytes a second, the pace under which a request may stay no longer than the settings' time-out. A launch file or a
/// list of a few kilobytes arrives at it within seconds; a server that trickles or stalls below it is as good as gone,
/// and fails the request as a network failure does, where a pace of a byte a second would hold the player for minutes.
constexpr long kSlowestPace = 1024;

}  // namespace

Transfer::Transfer(Plan plan) : m_plan(std::move(plan)), m_easy(curl_easy_init()) {
    static_assert(sizeof(m_errorText) >= CURL_ERROR_SIZE);
    if (!m_easy) throw base::Error("can't start a request for {0}", m_plan.url);
    SetUpConnection();
    SetUpCallbacks();
    SetUpMethod();
}

Transfer::~Transfer() {
    curl_easy_cleanup(m_easy);
    curl_slist_free_all(m_redirects);
}

void Transfer::SetUpConnection() {
    const Settings& settings = CurrentSettings();
    const long timeout = settings.requestTimeout;
    curl_easy_setopt(m_easy, CURLOPT_URL, m_plan.url.c_str());
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, m_plan.method == Method::Ftp ? "ftp" : "http,https,file");
    curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, kMostRedirections);
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_BUFFERSIZE, kReceiveBuffer);
    curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(m_easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_LIMIT, kSlowestPace);
    curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_TIME, timeout);
    // A bundle may be large and come slowly, so the pace is all that it is held to. A launch file or a list holds up
    // the launch, and a server that keeps just above the pace through a body at the cap would hold it for hours.
    if (m_plan.launchFile) curl_easy_setopt(m_easy, CURLOPT_TIMEOUT, static_cast<long>(settings.launchFileTimeout));
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errorText.data());
    // An announced length over the cap fails before any of the body comes; a body that announces none is cut off in
    // Receive. A HEAD request takes no body, so the length that it announces is no threat.
    if (m_plan.method != Method::Head) {
        curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_plan.largestBody));
    }
    // A desktop's proxy can't reach this machine's own servers.
    if (m_plan.url.find("://127.0.0.1") != std::string::npos) curl_easy_setopt(m_easy, CURLOPT_NOPROXY, "127.0.0.1");
    if (!settings.certificates.empty()) {
        curl_easy_setopt(m_easy, CURLOPT_CAINFO, settings.certificates.c_str());
        curl_easy_setopt(m_easy, CURLOPT_CAPATH, nullptr);
    }
    for (const auto& [from, to] : settings.redirects) {
        m_redirects = curl_slist_append(m_redirects, std::string(from).append(":").append(to).c_str());
    }
    curl_easy_setopt(m_easy, CURLOPT_CONNECT_TO, m_redirects);
}

void Transfer::SetUpCallbacks() {
    const curl_write_callback write = [](char* data, std::size_t, std::size_t size, void* self) -> std::size_t {
        return static_cast<Transfer*>(self)->Receive({data, size}) ? size : 0;
    };
    const curl_write_callback header = [](char* data, std::size_t, std::size_t size, void* self) {
        static_cast<Transfer*>(self)->ReceiveHeader({data, size});
        return size;
    };
    const curl_read_callback read = [](char* data, std::size_t, std::size_t room, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        const std::size_t size = transfer.m_plan.ftp.upload->copy(data, room, transfer.m_uploaded);
        transfer.m_uploaded += size;
        return size;
    };
    const curl_xferinfo_callback progress = [](void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        if (total > 0) static_cast<Transfer*>(self)->m_progress = std::min(1.0f, static_cast<float>(now) / total);
        return 0;
    };
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, header);
    curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, read);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    for (const CURLoption data : {CURLOPT_WRITEDATA, CURLOPT_HEADERDATA, CURLOPT_READDATA, CURLOPT_XFERINFODATA}) {
        curl_easy_setopt(m_easy, data, this);
    }
}

void Transfer::SetUpMethod() {
    switch (m_plan.method) {
        case Method::Get:
            if (!m_plan.target.empty()) {
                // Measured before the file is made; its first block is asked for now, since an empty body still
                // leaves a file.
                constexpr auto kFirstBlock = static_cast<std::int64_t>(base::DiskQuota::kBlock);
                m_partRoom.emplace(m_plan.quota.get(), std::initializer_list<std::filesystem::path>{PartialFile()},
                                   kFirstBlock);
                m_diskFull = !m_partRoom->Allowed();
                if (!m_diskFull) {
                    m_roomGiven = kFirstBlock;
                    m_file.open(PartialFile(), std::ios::binary);
                }
                m_fileDigest.emplace();
            }
            break;
        case Method::Head: curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L); break;
        case Method::Post: curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, m_plan.postBody.c_str()); break;
        case Method::Ftp:
            // A server wants the data connection to resume the control connection's TLS session, which dies with this.
            curl_easy_setopt(m_easy, CURLOPT_FORBID_REUSE, 1L);
            if (!m_plan.ftp.user.empty()) {
                curl_easy_setopt(m_easy, CURLOPT_USERNAME, m_plan.ftp.user.c_str());
                curl_easy_setopt(m_easy, CURLOPT_PASSWORD, m_plan.ftp.password.c_str());
            }
            curl_easy_setopt(m_easy, CURLOPT_USE_SSL,
                             static_cast<long>(m_plan.ftp.tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
            curl_easy_setopt(m_easy, CURLOPT_UPLOAD, static_cast<long>(m_plan.ftp.upload.has_value()));
            break;
    }
}

bool Transfer::Receive(std::string_view bytes) {
    if (m_received + std::ssize(bytes) > m_plan.largestBody) {
        m_tooLarge = true;
        return false;
    }
    if (!m_plan.target.empty() && !HaveRoomFor(m_received + std::ssize(bytes))) return false;
    m_received += std::ssize(bytes);
    if (!m_plan.target.empty()) {
        m_fileDigest->Add(bytes);
        return static_cast<bool>(m_file.write(bytes.data(), std::ssize(bytes)));
    }

    std::string& body = m_outcome.body;
    try {
        if (body.empty()) {
            curl_off_t length = 0;
            curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (const std::int64_t announced = std::max<std::int64_t>(length, std::ssize(bytes));
                m_plan.forScript && !ProcessMemory::FitsNow(static_cast<std::size_t>(announced))) {
                m_noRoomFor = announced;
                return false;
            }
            body.reserve(
                std::clamp<curl_off_t>(length, 0, std::min<curl_off_t>(kLargestReservation, m_plan.largestBody)));
        }
        if (m_plan.forScript && !ProcessMemory::Fits(bytes.size()) && !ProcessMemory::FitsNow(bytes.size())) {
            m_noRoomFor = m_received;
            return false;
        }
        body.append(bytes);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool Transfer::HaveRoomFor(std::int64_t size) {
    if (m_diskFull) return false;
    // A body that announces its length asks for all of it with its first bytes, so that one which can't fit fails
    // before it fills the room.
    if (m_received == 0) {
        curl_off_t length = 0;
        curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        size = std::max<std::int64_t>(size, length);
    }
    const auto needed = static_cast<std::int64_t>(base::DiskQuota::Footprint(static_cast<std::uint64_t>(size)));
    if (needed <= m_roomGiven) return true;
    m_diskFull = !m_partRoom->Grow(needed - m_roomGiven);
    if (!m_diskFull) m_roomGiven = needed;
    return !m_diskFull;
}

void Transfer::ReceiveHeader(std::string_view line) {
    constexpr std::string_view kFtpGoodbye = "221";
    if (m_plan.method == Method::Ftp ? line.starts_with(kFtpGoodbye) : !line.starts_with("HTTP/")) return;
    m_outcome.statusText = line.substr(0, line.find_last_not_of(" \r\n") + 1);
}

void Transfer::End(int curlCode) {
    long status = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    m_outcome.status = static_cast<int>(status);
    if (curlCode != CURLE_OK) {
        m_outcome.networkError = true;
        m_outcome.error = m_diskFull ? FullDisk()
                          : m_noRoomFor > 0
                              ? base::Format("the body of {0}, of {1} bytes, doesn't fit under the memory ceiling",
                                             m_plan.url, m_noRoomFor)
                          : m_tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED
                              ? base::Format("the body of {0} is larger than {1} bytes", m_plan.url, m_plan.largestBody)
                          : m_errorText[0] ? m_errorText.data()
                                           : curl_easy_strerror(static_cast<CURLcode>(curlCode));
        m_outcome.body = std::string();
    } else if (status >= kFirstErrorStatus) {
        m_outcome.error = m_outcome.statusText.empty() ? std::to_string(status) : m_outcome.statusText;
    }
    if (!m_plan.target.empty()) CloseTarget();
    // The handle's buffers are large, and a finished request may be kept for long.
    curl_easy_cleanup(std::exchange(m_easy, nullptr));
    m_ended = true;
    m_ended.notify_all();
}

void Transfer::CloseTarget() {
    m_file.close();
    std::error_code failure;
    // A body that never came met its refusal at the start, when the first block found no room.
    if (m_outcome.error.empty() && m_diskFull) m_outcome.error = FullDisk();
    if (m_outcome.error.empty()) {
        const std::string digest = m_fileDigest->FinishAsHex();
        if (!m_plan.md5.empty() && !base::EqualsIgnoringCase(m_plan.md5, digest)) {
            m_outcome.error = base::Format("the body of {0} differs from its MD5 {1}", m_plan.url, m_plan.md5);
        } else {
            // The file that the download replaces gives its room back, measured now: scripts may have changed it
            // meanwhile, and counted that themselves.
            const base::DiskChange replaced(m_plan.quota.get(), {m_plan.target});
            if (m_file) std::filesystem::rename(PartialFile(), m_plan.target, failure);
            if (!m_file || failure) m_outcome.error = "can't write " + m_plan.target.string();
        }
        if (m_outcome.error.empty()) m_outcome.md5 = digest;
    }
    std::filesystem::remove(PartialFile(), failure);
    // What the partial download held now lies in the target, or is gone.
    m_partRoom.reset();
}

std::string Transfer::FullDisk() const {
    return base::Format("can't write {0}: {1}", m_plan.target.string(), base::DiskQuota::kFull);
}

std::filesystem::path Transfer::PartialFile() const {
    return m_plan.target.string() + ".part";
}

}  // namespace rivod::engine
