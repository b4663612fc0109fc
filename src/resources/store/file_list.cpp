/*
 * Splits a file list into two lookups by name, one for sizes and one for digests, which the
 * constructor fills and the getters only read.
 */
#include "resources/store/file_list.h"

#include "base/numbers.h"
#include "base/strings.h"

namespace rivod {

FileList::FileList(std::string_view text) {
    for (const std::string& line : base::Split(base::WithoutByteOrderMark(text), '\n')) {
        const std::vector<std::string> fields = base::Split(base::TrimEnd(line), '|');
        if (fields.size() != 2 && fields.size() != 3) continue;
        // "a|12|ff" lists size 12 and digest ff. "a|-1|ff" still lists the digest, but gives no
        // size and is kept as the impossible line if it is the first such.
        if (const auto size = base::ParseInt64(fields[1]); size && *size >= 0 && *size <= kLargestSize) {
            m_sizes[fields[0]] = *size;
        } else if (m_impossible.empty()) {
            m_impossible = base::TrimEnd(line);
        }
        if (fields.size() == 3) m_digests[fields[0]] = fields[2];
    }
}

std::optional<std::int64_t> FileList::Size(const std::string& name) const {
    const auto found = m_sizes.find(name);
    return found == m_sizes.end() ? std::nullopt : std::optional(found->second);
}

// The pointer leads into this list and must not outlive it or an assignment to it.
const std::string* FileList::MD5(const std::string& name) const {
    const auto found = m_digests.find(name);
    return found == m_digests.end() ? nullptr : &found->second;
}

}  // namespace rivod
