/*
 * Matching runs on UTF-16 keys, so texts are converted on the way in and a masked one on the way
 * back; HasNontext works without the table.
 */
#include "framework/text/word_filter.h"

#include "base/log.h"
#include "base/utf16.h"
#include "engine/core/runtime.h"
#include "framework/config/game_tables.h"

namespace rivod {

WordFilter& WordFilter::Instance() {
    return engine::Service<WordFilter>();
}

bool WordFilter::Initialize() {
    // A repeated call starts from an empty filter and does not add to the former words.
    m_fastFilter.emplace();
    return base::Guarded([this] {
        for (const ConfigRow& row : LoadGameTable(kConfigPath)) m_fastFilter->AddKey(base::ToUtf16(row.Get("string")));
    });
}

bool WordFilter::HasFilterWord(std::string_view text) const {
    return m_fastFilter && m_fastFilter->HasBadWord(base::ToUtf16(text));
}

std::string WordFilter::Filter(std::string_view text, char16_t mask) const {
    // This test also guards the dereference, since it is false while no filter exists.
    return HasFilterWord(text) ? base::ToUtf8(m_fastFilter->Replace(base::ToUtf16(text), mask)) : std::string(text);
}

bool WordFilter::HasNontext(std::string_view text) const {
    return Orvel::Util::WordHelper::HasNontext(base::ToUtf16(text));
}

}  // namespace rivod
