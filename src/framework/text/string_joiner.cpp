/*
 * Replacements write through the shared buffer, so they show in all copies of a joiner, whereas
 * lowering the case starts a separate buffer.
 */
#include "framework/text/string_joiner.h"

#include "base/error.h"
#include "base/strings.h"
#include "base/utf16.h"

namespace rivod {

int StringJoiner::Length() const {
    return base::Utf16Length(*m_builder);
}

StringJoiner StringJoiner::Replace(std::string_view from, std::string_view to) const {
    *m_builder = base::Replace(*m_builder, from, to);
    return *this;
}

StringJoiner StringJoiner::Replace(std::string_view from, std::string_view to, int start, int count) const {
    // Subtracting start, not adding it to count, keeps large arguments from overflowing. In a text
    // of 5 units, start 5 with count 0 still passes.
    if (start < 0 || count < 0 || count > Length() - start) {
        throw base::Error("{0} units from {1} lie outside a text of {2}", count, start, Length());
    }
    const std::string& text = *m_builder;
    *m_builder = base::Utf16Substring(text, 0, start) +
                 base::Replace(base::Utf16Substring(text, start, count), from, to) +
                 base::Utf16Substring(text, start + count);
    return *this;
}

StringJoiner StringJoiner::ToLower() const {
    return base::ToLower(*m_builder);
}

}  // namespace rivod
