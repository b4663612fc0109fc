/*
 * Carries out web requests with libcurl on a thread of their own. A WebRequest belongs to its
 * caller and shares a Transfer with TransferQueue, which runs it on the transfer thread and
 * completes the request on the main thread. Transfers pass from m_incoming, under the mutex, to
 * m_running, while m_waiting remembers the requests to complete. Until a request is done its
 * accessors show an empty outcome, and dropping the last reference to it aborts it.
 */
#include "engine/platform/web_request.h"

#include <curl/curl.h>

#include <list>

#include "base/log.h"
#include "engine/core/process_memory.h"
#include "engine/core/runtime.h"
#include "engine/platform/transfer.h"

namespace rivod::engine {

/// Runs every transfer on one thread, so that neither a handshake nor the frame rate holds the other up, and hands the
/// finished ones to their requests once a frame.
class TransferQueue {
public:
    // libcurl's global start must come before any other use and happens once per process. The
    // multi handle must exist before the thread that works on it.
    TransferQueue() {
        static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (initialised != CURLE_OK) base::LogError("can't start libcurl: {0}", curl_easy_strerror(initialised));
        m_multi = curl_multi_init();
        curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
        m_thread = std::thread([this] { Work(); });
        Runtime::Current().AddSystem(Phase::Completions, [this] { Deliver(); });
    }

    // The flag is set before the wake, or the thread could wake, see nothing and sleep again. The
    // handle is freed after the join, as the thread uses it to the end.
    ~TransferQueue() {
        m_stopping = true;
        Wake();
        m_thread.join();
        curl_multi_cleanup(m_multi);
    }

    std::shared_ptr<WebRequest> Start(Transfer::Plan plan) {
        const auto transfer = std::make_shared<Transfer>(std::move(plan));
        const auto request = std::make_shared<WebRequest>(transfer);
        // The entry holds the request weakly, so the queue never keeps alive a request that its
        // caller has dropped.
        m_waiting.emplace_back().request = request;
        {
            const std::lock_guard lock(m_mutex);
            m_incoming.push_back(transfer);
        }
        Wake();
        return request;
    }

    // curl_multi_wakeup is the one multi function that libcurl allows from another thread while
    // the handle is in use.
    void Wake() { curl_multi_wakeup(m_multi); }

private:
    static constexpr long kConnectionsPerHost = 10;
    static constexpr int kLongestSleepMs = 1000;

    struct Waiting {
        std::weak_ptr<WebRequest> request;
        BusyToken busy;
    };

    void Deliver() {
        // Completing is left until the list has been gone through: a callback may start a request,
        // which adds to m_waiting, or drop one that is still to come, which the second lock() then
        // finds gone.
        std::vector<std::weak_ptr<WebRequest>> ended;
        m_waiting.remove_if([&](const Waiting& waiting) {
            const auto request = waiting.request.lock();
            // Dropped, aborted or finished by Finish: nothing is left to deliver.
            if (!request || request->IsDone()) return true;
            if (!request->m_transfer->HasEnded()) return false;
            ended.push_back(request);
            return true;
        });
        for (const auto& next : ended) {
            if (const auto request = next.lock()) request->Complete();
        }
    }

    void Work() {
        while (!m_stopping) {
            Admit();
            // Comes after Admit, so a transfer cancelled before it was admitted ends without any
            // traffic.
            EndWhere([](const Transfer& transfer) { return transfer.IsCancelled(); }, CURLE_ABORTED_BY_CALLBACK);
            int count = 0;
            curl_multi_perform(m_multi, &count);
            while (const CURLMsg* message = curl_multi_info_read(m_multi, &count)) {
                // Removing an easy handle invalidates its message, so both the handle and the
                // result are read out before EndWhere starts.
                EndWhere([easy = message->easy_handle](const Transfer& transfer) { return transfer.Easy() == easy; },
                         message->data.result);
            }
            // Sleeps until a socket is ready, a timeout of libcurl is due or Wake is called. A
            // wake that comes before the sleep isn't lost: the poll then returns at once.
            curl_multi_poll(m_multi, nullptr, 0, kLongestSleepMs, nullptr);
        }
        // Takes in what arrived after the last round, so that those transfers are ended too and
        // nobody waits for them forever.
        Admit();
        EndWhere([](const Transfer&) { return true; }, CURLE_ABORTED_BY_CALLBACK);
    }

    void Admit() {
        const std::lock_guard lock(m_mutex);
        for (auto& transfer : m_incoming) {
            curl_multi_add_handle(m_multi, transfer->Easy());
            m_running.push_back(std::move(transfer));
        }
        m_incoming.clear();
    }

    template <class Condition>
    void EndWhere(Condition condition, CURLcode code) {
        m_running.remove_if([&](const std::shared_ptr<Transfer>& transfer) {
            if (!condition(*transfer)) return false;
            // Detached first, so that libcurl is through with the handle when the other side
            // learns of the end.
            curl_multi_remove_handle(m_multi, transfer->Easy());
            transfer->End(code);
            return true;
        });
    }

    CURLM* m_multi;
    std::list<Waiting> m_waiting;  // main thread
    std::mutex m_mutex;
    std::vector<std::shared_ptr<Transfer>> m_incoming;  // under the mutex
    std::list<std::shared_ptr<Transfer>> m_running;     // transfer thread
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

namespace {

std::string Escape(const std::string& text) {
    const std::unique_ptr<char, void (*)(void*)> escaped(
        curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), &curl_free);
    return escaped ? escaped.get() : "";
}

// Gives references to statics where there is no result to show, so the accessors can return
// references in each case. The transfer's own result is left alone until the request is done, as
// the other thread may still be writing it.
const Transfer::Outcome& OutcomeOf(bool done, Transfer& transfer) {
    static const Transfer::Outcome kNone;
    static const Transfer::Outcome kAborted{.error = "Request aborted", .networkError = true};
    if (!done) return kNone;
    return transfer.IsCancelled() ? kAborted : transfer.Result();
}

std::shared_ptr<WebRequest> Start(Transfer::Plan plan) {
    // A request made inside a script's call is the script's, and its body is admitted by what it announces.
    plan.forScript = ProcessMemory::InScriptCall();
    return Service<TransferQueue>().Start(std::move(plan));
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Start({.url = std::move(url)});
}

std::shared_ptr<WebRequest> WebRequest::GetAtMost(std::string url, std::int64_t largestBody) {
    return Start({.url = std::move(url), .largestBody = largestBody});
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
    return Start({.method = Transfer::Method::Head, .url = std::move(url)});
}

std::shared_ptr<WebRequest> WebRequest::GetLaunchFile(std::string url, std::int64_t largestBody) {
    return Start({.url = std::move(url), .largestBody = largestBody, .launchFile = true});
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const Form& form) {
    // Escaping takes a byte to three, so the body is weighed at its escaped size before it is built, and built in
    // place.
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~';
    };
    // Two more bytes for each one that needs escaping: "a b" has 3 bytes, one of them a space, and
    // takes 5 as "a%20b".
    const auto escapedSize = [&](std::string_view text) {
        return text.size() + 2 * static_cast<std::size_t>(std::ranges::count_if(text, std::not_fn(plain)));
    };
    std::size_t size = 0;
    // A size of 0 marks the first pair, which has no "&" before it. The pairs a=1 and b="x y" take
    // 3 + 8 = 11 bytes, the length of "a=1&b=x%20y".
    for (const auto& [name, value] : form) size += (size == 0 ? 0 : 1) + escapedSize(name) + 1 + escapedSize(value);
    // Held until the function returns, and so over the whole building of the body.
    const ProcessMemory::Reservation admitted = ProcessMemory::Admit(size);
    std::string body;
    body.reserve(size);
    const auto append = [&](std::string_view text) {
        constexpr std::string_view kDigits = "0123456789ABCDEF";
        for (const char c : text) {
            if (plain(c)) {
                body += c;
            } else {
                // Unsigned, because a negative char would give an index outside the digits. The
                // byte 0xE9 gives digits 14 and 9, thus "%E9".
                const auto byte = static_cast<unsigned char>(c);
                body += {'%', kDigits[byte >> 4], kDigits[byte & 15]};
            }
        }
    };
    for (const auto& [name, value] : form) {
        if (!body.empty()) body += '&';
        append(name);
        body += '=';
        append(value);
    }
    return Start({.method = Transfer::Method::Post, .url = std::move(url), .postBody = std::move(body)});
}

std::shared_ptr<WebRequest> WebRequest::Download(std::string url, std::filesystem::path file) {
    return Download(std::move(url), std::move(file), {});
}

std::shared_ptr<WebRequest> WebRequest::Download(std::string url, std::filesystem::path file, FileChecks checks) {
    return Start({.url = std::move(url),
                  .target = std::move(file),
                  .largestBody = checks.largestBody,
                  .md5 = std::move(checks.md5),
                  .quota = std::move(checks.quota)});
}

std::shared_ptr<WebRequest> WebRequest::Ftp(std::string url, FtpOptions options) {
    return Start({.method = Transfer::Method::Ftp, .url = std::move(url), .ftp = std::move(options)});
}

std::string WebRequest::FileUrl(const std::filesystem::path& file) {
    return "file://" + EscapePath(file.string());
}

// Escapes the pieces between the slashes, since Escape would turn a slash into "%2F". "/a b/c" is
// taken as "", "a b" and "c" and becomes "/a%20b/c".
std::string WebRequest::EscapePath(std::string_view path) {
    std::string escaped;
    for (std::size_t slash; (slash = path.find('/')) != path.npos; path.remove_prefix(slash + 1)) {
        escaped += Escape(std::string(path.substr(0, slash))) + '/';
    }
    return escaped + Escape(std::string(path));
}

WebRequest::WebRequest(std::shared_ptr<Transfer> transfer) : m_transfer(std::move(transfer)) {}

WebRequest::~WebRequest() {
    Abort();
}

std::int64_t WebRequest::ReceivedBytes() const {
    return m_transfer->ReceivedBytes();
}

// 1 means that the request is over, be it by success, failure or abort.
float WebRequest::Progress() const {
    return m_done ? 1.0f : m_transfer->Progress();
}

const std::string& WebRequest::Url() const {
    return m_transfer->Url();
}

int WebRequest::Status() const {
    return OutcomeOf(m_done, *m_transfer).status;
}

const std::string& WebRequest::StatusText() const {
    return OutcomeOf(m_done, *m_transfer).statusText;
}

const std::string& WebRequest::Error() const {
    return OutcomeOf(m_done, *m_transfer).error;
}

bool WebRequest::IsNetworkError() const {
    return OutcomeOf(m_done, *m_transfer).networkError;
}

const std::string& WebRequest::Body() const {
    return OutcomeOf(m_done, *m_transfer).body;
}

// Moves the body out, so a second call gives an empty text. The test also covers a request that is
// unfinished or aborted, whose body isn't the transfer's.
std::string WebRequest::TakeBody() {
    return Body().empty() ? std::string() : std::exchange(m_transfer->Result().body, {});
}

const std::string& WebRequest::BodyMd5() const {
    return OutcomeOf(m_done, *m_transfer).md5;
}

// Blocks the caller until the transfer has ended, then runs the callback right here. The next
// Deliver finds the request done and just drops its entry.
void WebRequest::Finish() {
    if (m_done) return;
    m_transfer->WaitForEnd();
    Complete();
}

// Does nothing to a request that is already done, which keeps its result. `completed` isn't run.
// The wake spares the transfer thread a sleep of up to a second before it notices the
// cancellation.
void WebRequest::Abort() {
    if (std::exchange(m_done, true)) return;
    m_ticket = nullptr;
    m_transfer->Cancel();
    if (auto* queue = FindService<TransferQueue>()) queue->Wake();
}

// The request is marked done before the callback, which can therefore read the result, and for
// which Finish and Abort have no effect. The callback is moved out first, so it runs once at most
// and what it captured is released afterwards.
void WebRequest::Complete() {
    if (std::exchange(m_done, true)) return;
    m_ticket = nullptr;
    base::Guarded(std::exchange(completed, nullptr));
}

}  // namespace rivod::engine
