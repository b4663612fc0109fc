/*
 * Reads the package's list of archives and unpacks them one after another into the store, spread
 * over frames. Outside Android an archive is opened where it lies; on Android it is first copied
 * into the store and removed once its entries are out, so a copy that remains is the sign of
 * unfinished work. Each entry is written to a draft and then renamed, so that a half-written file
 * doesn't get its final name. An error ends the routine, and the caller learns the outcome from
 * the stored result.
 */
#include "launch/update/package_unpacker.h"

#include <zip.h>

#include <fstream>

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "engine/platform/application.h"
#include "engine/platform/web_request.h"
#include "resources/store/store_paths.h"

namespace rivod {
namespace {

namespace fs = std::filesystem;

// Counted anew for each archive: one with 45 entries pauses after the 20th and the 40th, and one
// with 19 is unpacked without a pause or a progress report.
constexpr int kOneFrameZipNum = 20;
constexpr std::size_t kBufferSize = 4096;

/// On Android the package is an archive, which only a request can read.
std::string ReadPackageFile(std::string_view name) {
    if (!engine::Application::IsAndroid()) return base::ReadFile(store::PackageFile(name)).value_or("");
    const auto request = engine::WebRequest::Get(engine::WebRequest::FileUrl(store::PackageFile(name)));
    request->Finish();
    return request->TakeBody();
}

/// The entries of one archive, in order. Whatever goes wrong throws Error.
class ArchiveReader {
public:
    explicit ArchiveReader(const fs::path& file)
        : m_archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr), &zip_discard) {
        if (!m_archive) throw base::Error("{0} is no zip archive", file);
    }

    /// False when there is none left.
    bool UnpackNextEntry() {
        if (m_next >= zip_get_num_entries(m_archive.get(), 0)) return false;
        const zip_int64_t index = m_next++;
        const char* rawName = zip_get_name(m_archive.get(), index, ZIP_FL_ENC_RAW);
        // A backslash separates folders only on Windows, so "ui\a.ab" becomes "ui/a.ab" before the
        // name is checked and made into a path.
        const std::string name = base::Replace(rawName ? rawName : "", "\\", "/");
        if (!store::IsSafeName(name)) {
            base::LogError("the zip entry \"{0}\" is refused: it lies outside the store", name);
            return true;
        }
        const fs::path file = store::StoreFile(name);
        fs::create_directories(file.parent_path());
        // An entry such as "ui/" stands for a folder: its path has no file name, and the line
        // above has already made the folder.
        if (file.has_filename()) Extract(index, file);
        return true;
    }

private:
    void Extract(zip_int64_t index, const fs::path& file) {
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(m_archive.get(), index, 0),
                                                                      &zip_fclose);
        // The draft lies in the store like its target, so that the rename replaces an older file
        // in one step.
        const fs::path draft = store::StoreFile(".unpacking.tmp");
        std::ofstream output(draft, std::ios::binary);
        // Stays -1 when the entry or the draft can't be opened. Only a read that reached the end
        // of the entry leaves 0, and the check after the loop relies on that.
        zip_int64_t read = -1;
        while (entry && output && (read = zip_fread(entry.get(), m_buffer.data(), m_buffer.size())) > 0) {
            output.write(m_buffer.data(), read);
        }
        // Closing flushes what is still buffered, so that a full disk shows in the stream's state
        // before the rename.
        output.close();
        if (read != 0 || !output) {
            fs::remove(draft);
            throw base::Error("can't unpack {0}: {1}", file, output ? "the archive is damaged" : "it can't be written");
        }
        fs::rename(draft, file);
    }

    std::unique_ptr<zip_t, void (*)(zip_t*)> m_archive;
    zip_int64_t m_next = 0;
    std::array<char, kBufferSize> m_buffer;
};

}  // namespace

std::optional<ZipInfo> ReadZipInfoFile() {
    const auto lines = base::SplitLines(base::WithoutByteOrderMark(ReadPackageFile(store::kZipInfo)));
    if (lines.empty()) return std::nullopt;
    const auto count = base::ParseInt(lines[0]);
    if (!count) base::LogError("Read zipInfoFile Error 0");
    ZipInfo info{.fileCount = count.value_or(0)};
    // With a count of 0 no archive is listed, so the unpacking loop doesn't run and its progress
    // isn't divided by 0.
    if (info.fileCount == 0) return info;
    if (lines.size() < 2 || !base::ParseInt64(lines[1])) base::LogError("Read zipInfoFile Error 1");
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (!lines[i].empty()) info.archives.push_back(lines[i]);
    }
    return info;
}

bool PackageUnpacker::HasLeftArchives() {
    if (!engine::Application::IsAndroid()) return false;
    // When the store folder can't be opened, the iterator is at its end at once instead of
    // throwing, and the answer is false.
    std::error_code noStore;
    return std::any_of(fs::directory_iterator(store::StoreFolder(), noStore), fs::directory_iterator(),
                       [](const fs::directory_entry& entry) { return entry.path().extension() == ".zip"; });
}

engine::Routine PackageUnpacker::UnZipABFilesToDPath() {
    // An error ends the routine and leaves this result.
    m_result = Result::Failed;
    const bool android = engine::Application::IsAndroid();
    fs::create_directories(store::StoreFolder());
    int unzipFileCnt = 0;
    for (const std::string& name : m_info.archives) {
        const fs::path packed = store::PackageFile(name);
        if (!fs::exists(packed)) {
            m_result = Result::ArchiveMissing;
            co_return;
        }
        const fs::path archive = android ? store::StoreFile(name) : packed;
        if (android) {
            fs::create_directories(archive.parent_path());
            const auto copy = engine::WebRequest::Download(engine::WebRequest::FileUrl(packed), archive);
            co_await copy;
            if (!copy->Error().empty()) throw base::Error("can't copy {0}: {1}", packed, copy->Error());
        }
        ArchiveReader reader(archive);
        for (int entries = 1; reader.UnpackNextEntry(); ++entries) {
            ++unzipFileCnt;
            if (entries % kOneFrameZipNum != 0) continue;
            m_onProgress(static_cast<float>(unzipFileCnt) / m_info.fileCount);
            co_await engine::NextFrame{};
        }
        if (android) fs::remove(archive);
    }
    m_result = Result::Unpacked;
}

}  // namespace rivod
