#pragma once

#include <string>
#include <string_view>

#include "engine/core/asset.h"

namespace rivod::engine {

/// A file's bytes as they are: a script, a table.
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string bytes) : m_bytes(std::move(bytes)) {}

    const std::string& Bytes() const { return m_bytes; }
    /// Without a byte-order mark.
    std::string_view Text() const {
        return std::string_view(m_bytes).substr(m_bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    }

private:
    void OnDestroy() override { m_bytes = std::string(); }

    std::string m_bytes;
};

}  // namespace rivod::engine
