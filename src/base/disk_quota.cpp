/*
 * Keeps a running byte count for a folder and tests growth against a limit. DiskChange reserves
 * the worst case through Grow before a step, and its destructor calls Adjust to swap that reserve
 * for the measured difference. The count is shared under one mutex, and the public calls that use
 * it measure the folder first if that has not happened yet.
 */
#include "base/disk_quota.h"

#include <sys/stat.h>

namespace rivod::base {
namespace {

namespace fs = std::filesystem;

}  // namespace

std::uint64_t DiskQuota::FootprintAt(const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return 0;
    return S_ISREG(status.st_mode) ? Footprint(static_cast<std::uint64_t>(status.st_size)) : kBlock;
}

bool DiskQuota::Grow(std::int64_t growth) {
    const std::lock_guard lock(m_mutex);
    Measure();
    if (growth > 0 && m_limit != 0 && *m_used + growth > static_cast<std::int64_t>(m_limit)) return false;
    *m_used += growth;
    return true;
}

void DiskQuota::Adjust(std::int64_t change) {
    const std::lock_guard lock(m_mutex);
    Measure();
    *m_used = std::max<std::int64_t>(*m_used + change, 0);
}

std::uint64_t DiskQuota::Used() {
    const std::lock_guard lock(m_mutex);
    Measure();
    return static_cast<std::uint64_t>(*m_used);
}

void DiskQuota::Measure() {
    if (m_used) return;
    std::int64_t used = 0;
    std::error_code error;
    fs::recursive_directory_iterator entry(m_rule.Root(), fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        // What the host keeps is its own, and so is everything below it.
        if (!m_rule.Resolve(entry->path(), FileRule::Use::Write)) {
            entry.disable_recursion_pending();
            continue;
        }
        used += static_cast<std::int64_t>(FootprintAt(entry->path()));
    }
    m_used = used;
}

DiskChange::DiskChange(DiskQuota* quota, std::initializer_list<fs::path> paths, std::int64_t worst)
    : m_quota(quota), m_paths(paths), m_worst(worst) {
    if (!m_quota) return;
    m_before = Footprints();
    m_allowed = m_quota->Grow(m_worst);
}

DiskChange::~DiskChange() {
    // A file going from 4096 to 8192 bytes with 12288 reserved gives 8192 - 4096 - 12288 = -8192,
    // which hands the unused part back. After a refusal nothing was counted, so nothing is moved.
    if (m_quota && m_allowed) m_quota->Adjust(Footprints() - m_before + m_beside - m_worst);
}

bool DiskChange::Grow(std::int64_t more) {
    // Without a quota m_allowed is still true, and after a refusal it is false, so it answers both
    // cases.
    if (!m_quota || !m_allowed) return m_allowed;
    if (!m_quota->Grow(more)) return false;
    m_worst += more;
    return true;
}

std::int64_t DiskChange::Footprints() const {
    std::int64_t total = 0;
    for (const fs::path& path : m_paths) total += static_cast<std::int64_t>(DiskQuota::FootprintAt(path));
    return total;
}

}  // namespace rivod::base
