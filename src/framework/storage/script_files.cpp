#include "framework/storage/script_files.h"

#include <mutex>

#include "base/error.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/url.h"
#include "engine/platform/web_request.h"
#include "framework/helpers/util.h"
#include "script/sandbox/limits.h"

namespace rivod {
namespace {

namespace fs = std::filesystem;
using Use = base::FileRule::Use;

/// What the client writes in the persistent folder for itself, beside the store.
constexpr const char* kClientFiles[] = {
    "rivod.log",  // the log, which the application opens there, and the older ones
    "rivod.1.log",      "rivod.2.log", "rivod.3.log",
    "preferences.json",  // the stored preferences
    "push_log.txt",      // the record of scheduled notifications
    "push_log.1.txt",    // its older part, once the record was full
    "ScreenShot.png",    // the picture that sharing hands on
    "qv.tmp",            // the marker that lets the update screen pass over the maintenance notice
};

std::vector<fs::path> KeptPaths() {
    const fs::path folder = engine::Application::PersistentDataPath();
    std::vector<fs::path> kept{HostFramework::Util::DataPath()};
    for (const char* name : kClientFiles) kept.push_back(folder / name);
    return kept;
}

}  // namespace

base::FileRule ScriptFileRule() {
    return base::FileRule(engine::Application::PersistentDataPath(), KeptPaths());
}

fs::path RequireScriptAccess(const fs::path& path, Use use) {
    // Scripts build their paths from the data path. A relative one would mean one folder to the rule and another to
    // whoever forgets to act on the path given back.
    if (!path.is_absolute()) throw base::Error("{0}: scripts name files by their whole path", path.native());
    return ScriptFileRule().Require(path, use);
}

fs::path RequireScriptFolderRemoval(const fs::path& folder) {
    fs::path checked = RequireScriptAccess(folder, Use::Write);
    for (const fs::path& kept : KeptPaths()) {
        if (base::IsInside(checked, kept)) {
            throw base::Error("{0}: it holds files that the host keeps", folder.native());
        }
    }
    return checked;
}

fs::path RequireScriptContent(const fs::path& path) {
    if (path.is_absolute() && !engine::CurrentSettings().packageFolder.empty()) {
        const fs::path package = engine::Application::DataPath();
        if (auto inPackage = base::FileRule(package, {package}).Resolve(path, Use::Read)) return std::move(*inPackage);
    }
    return RequireScriptAccess(path, Use::Read);
}

std::shared_ptr<base::DiskQuota> ScriptDiskQuota() {
    static std::mutex mutex;
    static std::shared_ptr<base::DiskQuota> quota;
    const std::lock_guard lock(mutex);
    const base::FileRule rule = ScriptFileRule();
    const std::size_t limit = engine::Service<script::ScriptLimits>().diskBytes;
    if (!quota || quota->Rule().Root() != rule.Root() || quota->Limit() != limit) {
        quota = std::make_shared<base::DiskQuota>(rule, limit);
    }
    return quota;
}

void WriteScriptFile(const fs::path& checked, std::string_view content) {
    using base::DiskQuota;
    const std::shared_ptr<DiskQuota> quota = ScriptDiskQuota();
    // The folders on the way take room too, and the draft takes the new content's before it replaces the file.
    std::int64_t folders = 0;
    for (fs::path folder = checked.parent_path(); !folder.empty() && !fs::exists(folder); folder = folder.parent_path())
        folders += DiskQuota::kBlock;
    base::DiskChange change(quota.get(), {checked},
                            static_cast<std::int64_t>(DiskQuota::Footprint(content.size())) + folders);
    if (!change.Allowed()) throw base::Error("can't write {0}: {1}", checked.native(), DiskQuota::kFull);
    change.AddBeside(folders);
    base::WriteFileAtomically(checked, content);
}

std::string RequireScriptUrl(const std::string& url) {
    const std::optional<engine::UrlParts> parts = engine::ParseUrl(url);
    if (parts && (parts->scheme == "http" || parts->scheme == "https")) return url;
    if (parts && parts->scheme == "file" && fs::path(parts->path).is_absolute()) {
        return engine::WebRequest::FileUrl(RequireScriptContent(parts->path));
    }
    throw base::Error("{0}: scripts may request http and https, and files of the package or the data folder", url);
}

}  // namespace rivod
