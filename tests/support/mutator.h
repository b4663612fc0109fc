/*
 * Turns a valid file into a damaged one for tests of a reader, drawing each choice from one
 * generator seeded by a name. File parses its input and changes a value or two in the tree, or
 * falls to flips, cuts and splices of raw bytes. Since the draws share one sequence, an extra
 * call, or one in another order, changes all the damage that follows.
 */
#pragma once

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/json.h"

namespace rivod::test {

/// Damages files, in the same way on every run. MUTATION_ROUNDS in the environment asks for a longer search.
class Mutator {
public:
    /// Seeded with the file's name, so that adding a file changes nothing for the others.
    explicit Mutator(std::string_view name) {
        std::seed_seq seed(name.begin(), name.end());
        m_random.seed(seed);
    }

    static int Rounds(int usual) {
        const char* wanted = std::getenv("MUTATION_ROUNDS");
        return wanted ? std::atoi(wanted) : usual;
    }

    // The count must not be zero. The plain remainder keeps runs alike across standard libraries,
    // which a uniform_int_distribution would not promise.
    std::size_t Below(std::size_t count) { return m_random() % count; }

    /// JSON mostly stays well-formed, or nothing but the parser would see it.
    std::string File(std::string bytes) {
        if (Below(8) == 0) return Bytes(std::move(bytes));
        try {
            return Json(base::Json::Parse(bytes)).Dump();
        } catch (const base::Error&) {
            // The text was parsed without being moved from, so it is still whole here.
            return Bytes(std::move(bytes));
        }
    }

    base::Json Json(base::Json json) {
        for (std::size_t changes = 1 + Below(2); changes > 0; --changes) {
            std::vector<base::Json*> values;
            // Gathered afresh for each change, since the last assignment may have destroyed nested
            // values that older pointers led to. The root is in the list too, so it is never empty
            // and the whole document can be replaced.
            Collect(json, values);
            base::Json& value = *values[Below(values.size())];
            value = Below(4) == 0 ? Misplaced(values) : Changed(value, values);
        }
        return json;
    }

    std::string Bytes(std::string bytes) {
        // The zeros need their length given, or the view would end at the first of them.
        static constexpr std::string_view kPieces[] = {
            "\xFF\xFF\xFF\xFF",    "\xFF\xFF\xFF\x7F", {"\0\0\0\0", 4}, "\x7F", "\n", "|", "-", "../",
            "99999999999999999999"};
        constexpr std::size_t kHeader = 96;
        for (std::size_t changes = 1 + Below(3); changes > 0 && !bytes.empty(); --changes) {
            // Half of the draws stay within the first 96 bytes, so a file of 10,000 bytes still
            // has its start hit often.
            const std::size_t at = Below(Below(2) == 0 ? std::min(bytes.size(), kHeader) : bytes.size());
            const std::string_view piece = Pick(kPieces);
            switch (Below(10)) {
                // A cut at 0 empties the text, which ends the loop before Below(0).
                case 0: bytes.resize(at); break;
                case 1: bytes.erase(at, 1 + Below(16)); break;
                case 2: bytes.insert(at, piece); break;
                case 3:
                case 4:
                // Near the end this can lengthen the text: four bytes put at 8 of 10 replace two
                // and leave 12.
                case 5: bytes.replace(at, piece.size(), piece); break;
                default: bytes[at] = static_cast<char>(bytes[at] ^ 1 << Below(8));
            }
        }
        return bytes;
    }

private:
    template <class List>
    auto Pick(const List& list) -> decltype(list[0]) {
        return list[Below(std::size(list))];
    }

    static void Collect(base::Json& json, std::vector<base::Json*>& values) {
        values.push_back(&json);
        if (json.IsArray()) {
            for (base::Json& element : json.AsArray()) Collect(element, values);
        } else if (json.IsObject()) {
            for (auto& member : json.AsObject()) Collect(member.second, values);
        }
    }

    /// Some other value of the file, or one of any kind.
    base::Json Misplaced(const std::vector<base::Json*>& values) {
        static constexpr const char* kValues[] = {"null", "true", "-1", "1e300", "\"\"", "[]", "{}", "[[null]]"};
        return Below(2) == 0 ? *Pick(values) : base::Json::Parse(Pick(kValues));
    }

    /// Another value of the same kind, which gets past the reader's checks of the kind.
    base::Json Changed(base::Json value, const std::vector<base::Json*>& values) {
        static constexpr std::int64_t kIntegers[] = {0, 1, -1, 2, 7, 255, 65'536, 2'147'483'647, -2'147'483'648};
        static constexpr double kFractions[] = {1e-30, -0.5, 1e9, 3e38, -3e38, 1e300};
        static constexpr const char* kTexts[] = {"",     ".", "..", "/", "../..", "{0}{9}{", "<size=99999><quad/>",
                                                 "战#:@"};
        if (value.IsBool()) return !value.AsBool();
        if (value.IsNumber()) return Below(2) == 0 ? base::Json(Pick(kIntegers)) : base::Json(Pick(kFractions));
        if (value.IsString()) {
            const base::Json& other = *Pick(values);
            return other.IsString() ? other : base::Json(Pick(kTexts));
        }
        if (value.IsArray()) DropOrRepeat(value.AsArray());
        if (value.IsObject()) DropOrRepeat(value.AsObject());
        // A null comes back as it was.
        return value;
    }

    template <class T>
    void DropOrRepeat(std::vector<T>& list) {
        if (list.empty()) return;
        const auto chosen = list.begin() + static_cast<std::ptrdiff_t>(Below(list.size()));
        if (Below(2) == 0) {
            list.erase(chosen);
        } else {
            // In an object this repeats a key: members a, b with a chosen become a, b, a.
            list.push_back(T(*chosen));
        }
    }

    std::mt19937 m_random;
};

}  // namespace rivod::test
