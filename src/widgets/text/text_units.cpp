/*
 * Converts between the UTF-8 bytes of strings and the UTF-16 units by which generated text is
 * indexed, and finds the line of a unit.
 */
#include "widgets/text/text_units.h"

#include "base/utf16.h"
#include "engine/text/text_generator.h"

namespace rivod {

int LineOf(const engine::TextGenerator& text, int unit) {
    const std::span<const engine::TextLine> lines = text.Lines();
    return static_cast<int>(std::ranges::upper_bound(lines, unit, {}, &engine::TextLine::start) - lines.begin()) - 1;
}

std::string LeadingUnits(std::string_view text, int count) {
    std::u16string units = base::ToUtf16(text).substr(0, std::max(count, 0));
    if (!units.empty() && base::IsHighSurrogate(units.back())) units.pop_back();
    return base::ToUtf8(units);
}

int UnitCounter::UnitsBefore(std::size_t byteOffset) {
    // Counts only the stretch since the last call, so offsets must not fall. A four-byte emoji
    // adds two units.
    m_units += base::Utf16Length(m_text.substr(m_bytes, byteOffset - m_bytes));
    m_bytes = byteOffset;
    return m_units;
}

}  // namespace rivod
