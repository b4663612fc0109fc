#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>

#include "base/files.h"

namespace rivod::base {

/// Holds what code from outside keeps in a folder to a number of bytes: every file and folder there that its rule
/// lets it write, whoever wrote it. What the rule keeps for the host is not counted and never refused.
///
/// Each entry counts what it takes on a disk of 4 KiB blocks: a file its size rounded up to whole blocks, at least one,
/// and a folder or link one. A file's size is its length, so a write far past a file's end counts the whole gap: a
/// sparse file takes that much room wherever it is copied. The count is measured once, by a walk of the folder at the
/// first use, and then moved by the changes that the writers measure before and after each step (Grow, Adjust). Any
/// thread may use it.
class DiskQuota {
public:
    static constexpr std::uint64_t kBlock = 4096;
    /// What a refused write gives, as the system does for a full disk, so that a script's handling of one holds.
    static constexpr const char* kFull = "No space left on device";

    /// A limit of 0 is none.
    DiskQuota(FileRule rule, std::uint64_t limit) : m_rule(std::move(rule)), m_limit(limit) {}

    /// What a file of `size` bytes takes.
    static std::uint64_t Footprint(std::uint64_t size) {
        return size == 0 ? kBlock : (size + kBlock - 1) / kBlock * kBlock;
    }
    /// What is at `path` takes now, links not followed; 0 when nothing is.
    static std::uint64_t FootprintAt(const std::filesystem::path& path);

    /// Counts `growth` bytes more when they fit under the limit, and gives whether they did. Nothing that shrinks or
    /// keeps the count is refused.
    bool Grow(std::int64_t growth);
    /// Moves the count by a change that has happened, such as the difference between what a step was allowed and what
    /// it did. Never refuses.
    void Adjust(std::int64_t change);

    std::uint64_t Used();
    std::uint64_t Limit() const { return m_limit; }
    const FileRule& Rule() const { return m_rule; }

private:
    /// Under the lock.
    void Measure();

    const FileRule m_rule;
    const std::uint64_t m_limit;
    std::mutex m_mutex;
    std::optional<std::int64_t> m_used;
};

/// One change to the files at `paths` that the quota counts: a step allowed `worst` bytes of growth, measured before
/// and after it, so that the count follows what the step really did.
class DiskChange {
public:
    /// Measures the paths, and takes `worst`. Check Allowed() before the step. Without a quota it counts nothing and
    /// refuses nothing.
    DiskChange(DiskQuota* quota, std::initializer_list<std::filesystem::path> paths, std::int64_t worst = 0);
    /// Counts what the paths hold now, whatever the step did or threw.
    ~DiskChange();
    DiskChange(const DiskChange&) = delete;
    DiskChange& operator=(const DiskChange&) = delete;

    bool Allowed() const { return m_allowed; }
    /// Asks for `more` bytes of growth on top of what the step was allowed, for a step that grows as it goes, such as a
    /// download. Gives whether they fit; a refusal leaves the allowance as it was.
    bool Grow(std::int64_t more);
    /// The paths' footprint before the step.
    std::int64_t Before() const { return m_before; }
    /// Bytes that the step makes beside the paths, such as folders, which the paths' footprint does not show.
    void AddBeside(std::int64_t bytes) { m_beside += bytes; }

private:
    std::int64_t Footprints() const;

    DiskQuota* m_quota;
    std::vector<std::filesystem::path> m_paths;
    std::int64_t m_before = 0;
    std::int64_t m_worst = 0;
    std::int64_t m_beside = 0;
    bool m_allowed = true;
};

}  // namespace rivod::base
