/*
 * Reads files whole, replaces them through a draft that is renamed into place, and judges paths by
 * their spelling. WriteFileAtomically passes its content to WriteNewFile, which returns an error
 * code so that the caller can remove the draft before throwing. FileRule stores its folders in the
 * single spelling that Plain gives, and Resolve compares names against them through IsInside;
 * Require and Refusal turn its empty answer into an error text.
 */
#include "base/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>

#include "base/error.h"

namespace rivod::base {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

std::error_code WriteAll(int file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(file, content.data(), content.size());
        if (written < 0 && errno != EINTR) return LastError();
        // write may take only part of the content, so the rest is offered again; after EINTR
        // nothing is dropped and the same bytes are tried once more.
        if (written > 0) content.remove_prefix(written);
    }
    return {};
}

std::error_code WriteNewFile(const fs::path& path, std::string_view content) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) return LastError();
    std::error_code error = WriteAll(file, content);
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (!error && fdatasync(file) != 0) error = LastError();
    if (close(file) != 0 && !error) error = LastError();
    return error;
}

fs::path Normal(const fs::path& path) {
    std::error_code ignored;
    return fs::absolute(path.empty() ? "." : path, ignored).lexically_normal();
}

/// Normal, and without a closing separator, so that one folder has one spelling.
fs::path Plain(const fs::path& path) {
    fs::path normal = Normal(path);
    if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
    return normal;
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;

    // The size is only a hint: the kernel's own files claim to be empty.
    std::string content;
    content.reserve(size);
    char block[1 << 16];
    while (file.read(block, sizeof block) || file.gcount() > 0) content.append(block, file.gcount());
    if (file.bad()) return std::nullopt;
    return content;
}

void WriteFileAtomically(const fs::path& path, std::string_view content) {
    static std::atomic<unsigned> serial;
    // Beside the target, because rename can't cross file systems; the process id and serial keep
    // concurrent writers' drafts apart.
    const fs::path draft = path.parent_path() / Format(".{0}-{1}.tmp", getpid(), serial++);

    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    if (!error) error = WriteNewFile(draft, content);
    if (!error) fs::rename(draft, path, error);
    if (!error) return;

    std::error_code ignored;
    fs::remove(draft, ignored);
    throw Error("can't write {0}: {1}", path, error.message());
}

bool IsInside(const fs::path& root, const fs::path& path) {
    // The system would stop reading at a zero byte, and so open another file than the one judged here.
    if (path.native().find('\0') != std::string::npos) return false;
    // For the root /data, "/data/a" gives "a"; /data itself gives "." and "/database" gives
    // "../database", so both are refused.
    const fs::path relative = Normal(path).lexically_relative(Normal(root));
    return !relative.empty() && *relative.begin() != "." && *relative.begin() != "..";
}

fs::path PathInside(const fs::path& root, std::string_view name) {
    const fs::path path = root / name;
    // An absolute name would replace root in `root / name`, so it is refused even when it points
    // inside.
    if (name.starts_with('/') || !IsInside(root, path)) throw Error("\"{0}\" lies outside {1}", name, root);
    return path.lexically_normal();
}

FileRule::FileRule(const fs::path& root, const std::vector<fs::path>& kept) : m_root(Plain(root)) {
    for (const fs::path& folder : kept) m_kept.push_back(Plain(folder));
}

std::optional<fs::path> FileRule::Resolve(const fs::path& name, Use use) const {
    // Without this test Normal would read the empty root as the working folder and let names below
    // it through.
    if (m_root.empty()) return std::nullopt;
    const fs::path path = name.is_absolute() ? name : m_root / name;
    if (!IsInside(m_root, path)) return std::nullopt;
    fs::path normal = Plain(path);
    if (use == Use::Write) {
        for (const fs::path& kept : m_kept) {
            if (normal == kept || IsInside(kept, normal)) return std::nullopt;
        }
    }
    return normal;
}

fs::path FileRule::Require(const fs::path& name, Use use) const {
    std::optional<fs::path> path = Resolve(name, use);
    if (!path) throw Error("{0}", Refusal(name, use));
    return std::move(*path);
}

std::string FileRule::Refusal(const fs::path& name, Use use) const {
    const fs::path path = name.is_absolute() || m_root.empty() ? name : m_root / name;
    // Inside the root, a refused write can only have met a kept path, so this text is right only
    // after Resolve has refused.
    if (!m_root.empty() && use == Use::Write && IsInside(m_root, path)) {
        return Format("{0}: the host keeps that file, and it may only be read", name.native());
    }
    return Format("{0}: only files inside the data folder may be used", name.native());
}

}  // namespace rivod::base
