#pragma once

#include <string>
#include <string_view>

namespace rivod {
namespace engine {
class TextGenerator;
}

/// The line of a generated text on which a unit stands.
int LineOf(const engine::TextGenerator& text, int unit);

/// The first `count` UTF-16 units of a text, or one fewer where that would split a surrogate pair.
std::string LeadingUnits(std::string_view text, int count);

/// Turns rising byte offsets of one text into UTF-16 indices, in time that grows with the text and not with the calls.
class UnitCounter {
public:
    explicit UnitCounter(std::string_view text) : m_text(text) {}

    int UnitsBefore(std::size_t byteOffset);

private:
    std::string_view m_text;
    std::size_t m_bytes = 0;
    int m_units = 0;
};

}  // namespace rivod
