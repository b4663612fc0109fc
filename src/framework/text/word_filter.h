#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/text/fast_filter.h"

namespace rivod {

/// The words of the table "normal/BadWords". Before Initialize and after Release there are none.
class WordFilter {
public:
    static constexpr const char* kConfigPath = "normal/BadWords";

    static WordFilter& Instance();

    /// A failure is logged and gives false; the words before it stay.
    bool Initialize();
    void Release() { m_fastFilter.reset(); }

    bool HasFilterWord(std::string_view text) const;
    std::string Filter(std::string_view text, char16_t mask = u'*') const;
    bool HasNontext(std::string_view text) const;

private:
    std::optional<Orvel::Util::FastFilter> m_fastFilter;
};

}  // namespace rivod
