/*
 * Tries each base URL in turn, several times with growing pauses, until one delivers the file. An
 * empty error marks success, and the bytes are replaced only then.
 */
#include "resources/download/http_downloader.h"

#include "base/error.h"
#include "engine/platform/web_request.h"
#include "framework/game/wall_clock.h"

namespace rivod::BrenkGame::Network {
namespace {

// Five tries for each URL, with 15 seconds of pauses in all.
constexpr std::array kSecondsBeforeTry{0, 1, 2, 4, 8};

}  // namespace

const std::string& HttpDownloader::CurrentUrl() const {
    return base::At(m_urls, 0);
}

engine::Routine HttpDownloader::Download(std::string file) {
    // Remains only when the list is empty, since each try overwrites it.
    m_error = "there is no URL to download from";
    for (std::size_t givenUp = 0; givenUp < m_urls.size(); ++givenUp) {
        // Nothing is put between the parts, so the slash must come from the base URL or the file
        // name.
        const std::string url = m_urls.front() + file + "?v=" + WallClock::LocalNow().ToString("yyyyMMddHHmmss");
        co_await TryUrl(url);
        if (m_error.empty()) co_return;
        // A failed URL goes to the back: with A, B, C, a failure of A leaves B, C, A. The one that
        // works stays in front for the next download.
        std::ranges::rotate(m_urls, m_urls.begin() + 1);
    }
}

engine::Routine HttpDownloader::TryUrl(const std::string url) {
    for (const int seconds : kSecondsBeforeTry) {
        const std::int64_t due = WallClock::UnixMilliseconds() + seconds * 1000;
        while (WallClock::UnixMilliseconds() < due) co_await engine::NextFrame{};

        const auto request = engine::WebRequest::GetLaunchFile(url, kLargestFile);
        co_await request;
        m_error = request->Error();
        if (!m_error.empty()) continue;
        m_bytes = request->TakeBody();
        co_return;
    }
}

}  // namespace rivod::BrenkGame::Network
