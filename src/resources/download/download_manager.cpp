/*
 * Runs each script download as a routine of its own, tied to its callback by an id. The routine
 * repeats the download until it succeeds or the player declines, and then delivers the text or
 * drops the callback. Failed downloads with the same hint text wait on one shared answer, so a
 * single reply resumes them all.
 */
#include "resources/download/download_manager.h"

#include "base/log.h"
#include "base/utf16.h"
#include "engine/core/port.h"
#include "engine/platform/request_quota.h"
#include "framework/text/language_service.h"
#include "resources/download/http_downloader.h"
#include "resources/ports.h"

namespace rivod::HostFramework {
namespace {

void SetWaiting(bool waiting) {
    if (auto* interface = engine::Port<ResourceInterface>::Find()) interface->SetWaiting(waiting);
}

}  // namespace

RIVOD_COMPONENT(DownloadManager, "HostFramework.DownloadManager");

int DownloadManager::HttpDownload(std::string url, std::string file, base::Action<std::string> callback, int hint) {
    // Scripts start these; each holds a connection until it has its file, through every try.
    std::shared_ptr<void> ticket = engine::TakeScriptRequest();
    const int id = ++m_iCallBackID;
    // Stored before the routine starts, so the callback is in place whenever the routine delivers.
    m_kCallBackDict[id] = std::move(callback);
    StartRoutine(DownloadAsync(std::move(url), std::move(file), id, hint, std::move(ticket)));
    return id;
}

// The parameters are taken by value because the routine outlives the call that started it, and
// references would dangle.
engine::Routine DownloadManager::DownloadAsync(const std::string domain, const std::string file, const int id,
                                               const int hint, [[maybe_unused]] const std::shared_ptr<void> ticket) {
    SetWaiting(true);
    BrenkGame::Network::HttpDownloader downloader(std::vector(1, domain));
    for (bool retry = true; retry;) {
        co_await downloader.Download(file);
        if (downloader.Error().empty()) {
            // Extracting takes the callback out before it runs, so it runs at most once. The
            // handle is empty when CloseCallBack came first.
            const auto pending = m_kCallBackDict.extract(id);
            if (pending) base::Guarded([&] { pending.mapped()(base::ToValidUtf8(downloader.Bytes())); });
            break;
        }
        base::LogError("[DownloadManager]{0}", downloader.Error());
        const auto answer = AskToRetry(hint);
        while (!answer->has_value()) co_await engine::NextFrame{};
        retry = **answer;
    }
    // Drops the callback when the player declined; after a delivery it finds nothing to erase.
    CloseCallBack(id);
    SetWaiting(false);
}

std::shared_ptr<DownloadManager::Answer> DownloadManager::AskToRetry(int hint) {
    auto* interface = engine::Port<ResourceInterface>::Find();
    // With nobody to ask, the answer is no and the download ends.
    if (!interface) return std::make_shared<Answer>(false);

    const std::string text = LanguageService::Instance()->GetFromFile(TextType::HINT, hint);
    auto answer = m_questions[text].lock();
    // An answered question can still be held by a download that has not resumed yet. A new failure
    // must not take over that old reply, so it gets a fresh answer.
    if (!answer || answer->has_value()) m_questions[text] = answer = std::make_shared<Answer>();
    // Asked again even when it is open: the first box may have been cleared away unanswered.
    interface->AskToRetry(text, [answer](bool retry) { *answer = retry; });
    return answer;
}

}  // namespace rivod::HostFramework
