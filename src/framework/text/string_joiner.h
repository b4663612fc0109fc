#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/format.h"

namespace rivod {

/// A text that is built in place. Copies are names for one buffer, and positions count UTF-16 units.
class StringJoiner {
public:
    StringJoiner(std::string text = {}) : m_builder(std::make_shared<std::string>(std::move(text))) {}

    operator std::string() const { return *m_builder; }
    const std::string& ToString() const { return *m_builder; }
    int Length() const;

    /// Appends the value's text to this very joiner.
    template <class T>
    StringJoiner operator+(const T& value) const {
        *m_builder += base::Format("{0}", value);
        return *this;
    }

    StringJoiner Replace(std::string_view from, std::string_view to) const;
    /// Throws Error for a range outside the text.
    StringJoiner Replace(std::string_view from, std::string_view to, int start, int count) const;
    /// A new joiner.
    StringJoiner ToLower() const;

private:
    std::shared_ptr<std::string> m_builder;
};

struct StringBuilderExtension {
    /// Empties a text and gives its storage back.
    static void Clear(std::string& builder) { std::string().swap(builder); }
};

}  // namespace rivod
