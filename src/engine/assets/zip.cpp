#include "engine/assets/zip.h"

#include <zip.h>

#include <memory>
#include <utility>
#include <vector>

#include "base/error.h"
#include "engine/core/call_deadline.h"
#include "engine/core/process_memory.h"

namespace rivod::engine {
namespace {

// Real content unpacks to a few times its size; a bomb to a thousand times.
constexpr std::uint64_t kAlwaysAllowed = 64 << 20;
constexpr std::uint64_t kMostSwelling = 50;
constexpr std::uint64_t kLargestContent = 1 << 30;
constexpr zip_uint16_t kFirstDosDate = 1 << 5 | 1;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Source SourceOf(std::string_view bytes) {
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), &zip_source_free);
    if (!source) throw std::bad_alloc();
    return source;
}

Archive Open(const Source& source, int flags) {
    zip_error_t error;
    zip_error_init(&error);
    Archive archive(zip_open_from_source(source.get(), flags, &error), &zip_discard);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!archive) throw base::Error(reason);
    zip_source_keep(source.get());
    return archive;
}

std::uint64_t RoomFor(std::uint64_t archiveBytes) {
    return std::min(kAlwaysAllowed + archiveBytes * kMostSwelling, kLargestContent);
}

std::string ReadEntry(zip_t* archive, const zip_stat_t& entry) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0),
                                                                  &zip_fclose);
    std::string bytes(entry.size, '\0');
    char beyond = 0;
    // Only reading past the end makes the library compare the checksum.
    if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
        zip_fread(file.get(), &beyond, 1) != 0) {
        throw base::Error("{0} is damaged", entry.name);
    }
    return bytes;
}

}  // namespace

FileMap ReadZip(std::string_view bytes, ProcessMemory::Reservation admitted) {
    const Source source = SourceOf(bytes);
    const Archive archive = Open(source, ZIP_RDONLY);
    const std::uint64_t most = RoomFor(bytes.size());
    std::uint64_t room = most;
    std::vector<zip_stat_t> entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        zip_stat_t& entry = entries.emplace_back();
        CallDeadline::Check();
        if (zip_stat_index(archive.get(), i, 0, &entry) != 0) throw base::Error(zip_strerror(archive.get()));
        if (entry.size > room) throw base::Error("{0} unpacks to an unreasonable size", entry.name);
        room -= entry.size;
    }
    // What the entries declare is all that they unpack to; inside a script's call it is weighed before the first.
    const std::uint64_t declared = most - room;
    if (std::cmp_less(admitted.Bytes(), declared)) {
        admitted.Absorb(ProcessMemory::Admit(static_cast<std::size_t>(declared - admitted.Bytes())));
    }
    FileMap files;
    for (const zip_stat_t& entry : entries) {
        CallDeadline::Check();
        files[entry.name] = ReadEntry(archive.get(), entry);
        // The heap holds the entry now.
        admitted.Made(static_cast<std::int64_t>(std::min<std::uint64_t>(entry.size, INT64_MAX)));
    }
    return files;
}

std::optional<std::uint64_t> UnpackedSizeOf(const std::filesystem::path& file) {
    std::error_code failure;
    const std::uintmax_t fileBytes = std::filesystem::file_size(file, failure);
    if (failure) return std::nullopt;
    int error = 0;
    const Archive archive(zip_open(file.c_str(), ZIP_RDONLY, &error), &zip_discard);
    if (!archive) return fileBytes;
    std::uint64_t room = RoomFor(fileBytes);
    const std::uint64_t most = room;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        CallDeadline::Check();
        zip_stat_t entry;
        // ReadZip refuses such an archive before it unpacks anything.
        if (zip_stat_index(archive.get(), i, 0, &entry) != 0 || entry.size > room) return fileBytes;
        room -= entry.size;
    }
    return fileBytes + (most - room);
}

std::string WriteZip(const FileMap& files) {
    const Source target = SourceOf({});
    Archive archive = Open(target, ZIP_TRUNCATE);
    for (const auto& [path, bytes] : files) {
        Source source = SourceOf(bytes);
        const zip_int64_t index = zip_file_add(archive.get(), path.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
        if (index < 0) throw base::Error("{0}: {1}", path, zip_strerror(archive.get()));
        source.release();
        zip_file_set_dostime(archive.get(), index, 0, kFirstDosDate, 0);
        zip_set_file_compression(archive.get(), index, ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(archive.get()) != 0) throw base::Error(zip_strerror(archive.get()));
    archive.release();

    zip_stat_t written;
    if (zip_source_stat(target.get(), &written) != 0 || zip_source_open(target.get()) != 0) {
        throw base::Error("the archive could not be written");
    }
    std::string bytes(written.size, '\0');
    zip_source_read(target.get(), bytes.data(), bytes.size());
    zip_source_close(target.get());
    return bytes;
}

}  // namespace rivod::engine
