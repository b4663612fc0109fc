/*
 * Compares the store's files with the digests that files.txt lists, and moves an update's last
 * files into place. The checks of single files take their digests from the parsed lists m_files
 * and m_verified, so ReadFileTxt and ReadFileTxtVerify have to run before them, and again when the
 * lists on disk change. A downloaded manifest waits under a second name until
 * RefreshDPathManifestFileAndClientJson renames it, which happens only after
 * NoteDownloadedManifest has set the flag.
 */
#include "resources/store/local_store.h"

#include <fstream>

#include "base/error.h"
#include "base/files.h"
#include "base/md5.h"
#include "base/strings.h"
#include "engine/core/runtime.h"
#include "resources/store/store_paths.h"

namespace rivod {
namespace {

namespace fs = std::filesystem;

// A missing file and an empty one look alike here; either parses to a FileList without entries.
std::string ReadStoreText(std::string_view name) {
    return base::ReadFile(store::StoreFile(name)).value_or("");
}

/// One write for the whole line, so that a kill leaves all of it or none.
void AddToFileTxtVerify(const fs::path& list, const std::string& name, std::int64_t size, const std::string& digest) {
    // Append mode creates a missing list and keeps the earlier lines. A second record for a name
    // needs no clean-up, since FileList lets the later line count.
    std::ofstream file(list, std::ios::binary | std::ios::app);
    file << base::Format("{0}|{1}|{2}\n", base::Replace(name, "\\", "/"), size, digest) << std::flush;
    // The test must follow the flush: before it the line could still be in the buffer, and a
    // failed write would go unnoticed.
    if (!file) throw base::Error("can't write {0}", list);
}

/// A copy that lacks its last line end would swallow the first line appended to it.
void WriteVerifyList(const fs::path& source) {
    auto text = base::ReadFile(source);
    if (!text || text->empty()) return;
    if (!text->ends_with('\n')) *text += '\n';
    // Equal text is not written again. Records appended since the last copy make the texts differ,
    // and the replacement then drops them.
    if (*text != ReadStoreText(store::kVerifyList)) LocalStore::SaveBytesToFile(store::kVerifyList, *text);
}

}  // namespace

LocalStore& LocalStore::Current() {
    return engine::Service<LocalStore>();
}

void LocalStore::SaveBytesToFile(std::string_view name, std::string_view bytes) {
    base::WriteFileAtomically(store::StoreFile(name), bytes);
}

bool LocalStore::CheckDPathABFileExist(std::string_view name) {
    // A folder of that name doesn't count, and a failed query reads as absent. An unsafe name
    // still throws, because StoreFile runs first.
    std::error_code ignored;
    return fs::is_regular_file(store::StoreFile(name), ignored);
}

void LocalStore::ReadFileTxt() {
    m_files = FileList(ReadStoreText(store::kFileList));
}

bool LocalStore::ReadFileTxtMD5AndCheck() {
    // One read serves both tests, so the digest and the sizes are judged on the same bytes.
    const std::optional<std::string> list = base::ReadFile(store::StoreFile(store::kFileList));
    return list && base::Md5Hex(*list) == FileListDigest() && FileList(*list).ImpossibleLine().empty();
}

std::string LocalStore::FileListDigest() {
    const auto lines = base::SplitLines(base::WithoutByteOrderMark(ReadStoreText(store::kFileListDigest)));
    return lines.empty() ? "" : std::string(base::TrimEnd(lines.front()));
}

// The order matters: m_files is replaced only by a list that has passed its own check, and the
// manifest's digest is then looked up in it. With false the manifest's bytes are hashed, whatever
// files_verify.txt records.
bool LocalStore::CheckListsAndManifest() {
    if (!ReadFileTxtMD5AndCheck()) return false;
    ReadFileTxt();
    return CheckABFileExistAndMD5(store::PlatformName(), false);
}

void LocalStore::ReadFileTxtVerify() {
    m_verified = FileList(ReadStoreText(store::kVerifyList));
}

void LocalStore::CopyFilsTextToFilesTextVerity() {
    WriteVerifyList(store::StoreFile(store::kFileList));
}

void LocalStore::SeedVerifyFromPackage() {
    if (!CheckDPathABFileExist(store::kVerifyList)) WriteVerifyList(store::PackageFile(store::kFileList));
}

DPathABFileState LocalStore::CheckDPathABFileState(const std::string& name, bool useVerifyList) const {
    if (!CheckDPathABFileExist(name)) return DPathABFileState::FileNotExist;
    const std::string* listed = m_files.MD5(name);
    if (!listed) return DPathABFileState::MD5NotExit;
    const std::string* recorded = useVerifyList ? m_verified.MD5(name) : nullptr;
    const bool same = recorded ? *recorded == *listed : base::Md5HexOfFile(store::StoreFile(name)) == *listed;
    return same ? DPathABFileState::ExistAndMD5Same : DPathABFileState::ExistAndMD5Diff;
}

// A name that lacks a digest in either list gives false. The file itself is not looked at, not
// even for its presence.
bool LocalStore::IsKnownToDiffer(const std::string& name) const {
    const std::string* listed = m_files.MD5(name);
    const std::string* recorded = m_verified.MD5(name);
    return listed && recorded && *listed != *recorded;
}

std::string LocalStore::ListedDigest(const std::string& name) const {
    const std::string* listed = m_files.MD5(name);
    return listed ? *listed : "";
}

fs::path LocalStore::DownloadTarget(const std::string& name) {
    // The manifest in use must stay untouched while the update runs, hence the other name. An
    // unsafe name throws here, before a folder is made.
    const fs::path file = store::StoreFile(store::IsManifestName(name) ? store::NewName(name) : name);
    fs::create_directories(file.parent_path());
    return file;
}

engine::WebRequest::FileChecks LocalStore::DownloadChecks(const std::string& name, std::int64_t unlistedSize) const {
    const auto listed = m_files.Size(name);
    // A listed size of 0 also takes precedence over `unlistedSize`, which counts only for a name
    // without a listed size.
    return {.largestBody = listed ? std::max<std::int64_t>(*listed, 0) : unlistedSize, .md5 = ListedDigest(name)};
}

void LocalStore::RecordDownloadedBundle(const std::string& name, std::int64_t size, const std::string& digest) {
    // Only the list on disk grows; m_verified doesn't know the record until ReadFileTxtVerify runs
    // again.
    AddToFileTxtVerify(store::StoreFile(store::kVerifyList), name, size, digest);
}

void LocalStore::RefreshDPathManifestFileAndClientJson() {
    // The flag is cleared up front, so a second call does nothing, and after an exception below
    // the flag has to be set again for another try.
    if (!std::exchange(m_NeedRefreshDPathBundleManifestFile, false)) return;

    // The manifest goes last: until it matches files.txt, the next launch takes the update up again.
    const fs::path clientJson = store::StoreFile(store::NewName(store::kClientJson));
    if (fs::exists(clientJson)) fs::rename(clientJson, store::StoreFile(store::kClientJson));

    const std::string name = store::PlatformName();
    const fs::path downloaded = store::StoreFile(store::NewName(name));
    if (!fs::exists(downloaded)) return;
    const fs::path back = store::StoreFile(name + "Back");
    std::error_code noOldManifest;
    // The link keeps the old manifest's content under a "Back" name during the rename. A first
    // download has no old manifest, so a failure here is ignored.
    fs::create_hard_link(store::StoreFile(name), back, noOldManifest);
    fs::rename(downloaded, store::StoreFile(name));
    fs::remove(back);
}

void LocalStore::RemoveDrafts() const {
    constexpr std::string_view kPartial = ".part";
    const fs::path folder = store::StoreFolder();
    std::error_code error;
    // Paths are gathered first and removed after the walk, since removing files during it would
    // change the folders under the iterator.
    std::vector<fs::path> drafts;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename();
        // A bundle of its own may end like a partial download.
        const std::string relative = it->path().lexically_relative(folder).generic_string();
        // This relies on m_files being parsed: "ui/a.part" stays when files.txt lists it and is
        // removed when it doesn't.
        const bool partial = name.ends_with(kPartial) && !m_files.Size(relative) && !m_files.MD5(relative);
        if ((name.starts_with('.') && name.ends_with(".tmp")) || partial) drafts.push_back(it->path());
    }
    for (const fs::path& draft : drafts) fs::remove(draft, error);
}

}  // namespace rivod
