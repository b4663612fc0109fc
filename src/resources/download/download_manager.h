#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/facade/manager.h"

namespace rivod::HostFramework {

/// Downloads a text for a script, behind the waiting indicator. When that fails the player is asked, with a text of the
/// hint table, whether to try again; the script never hears of an error.
class DownloadManager : public Manager {
public:
    /// Gives an id for CloseCallBack.
    int HttpDownload(std::string url, std::string file, base::Action<std::string> callback, int hint);
    /// The download goes on, but is no longer delivered.
    void CloseCallBack(int id) { m_kCallBackDict.erase(id); }

private:
    using Answer = std::optional<bool>;

    engine::Routine DownloadAsync(std::string domain, std::string file, int id, int hint, std::shared_ptr<void> ticket);
    std::shared_ptr<Answer> AskToRetry(int hint);

    std::map<int, base::Action<std::string>> m_kCallBackDict;
    int m_iCallBackID = 0;
    /// The open questions by text: a second box of one text would not be shown, so its downloads share the answer.
    std::map<std::string, std::weak_ptr<Answer>> m_questions;
};

}  // namespace rivod::HostFramework
