#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"
#include "framework/facade/manager.h"
#include "framework/facade/message.h"

namespace rivod {

/// A job for the thread manager. "UpdateDownload" takes an address and a file; "UpdateExtract" only reports.
struct ThreadEvent {
    std::string Key;
    std::vector<std::string> evParams;
};

}  // namespace rivod

namespace rivod::HostFramework {

/// Runs queued events on one worker. Its reports reach the callback, and then the facade, on the main thread.
class ThreadManager : public Manager {
public:
    using Callback = base::Action<std::shared_ptr<NotiData>>;

    /// There is one callback: this one replaces the last. A download is one of the requests that scripts start, from
    /// here to its end, and throws Error when they have as many running as they may; its file is held to their share
    /// of the data folder.
    void AddEvent(const ThreadEvent& event, Callback callback);

private:
    struct Job {
        ThreadEvent event;
        std::shared_ptr<engine::BusyToken> busy;
        /// A download's place among the scripts' requests.
        std::shared_ptr<void> ticket;
    };

    void OnStart() override;
    void OnDestroy() override;

    void Work(std::stop_token stop, engine::Runtime& runtime);
    void Execute(const Job& job, engine::Runtime& runtime);
    engine::Routine Download(std::string url, std::string file, std::shared_ptr<void> ticket);
    void OnSyncEvent(std::string name, script::Variant body);

    Callback m_callback;
    std::mutex m_mutex;
    std::condition_variable_any m_queued;
    std::deque<Job> m_jobs;
    std::jthread m_worker;
};

}  // namespace rivod::HostFramework
