/*
 * Downloads the files that describe a patch from one server and hands their bytes to a save
 * function. A failed download and a failed save are treated alike: both are logged, and the player
 * is asked before the next try. The file list and its digest are fetched as a pair and compared in
 * the store, and the list is parsed only after they match.
 */
#include "launch/update/patch_source.h"

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/md5.h"
#include "engine/assets/bundle.h"
#include "launch/update/prompts.h"
#include "resources/download/http_downloader.h"
#include "resources/store/client_json.h"
#include "resources/store/local_store.h"
#include "resources/store/store_paths.h"

namespace rivod::patch_source {
namespace {

constexpr int kPassesBeforeAsking = 6;

/// Throws Error for bytes that are of no use or can't be written.
using Save = void (*)(std::string_view name, std::string_view bytes);

// The URL is taken by value because the routine outlives the call; the name is only a view, so its
// text must live until the routine ends.
engine::Routine DownloadAndWriteToFile(const std::string url, const std::string_view name, const Save save) {
    const std::string file = base::Format("/{0}/{1}", store::PlatformName(), name);
    const std::string text = base::Format(prompts::Get(prompts::kLoadFailed), file);
    BrenkGame::Network::HttpDownloader downloader(std::vector(1, url));
    for (;;) {
        co_await downloader.Download(file);
        try {
            if (!downloader.Error().empty()) throw base::Error(downloader.Error());
            save(name, downloader.Bytes());
            co_return;
        } catch (const base::Error& error) {
            base::LogError("[DownloadAndWriteToFile]{0},{1}", file, error.what());
        }
        // Stands outside the handler because C++ allows no co_await in a catch block. A successful
        // save has already left through co_return.
        co_await prompts::AwaitOk(text);
    }
}

void SaveClientJson(std::string_view name, std::string_view bytes) {
    const auto bundle = engine::Bundle::FromMemory(std::string(bytes));
    if (!bundle) throw base::Error("{0} is no bundle", name);
    const std::string json = store::ReadClientJsonFromABFile(*bundle);
    if (!json.empty()) LocalStore::SaveBytesToFile(store::NewName(store::kClientJson), json);
}

/// The operator needs both digests to see which of the two files is stale, or the line that is wrong.
void LogMismatch(const std::string& url) {
    const FileList list(base::ReadFile(store::StoreFile(store::kFileList)).value_or(""));
    if (const std::string& line = list.ImpossibleLine(); !line.empty()) {
        // The quoted line is cut to 256 characters, and the digest below to 64, since both come
        // from downloaded files and could be of any length.
        return base::LogError("[TryDownloadFileTxt] files.txt of {0} gives a size that no file has: \"{1}\"", url,
                              line.substr(0, 256));
    }
    base::LogError("[TryDownloadFileTxt] files.txt of {0} has the MD5 {1}, but files.md5 gives \"{2}\"", url,
                   base::Md5HexOfFile(store::StoreFile(store::kFileList)).value_or("(unreadable)"),
                   LocalStore::FileListDigest().substr(0, 64));
}

}  // namespace

engine::Routine TryDownloadClientVersionFile(std::string url) {
    return DownloadAndWriteToFile(std::move(url), store::kVersionBundle, SaveClientJson);
}

engine::Routine TryDownloadFileTxt(const std::string url) {
    const std::string list = base::Format("/{0}/{1}", store::PlatformName(), store::kFileList);
    const std::string text = base::Format(prompts::Get(prompts::kLoadFailed), list);
    // Both files are fetched again in each pass, as either may be the stale one. Passes 1 to 5
    // that end in a mismatch repeat at once; the 6th, the 12th and so on wait for the player
    // first.
    for (int pass = 1;; ++pass) {
        co_await DownloadAndWriteToFile(url, store::kFileList, LocalStore::SaveBytesToFile);
        co_await DownloadAndWriteToFile(url, store::kFileListDigest, LocalStore::SaveBytesToFile);
        if (LocalStore::ReadFileTxtMD5AndCheck()) break;
        LogMismatch(url);
        if (pass % kPassesBeforeAsking == 0) co_await prompts::AwaitOk(text);
    }
    LocalStore::Current().ReadFileTxt();
}

}  // namespace rivod::patch_source
