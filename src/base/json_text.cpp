#include <nlohmann/json.hpp>

#include <array>

#include "base/error.h"
#include "base/json.h"
#include "base/json_bound.h"
#include "base/safe_point.h"
#include "base/strings.h"

namespace rivod::base {
namespace {

using Library = nlohmann::json;

constexpr std::size_t kMaximumDepth = 200;

/// What one more entry of `list` allocates: the list again at twice the size, once it is full.
template <class List>
std::size_t Growth(const List& list) {
    if (list.size() < list.capacity()) return 0;
    return std::max<std::size_t>(2 * list.capacity(), 1) * sizeof(typename List::value_type);
}

/// A position in the text that tells how far the parser has read, which the parser itself tells only on its own errors.
struct Cursor {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char& operator*() const { return **at; }
    bool operator==(const Cursor& other) const { return *at == *other.at; }

    Cursor& operator++() {
        ++*at;
        return *this;
    }

    const char** at;
};

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text), m_at(text.data()) {}

    Json Read() {
        const char* end = m_text.data() + m_text.size();
        Library::sax_parse(Cursor{&m_at}, Cursor{&end}, this);
        return std::move(m_root);
    }

    bool null() { return Add(Json()); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(std::int64_t value) { return Add(value); }
    bool number_float(double value, const std::string&) { return Add(value); }
    bool string(std::string& value) { return Add(std::move(value)); }
    bool binary(Library::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(Json::Object()); }
    bool start_array(std::size_t) { return Open(Json::Array()); }
    bool end_array() { return Close(); }

    bool number_unsigned(std::uint64_t value) {
        return std::in_range<std::int64_t>(value) ? Add(value) : Add(static_cast<double>(value));
    }

    bool key(std::string& name) {
        // Each member is a safe point of a metered parse, and so is each entry of a list.
        SafePoint(Growth(m_open.back().AsObject()));
        m_open.back().AsObject().emplace_back(std::move(name), Json());
        return true;
    }

    bool end_object() {
        MergeRepeatedKeys(m_open.back().AsObject());
        return Close();
    }

    bool parse_error(std::size_t, const std::string&, const Library::exception& error) {
        const std::string_view message = error.what();
        const std::size_t reason = std::min(message.find("syntax error"), message.find("number overflow"));
        Fail(reason == message.npos ? message : message.substr(reason));
    }

private:
    /// A repeated key keeps its first place and its last value.
    static void MergeRepeatedKeys(Json::Object& members) {
        if (members.size() < 2) return;
        SafePoint(members.size() * sizeof(std::string_view));
        std::vector<std::string_view> keys;
        keys.reserve(members.size());
        for (const auto& member : members) keys.emplace_back(member.first);
        std::ranges::sort(keys);
        if (std::ranges::adjacent_find(keys) == keys.end()) return;

        // The merged members, and the places of their names, which are at most as many.
        SafePoint(Growth(members) + members.size() * (sizeof(Json::Object::value_type) + sizeof(std::size_t)));
        Json::Object merged;
        StringMap<std::size_t> places;
        for (auto& [name, value] : members) {
            const auto [place, added] = places.try_emplace(name, merged.size());
            if (added) merged.emplace_back(std::move(name), Json());
            merged[place->second].second = std::move(value);
        }
        members = std::move(merged);
    }

    bool Add(Json value) {
        if (m_open.empty()) {
            m_root = std::move(value);
        } else if (m_open.back().IsArray()) {
            SafePoint(Growth(m_open.back().AsArray()));
            m_open.back().AsArray().push_back(std::move(value));
        } else {
            m_open.back().AsObject().back().second = std::move(value);
        }
        return true;
    }

    bool Open(Json container) {
        if (m_open.size() == kMaximumDepth) Fail(Format("nested deeper than {0} levels", kMaximumDepth));
        SafePoint(Growth(m_open));
        m_open.push_back(std::move(container));
        return true;
    }

    bool Close() {
        Json container = std::move(m_open.back());
        m_open.pop_back();
        return Add(std::move(container));
    }

    [[noreturn]] void Fail(std::string_view reason) const {
        constexpr std::size_t kShown = 200;
        const std::string_view read(m_text.data(), m_at);
        const std::size_t lineStart = read.rfind('\n') + 1;
        throw Error("malformed JSON at line {0}, column {1}: {2}", std::ranges::count(read, '\n') + 1,
                    read.size() - lineStart, reason.substr(0, kShown));
    }

    std::string_view m_text;
    const char* m_at;
    std::vector<Json> m_open;
    Json m_root;
};

class Writer {
public:
    explicit Writer(int indent) : m_indent(indent) {}

    std::string Write(const Json& value) {
        WriteValue(value, 0);
        return std::move(m_text);
    }

private:
    void WriteValue(const Json& value, int depth) {
        if (value.IsArray()) return WriteList(value.AsArray(), "[]", depth);
        if (value.IsObject()) return WriteList(value.AsObject(), "{}", depth);
        if (value.IsString()) return WriteScalar(value.AsString());
        if (value.IsInteger()) return WriteScalar(value.AsInt64());
        if (value.IsDouble()) return WriteScalar(value.AsDouble());
        WriteScalar(value.IsBool() ? Library(value.AsBool()) : Library());
    }

    void WriteValue(const Json::Object::value_type& member, int depth) {
        WriteScalar(member.first);
        m_text += m_indent < 0 ? ":" : ": ";
        WriteValue(member.second, depth);
    }

    template <class List>
    void WriteList(const List& list, std::string_view brackets, int depth) {
        m_text += brackets[0];
        for (const auto& item : list) {
            if (&item != &list.front()) m_text += ',';
            BreakLine(depth + 1);
            WriteValue(item, depth + 1);
        }
        if (!list.empty()) BreakLine(depth);
        m_text += brackets[1];
    }

    void WriteScalar(const Library& value) { m_text += value.dump(-1, ' ', false, Library::error_handler_t::replace); }

    void BreakLine(int depth) {
        if (m_indent >= 0) m_text.append(1, '\n').append(static_cast<std::size_t>(depth * m_indent), ' ');
    }

    int m_indent;
    std::string m_text;
};

}  // namespace

std::size_t JsonParseBound(std::string_view text) {
    // Whether each open list, by depth, is an object; deeper than the parser goes is weighed as an object.
    std::array<bool, kMaximumDepth + 1> isObject{};
    std::size_t depth = 0;
    // Each list is weighed as holding one more entry than its commas tell, whether it is empty or not.
    std::size_t entries = 0;
    std::size_t members = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                ++depth;
                if (depth <= kMaximumDepth) isObject[depth] = c == '{';
                ++(c == '{' ? members : entries);
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            case ',': ++(depth > kMaximumDepth || isObject[depth] ? members : entries); break;
            default: break;
        }
    }
    // A list's last growth leaves it at most twice as large as its entries, and holds the list before it meanwhile;
    // every string, whether a name or a value, is at most as long as the text, and the parser's own copy of the one
    // that it reads lies beside them.
    return 3 * (entries * sizeof(Json) + members * sizeof(Json::Object::value_type)) + 3 * text.size() + sizeof(Json);
}

Json Json::Parse(std::string_view text) {
    return Reader(WithoutByteOrderMark(text)).Read();
}

std::string Json::Dump(int indent) const {
    return Writer(indent).Write(*this);
}

}  // namespace rivod::base
