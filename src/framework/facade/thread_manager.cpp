/*
 * Takes events from any caller into a locked queue, from which one worker thread removes them in
 * order. The worker does no download itself: it posts each job back to the runtime, where a
 * routine runs the web request and reports its progress. Reports go first to the single callback
 * and then through the facade. A job's busy token travels with it from the queue into the posted
 * call.
 */
#include "framework/facade/thread_manager.h"

#include "base/log.h"
#include "engine/core/time.h"
#include "engine/platform/request_quota.h"
#include "engine/platform/web_request.h"
#include "framework/storage/script_files.h"

namespace rivod::HostFramework {

RIVOD_COMPONENT(ThreadManager, "HostFramework.ThreadManager");

void ThreadManager::AddEvent(const ThreadEvent& event, Callback callback) {
    // Taken before anything changes, so that a refusal leaves the manager as it was.
    std::shared_ptr<void> ticket = event.Key == NotiConst::UPDATE_DOWNLOAD ? engine::TakeScriptRequest() : nullptr;
    // Set outside the lock because the worker never touches the callback; only the posted calls
    // use it.
    m_callback = std::move(callback);
    const std::lock_guard lock(m_mutex);
    m_jobs.push_back({event, std::make_shared<engine::BusyToken>(), std::move(ticket)});
    m_queued.notify_one();
}

void ThreadManager::OnStart() {
    m_worker =
        std::jthread([this, &runtime = engine::Runtime::Current()](std::stop_token stop) { Work(stop, runtime); });
}

void ThreadManager::OnDestroy() {
    // Assigning an empty jthread requests a stop and joins the old thread, so the worker is gone
    // before the queue and mutex are destroyed.
    m_worker = {};
}

void ThreadManager::Work(std::stop_token stop, engine::Runtime& runtime) {
    std::unique_lock lock(m_mutex);
    // The wait also returns true when a stop comes while jobs are queued, hence the second test;
    // jobs still waiting at that point are dropped.
    while (m_queued.wait(lock, stop, [this] { return !m_jobs.empty(); }) && !stop.stop_requested()) {
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Unlocked while the job runs, so that AddEvent does not have to wait for it.
        lock.unlock();
        // An exception leaving the thread function would end the process; guarded, it costs only
        // this job.
        base::Guarded([&] { Execute(job, runtime); });
        lock.lock();
    }
}

void ThreadManager::Execute(const Job& job, engine::Runtime& runtime) {
    const engine::Handle<ThreadManager> self(this);
    const std::vector<std::string>& parameters = job.event.evParams;
    if (job.event.Key == NotiConst::UPDATE_EXTRACT) {
        base::LogWarning("Thread evParams: >>{0}", parameters.size());
        // The handle is tested when the call runs, since the manager may have been destroyed in
        // between. Capturing the busy token keeps it alive until then.
        runtime.Post([self, busy = job.busy] {
            if (self) self->OnSyncEvent(NotiConst::UPDATE_DOWNLOAD, nullptr);
        });
    } else if (job.event.Key == NotiConst::UPDATE_DOWNLOAD) {
        runtime.Post([self, busy = job.busy, url = base::At(parameters, 0), file = base::At(parameters, 1),
                      ticket = job.ticket] {
            if (self) self->StartRoutine(self->Download(url, file, ticket));
        });
    }
}

engine::Routine ThreadManager::Download(std::string url, std::string file, std::shared_ptr<void> ticket) {
    constexpr double kShortestSpan = 0.001;
    // Scripts name both ends, and the file takes room of their share.
    const std::filesystem::path target = RequireScriptAccess(file, base::FileRule::Use::Write);
    const std::string source = RequireScriptUrl(url);
    const double start = engine::Time::Realtime();
    const auto request = engine::WebRequest::Download(source, target, {.quota = ScriptDiskQuota()});
    request->HoldWhileRunning(std::move(ticket));
    for (std::int64_t reported = 0; !request->IsDone();) {
        co_await engine::NextFrame{};
        const std::int64_t received = request->ReceivedBytes();
        // The exchange stores the new count and returns the previous one, so a frame without new
        // bytes sends no report.
        if (received == std::exchange(reported, received)) continue;
        // This is the average since the start, not the current speed: 2048 bytes after 0.5 s give
        // 2048 / 1024 / 0.5, reported as "4.00 kb/s". The shortest span prevents a division by
        // zero.
        const double speed = received / 1024.0 / std::max(engine::Time::Realtime() - start, kShortestSpan);
        OnSyncEvent(NotiConst::UPDATE_PROGRESS, base::Format("{0:0.00} kb/s", speed));
    }
    // A failure leaves the routine here, so the closing notification is sent only for a finished
    // file.
    if (!request->Error().empty()) throw base::Error("can't download {0}: {1}", file, request->Error());
    OnSyncEvent(NotiConst::UPDATE_DOWNLOAD, file);
}

void ThreadManager::OnSyncEvent(std::string name, script::Variant body) {
    // Guarded so that a failing callback does not keep the report from the facade. The name is
    // copied here because the next line moves it.
    base::Guarded([&] { m_callback(std::make_shared<NotiData>(NotiData{name, body})); });
    facade().SendMessageCommand(std::move(name), body);
}

}  // namespace rivod::HostFramework
