/*
 * Turns a pattern with numbered holes and a list of arguments into text. FormatListWeighed copies
 * the plain text and hands what stands in braces to FillHole, which picks the argument, formats it
 * through ValueFormatter and pads it. Numbers go to FormatNumber, where a letter with optional
 * digits selects a standard form and anything else is parsed by CustomLayout. The fixed and custom
 * forms then meet in LayOut, which works on a Decimal's digits instead of on the binary value.
 */
#include "base/format.h"
#include "base/weighed_format.h"

#include <fmt/format.h>

#include <cmath>

#include "base/error.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "base/utf16.h"

namespace rivod::base {
namespace {

constexpr int kMaximumWidth = 1000;
constexpr int kMaximumPrecision = 99;

/// A number as 0.`digits` times ten to the power `point`. Rounding works on these digits, half away from zero, so
/// that 2.675 reads "2.68" as a person expects, although the nearest double lies just below it.
struct Decimal {
    bool negative = false;
    // Holds no leading or trailing zeros, and is empty for zero: 1234.5 is "12345" with point 4,
    // and 0.05 is "5" with point -1.
    std::string digits;
    int point = 0;

    template <class Number>
    static Decimal Of(Number value) {
        if constexpr (std::floating_point<Number>) {
            constexpr int kSignificant = std::same_as<Number, float> ? 7 : 15;
            // Scientific form puts one digit before the dot, so the point is the exponent plus
            // one. Fifteen digits cut off the noise of a double, and 2.675 becomes "2675" with
            // point 1.
            const std::string text = fmt::format("{:.{}e}", std::abs(value), kSignificant - 1);
            const std::size_t e = text.find('e');
            const int point = value == 0 ? 0 : *ParseInt(text.substr(e + 1)) + 1;
            return {value < 0, std::string(TrimEnd(text[0] + text.substr(2, e - 2), "0")), point};
        } else {
            const std::string text = fmt::to_string(value);
            const std::string_view digits = TrimStart(text, "-0");
            return {text[0] == '-', std::string(TrimEnd(digits, "0")), static_cast<int>(digits.size())};
        }
    }

    void Round(int decimals) {
        // For 2.675 at two decimals, three digits are kept, and the 5 behind them turns "267" into
        // "268".
        const int kept = point + decimals;
        if (kept >= std::ssize(digits)) return;
        const bool up = kept >= 0 && digits[kept] >= '5';
        digits.resize(std::max(kept, 0));
        if (up) {
            while (digits.ends_with('9')) digits.pop_back();
            // All nines carry into a new place: 9.99 at one decimal empties "99", restarts as "0"
            // with point 2 and ends as "1", which reads 10.0.
            if (digits.empty()) {
                digits = "0";
                ++point;
            }
            ++digits.back();
        }
        while (digits.ends_with('0')) digits.pop_back();
        // Resetting also drops the sign, so -0.001 at two decimals reads "0.00".
        if (digits.empty()) *this = {};
    }

    char Digit(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }
};

/// How a pattern such as "#,##0.00%" lays a number out.
struct Layout {
    int wholeDigits = 1;
    int decimals = 0;
    int optionalDecimals = 0;
    bool grouped = false;
    // Both affixes are views, in CustomLayout's case into the pattern, so a Layout must not
    // outlive that text.
    std::string_view prefix;
    std::string_view suffix;
};

std::string LayOut(Decimal number, const Layout& layout) {
    // Moving the point by two multiplies by 100 without rounding. Zero is left out, since its
    // point must stay 0: with 2, "0%" would print "00%".
    if (!number.digits.empty() && Contains(layout.suffix, "%")) number.point += 2;
    number.Round(layout.decimals + layout.optionalDecimals);

    std::string text = number.negative ? "-" : "";
    text += layout.prefix;
    for (int left = std::max(number.point, layout.wholeDigits); left > 0; --left) {
        text += number.Digit(number.point - left);
        // `left` counts the whole digits still to come, this one included, so 1234 gets its comma
        // after the digit at left 4.
        if (layout.grouped && left > 1 && left % 3 == 1) text += ',';
    }
    // Optional decimals appear only where digits remain after rounding: under "0.0##", 1.5 has one
    // and 1.25 has two.
    const int decimals = std::max(layout.decimals, static_cast<int>(number.digits.size()) - number.point);
    if (decimals > 0) text += '.';
    for (int i = 0; i < decimals; ++i) text += number.Digit(number.point + i);
    return text += layout.suffix;
}

[[noreturn]] void ThrowBadNumberPattern(std::string_view pattern) {
    throw Error("\"{0}\" is no pattern for this number", pattern);
}

Layout CustomLayout(std::string_view pattern) {
    // "#,##0.00%" splits into whole "#,##0", fraction "00" and suffix "%", which gives one
    // required digit, two decimals and grouping.
    const std::size_t first = pattern.find_first_of("0#.");
    const std::size_t last = pattern.find_last_of("0#");
    if (last == pattern.npos) ThrowBadNumberPattern(pattern);
    const std::string_view places = pattern.substr(first, last + 1 - first);
    const std::string_view whole = places.substr(0, places.find('.'));
    const std::string_view fraction = places.substr(std::min(whole.size() + 1, places.size()));
    if (whole.find_first_not_of("0#,") != whole.npos || fraction.find_first_not_of("0#") != fraction.npos) {
        ThrowBadNumberPattern(pattern);
    }
    const std::string_view required = TrimStart(whole, "#,");
    const int decimals = static_cast<int>(TrimEnd(fraction, "#").size());
    return {.wholeDigits = static_cast<int>(std::ssize(required) - std::ranges::count(required, ',')),
            .decimals = decimals,
            .optionalDecimals = static_cast<int>(fraction.size()) - decimals,
            .grouped = Contains(whole, ","),
            .prefix = pattern.substr(0, first),
            .suffix = pattern.substr(last + 1)};
}

template <class Number>
std::string General(Number value) {
    if constexpr (std::floating_point<Number>) {
        // Negative zero compares equal to 0 and is replaced, or it would print with a minus.
        return fmt::format("{:.{}G}", value == 0 ? Number(0) : value, std::same_as<Number, float> ? 7 : 15);
    } else {
        return fmt::to_string(value);
    }
}

template <std::integral Number>
std::string Hexadecimal(Number value, int width) {
    // A negative number is shown in two's complement, and in 32 bits when it fits them.
    const bool narrow = std::cmp_less(value, 0) && std::in_range<std::int32_t>(value);
    const std::uint64_t bits = narrow ? static_cast<std::uint32_t>(value) : static_cast<std::uint64_t>(value);
    return fmt::format("{:0{}X}", bits, std::max(width, 1));
}

template <class Number>
std::string FormatNumber(Number value, std::string_view pattern) {
    if constexpr (std::floating_point<Number>) {
        // Tested ahead of the pattern, because these have no digits or exponent for Decimal::Of to
        // read.
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    }
    if (pattern.empty()) return General(value);

    const char kind = ToUpper(pattern.substr(0, 1))[0];
    const bool standard = kind >= 'A' && kind <= 'Z' && pattern.find_first_not_of("0123456789", 1) == pattern.npos;
    if (!standard) return LayOut(Decimal::Of(value), CustomLayout(pattern));

    const std::optional<int> precision = ParseInt(pattern.substr(1));
    // A lone letter such as "F" has no precision and takes the default; digits that ParseInt can't
    // read are refused here.
    if (pattern.size() > 1 && (!precision || *precision > kMaximumPrecision)) ThrowBadNumberPattern(pattern);
    const int decimals = precision.value_or(2);
    if (kind == 'G' && !precision) return General(value);
    if (kind == 'R') return fmt::to_string(value);
    if (kind == 'F') return LayOut(Decimal::Of(value), {.decimals = decimals});
    if (kind == 'N') return LayOut(Decimal::Of(value), {.decimals = decimals, .grouped = true});
    // The percent sign in the suffix makes LayOut scale the value: 0.256 under "P1" reads "25.6
    // %".
    if (kind == 'P') return LayOut(Decimal::Of(value), {.decimals = decimals, .grouped = true, .suffix = " %"});
    if constexpr (std::integral<Number>) {
        const int width = std::max(precision.value_or(1), 1);
        if (kind == 'D') return LayOut(Decimal::Of(value), {.wholeDigits = width});
        if (kind == 'X') return pattern[0] == 'x' ? ToLower(Hexadecimal(value, width)) : Hexadecimal(value, width);
    }
    ThrowBadNumberPattern(pattern);
}

struct ValueFormatter {
    std::string operator()(bool value) const { return value ? "True" : "False"; }
    std::string operator()(std::string_view value) const { return std::string(value); }
    std::string operator()(FormatArgument::Custom value) const { return value.format(value.object, pattern); }
    std::string operator()(auto number) const { return FormatNumber(number, pattern); }

    std::string_view pattern;
};

[[noreturn]] void ThrowMalformed(std::string_view pattern, std::string_view fault) {
    throw Error("malformed pattern \"{0}\": {1}", pattern, fault);
}

/// `hole` is what stands between the braces: "index[,width][:pattern]".
std::string FillHole(std::string_view pattern, std::string_view hole, std::span<const FormatArgument> arguments) {
    // Split at the first colon only, so "0,-8:HH:mm" keeps "HH:mm" whole, and a comma after the
    // colon is not taken for a width.
    const std::string_view head = hole.substr(0, hole.find(':'));
    const std::string_view valuePattern = hole.substr(std::min(head.size() + 1, hole.size()));
    const std::size_t comma = head.find(',');
    const std::optional<int> index = ParseInt(head.substr(0, comma));
    const std::optional<int> width = comma == head.npos ? 0 : ParseInt(head.substr(comma + 1));
    if (!index || *index < 0) ThrowMalformed(pattern, "a hole has no number");
    if (*index >= std::ssize(arguments)) ThrowMalformed(pattern, "a hole has no argument");
    if (!width || *width < -kMaximumWidth || *width > kMaximumWidth) ThrowMalformed(pattern, "a hole has a bad width");

    std::string text = std::visit(ValueFormatter{valuePattern}, arguments[*index].Get());
    if (*width == 0) return text;
    // Counted in UTF-16 units, not bytes; text wider than the hole gets no padding and is not cut.
    // A negative width puts the padding behind the text.
    const std::string padding(std::max(std::abs(*width) - Utf16Length(text), 0), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
    return FormatListWeighed(pattern, arguments, nullptr);
}

std::string FormatListWeighed(std::string_view pattern, std::span<const FormatArgument> arguments, WeighGrowth weigh) {
    std::string text;
    const auto append = [&](std::string_view piece) {
        const std::size_t needed = text.size() + piece.size();
        if (weigh && needed > text.capacity()) {
            // The string doubles, and holds its old buffer while it copies into the new one.
            const std::size_t capacity = std::max(needed, 2 * text.capacity());
            // Weighed before reserve, so that a throw from weigh stops the growth before memory is
            // taken. With a capacity of 100 and 120 bytes needed, it weighs 200 + 100.
            weigh(capacity + text.capacity());
            text.reserve(capacity);
        }
        text += piece;
    };
    for (std::string_view rest = pattern;;) {
        const std::size_t brace = rest.find_first_of("{}");
        append(rest.substr(0, brace));
        if (brace == rest.npos) return text;
        rest.remove_prefix(brace);

        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            append(rest.substr(0, 1));
            rest.remove_prefix(2);
            continue;
        }
        const std::size_t close = rest.find_first_of("{}", 1);
        if (rest.front() == '}' || close == rest.npos || rest[close] != '}') {
            ThrowMalformed(pattern, "a brace has no partner");
        }
        // What an argument gives is appended and not scanned again, so braces in it stand.
        append(FillHole(pattern, rest.substr(1, close - 1), arguments));
        rest.remove_prefix(close + 1);
    }
}

}  // namespace rivod::base
