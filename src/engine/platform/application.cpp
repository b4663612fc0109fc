#include "engine/platform/application.h"

#include <SDL.h>

#include "base/error.h"
#include "base/log.h"
#include "engine/core/runtime.h"

namespace rivod::engine {
namespace {

struct UrlListeners {
    base::Action<const std::string&> opened;
};

std::string FolderText(const std::filesystem::path& folder, std::string_view role) {
    if (folder.empty()) throw base::Error("the {0} folder is not set", role);
    std::string text = std::filesystem::absolute(folder).lexically_normal();
    if (text.ends_with('/')) text.pop_back();
    return text;
}

/// Links come from servers. The desktop's opener would also run a local file, or take a text for an option.
bool IsLink(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == url.npos || !std::isalpha(static_cast<unsigned char>(url.front()))) return false;
    const std::string scheme(url.substr(0, colon));
    return scheme.find('/') == scheme.npos && SDL_strcasecmp(scheme.c_str(), "file") != 0;
}

bool HasDesktop() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}

}  // namespace

std::string Application::DataPath() {
    return FolderText(CurrentSettings().packageFolder, "package");
}

std::string Application::PersistentDataPath() {
    const std::string folder = FolderText(CurrentSettings().dataFolder, "data");
    std::error_code reportedByTheFirstWrite;
    std::filesystem::create_directories(folder, reportedByTheFirstWrite);
    return folder;
}

void Application::OpenUrl(const std::string& url) {
    if (!IsLink(url)) return base::LogError("can't open \"{0}\": it is not a link", url);
    base::Log("Opening {0}", url);
    if (HasDesktop() && SDL_OpenURL(url.c_str()) != 0) base::LogError("can't open {0}: {1}", url, SDL_GetError());
    UrlOpened()(url);
}

base::Action<const std::string&>& Application::UrlOpened() {
    return Service<UrlListeners>().opened;
}

}  // namespace rivod::engine
