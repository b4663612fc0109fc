#include "engine/platform/application.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/core/runtime.h"
#include "engine/platform/url.h"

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

/// What a URL parser drops around a URL.
bool IsControlOrBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool IsControlOrBlankOrDelete(char c) {
    return IsControlOrBlank(c) || c == '\x7f';
}

/// Links come from scripts and servers, and the desktop's opener hands a link to whatever program claims its scheme, or
/// runs a local file: only web pages may leave the client. The link is read as a URL parser reads it, which drops the
/// blanks and control characters around it and takes its scheme in either case. One with such a character inside, which
/// a parser would drop or keep, or without "//" and a host, is refused rather than guessed at. Gives what to open.
std::optional<std::string> WebLink(std::string_view url) {
    while (!url.empty() && IsControlOrBlank(url.front())) url.remove_prefix(1);
    while (!url.empty() && IsControlOrBlank(url.back())) url.remove_suffix(1);
    if (std::ranges::any_of(url, IsControlOrBlankOrDelete)) return std::nullopt;
    const std::size_t colon = url.find(':');
    if (colon == url.npos || !url.substr(colon + 1).starts_with("//")) return std::nullopt;
    const std::string scheme = base::ToLower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return std::nullopt;
    // In small letters, so that the opener finds the browser under the scheme's usual name.
    std::string link = scheme + std::string(url.substr(colon));
    const std::optional<UrlParts> parts = ParseUrl(link);
    if (!parts || parts->scheme != scheme || parts->host.empty()) return std::nullopt;
    return link;
}

/// The log is read by people and tools line by line, so a link's control characters are shown, not written.
std::string Printable(std::string_view text) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControlOrBlankOrDelete(c) && c != ' ') {
            shown += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xf]};
        } else {
            shown += c;
        }
    }
    return shown;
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
    const std::optional<std::string> link = WebLink(url);
    if (!link) return base::LogError("can't open \"{0}\": only http and https links are opened", Printable(url));
    base::Log("Opening {0}", *link);
    if (HasDesktop() && SDL_OpenURL(link->c_str()) != 0) base::LogError("can't open {0}: {1}", *link, SDL_GetError());
    UrlOpened()(*link);
}

base::Action<const std::string&>& Application::UrlOpened() {
    return Service<UrlListeners>().opened;
}

}  // namespace rivod::engine
