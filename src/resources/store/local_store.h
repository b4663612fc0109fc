#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/web_request.h"
#include "resources/store/file_list.h"

namespace rivod {

enum class DPathABFileState { None, DirectoryNotExist, ExistAndMD5Same, ExistAndMD5Diff, FileNotExist, MD5NotExit };

/// The store's platform folder and its lists: files.txt says what the files should be, files_verify.txt what they are
/// known to be. Every file is written whole or not at all, and a write that fails throws Error.
class LocalStore {
public:
    static LocalStore& Current();

    static void SaveBytesToFile(std::string_view name, std::string_view bytes);
    static bool CheckDPathABFileExist(std::string_view name);

    /// Parses the store's files.txt.
    void ReadFileTxt();
    const FileList& Files() const { return m_files; }
    /// Whether the store's files.txt is whole: it has the digest that its files.md5 gives, and no line of it gives a
    /// size that no file has. A server's digest vouches for what it sent, not for the sizes making sense.
    static bool ReadFileTxtMD5AndCheck();
    /// That digest: the first line of files.md5 without its trailing blanks, or empty.
    static std::string FileListDigest();
    /// Whether the lists match each other and the store's manifest. Matching lists are parsed.
    bool CheckListsAndManifest();

    void ReadFileTxtVerify();
    /// Replaces files_verify.txt by the store's files.txt, when there is one.
    static void CopyFilsTextToFilesTextVerity();
    /// Makes a missing files_verify.txt of the package's files.txt.
    static void SeedVerifyFromPackage();

    /// With `useVerifyList`, a digest recorded there is believed without reading the file.
    DPathABFileState CheckDPathABFileState(const std::string& name, bool useVerifyList) const;
    bool CheckABFileExistAndMD5(const std::string& name, bool useVerifyList) const {
        return CheckDPathABFileState(name, useVerifyList) == DPathABFileState::ExistAndMD5Same;
    }
    /// Whether the two lists give different digests.
    bool IsKnownToDiffer(const std::string& name) const;

    /// Where a download of that file goes: a bundle to its own place, the manifest to its "New" name. The folders on
    /// the way are made. Throws for a name that would lie outside the store, or a folder that can't be made.
    static std::filesystem::path DownloadTarget(const std::string& name);
    /// What a download of that file must be to be kept, as files.txt lists it.
    engine::WebRequest::FileChecks DownloadChecks(const std::string& name, std::int64_t unlistedSize) const;
    /// Records a bundle that a download has put into the store in files_verify.txt, for the next launch.
    static void RecordDownloadedBundle(const std::string& name, std::int64_t size, const std::string& digest);
    /// A downloaded manifest lies under its "New" name: it is promoted at the end of the update.
    void NoteDownloadedManifest() { m_NeedRefreshDPathBundleManifestFile = true; }
    /// Promotes a downloaded manifest, and with it a downloaded client.json.
    void RefreshDPathManifestFileAndClientJson();
    /// Removes the half-written files and the partial downloads that a killed client left.
    void RemoveDrafts() const;

private:
    std::string ListedDigest(const std::string& name) const;

    FileList m_files;
    FileList m_verified;
    bool m_NeedRefreshDPathBundleManifestFile = false;
};

}  // namespace rivod
