/*
 * Checks the text helpers against exact results: formatting, number parsing, splitting, UTF-16
 * conversion, patterns and dates. Each subject has its own tests, which share no state. Input that
 * cannot be handled gives an Error, an empty optional or a replacement character, depending on the
 * function.
 */
#include <gmock/gmock.h>

#include "base/date_time.h"
#include "base/error.h"
#include "base/numbers.h"
#include "base/pattern.h"
#include "base/strings.h"
#include "base/utf16.h"

namespace rivod::base {
namespace {

using testing::ElementsAre;

TEST(Format, FillsHoles) {
    // Halves are rounded away from zero on the decimal digits, so 2.675 gives 2.68 although the
    // stored double lies slightly below it. A result that rounds to zero loses its minus sign.
    // Padding counts characters and not bytes, so a single Chinese character in a width of 3 gets
    // two spaces.
    const std::pair<std::string, std::string_view> cases[] = {
        {Format("{1}{0} {{{0}}}", "a", 'b'), "ba {a}"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0} {1} {2} {3}", 0.1f, 1e21, -0.0, 1.0f / 3), "0.1 1E+21 0 0.3333333"},
        {Format("{0} {1:F2}", std::nan(""), -HUGE_VAL), "NaN -Infinity"},
        {Format("{0:00} {1:00} {2:00} {3:00}", 7, 123, -5, 0), "07 123 -05 00"},
        {Format("{0:0.00} {1:0.00} {2:0.00} {3:0.00}", 2.675, 9.999f, -0.001, 0.005), "2.68 10.00 0.00 0.01"},
        {Format("{0:0} {1:F0} {2:F2} {3:f1}", 2.5, 0.4, 3, 0.04), "3 0 3.00 0.0"},
        {Format("{0:0.##} {1:#,##0} {2:0.0%} {3:N1}", 1.5, 1234567, 0.256, -1234), "1.5 1,234,567 25.6% -1,234.0"},
        {Format("{0:X} {1:x4} {2:X} {3:D3}", 255, 171, -1, 5), "FF 00ab FFFFFFFF 005"},
        {Format("{0:0}", INT64_MIN), "-9223372036854775808"},
        {Format("[{0,3}][{0,-3}]", "中"), "[  中][中  ]"},
        {Format("{0:yyyy-MM-dd HH:mm:ss.ffff}", DateTime(2020, 1, 5, 7, 8, 9, 25)), "2020-01-05 07:08:09.0250"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, RefusesMalformedPatterns) {
    // The argument is a double, so "{0:X}" is refused for its type. Widths and precisions have an
    // upper limit, which keeps a pattern from asking for huge texts.
    for (const char* pattern : {"{", "}", "{0", "{}", "{1}", "{-1}", "{a}", "{0{0}}", "{0,99999999}", "{0:X}",
                                "{0:F999}", "{0:Q}", "{0:abc}", "{99999999999}"}) {
        EXPECT_THROW(Format(pattern, 1.5), Error) << pattern;
    }
}

TEST(Numbers, SaturatesAndParsesWholeTexts) {
    EXPECT_EQ(Saturate<int>(-2.9), -2);
    EXPECT_EQ(Saturate<int>(std::nan("")), 0);
    // The value is one above the largest 64-bit integer, where a plain cast would be undefined.
    EXPECT_EQ(Saturate<std::int64_t>(0x1p63), INT64_MAX);
    EXPECT_EQ(Saturate<unsigned>(-1), 0u);

    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseInt("ff", 16), 255);
    EXPECT_EQ(ParseFloat("-1.5e2"), -150.0f);
    for (const char* text : {"", "+", "+-1", "1x", "1.5", "2147483648"}) EXPECT_FALSE(ParseInt(text)) << text;
    for (const char* text : {"1,5", "nan", "inf", "1e999"}) EXPECT_FALSE(ParseDouble(text)) << text;
}

TEST(Strings, SplitsTrimsAndReplaces) {
    EXPECT_THAT(Split("a||b|", '|'), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Split("a||b|", '|', EmptyPieces::Drop), ElementsAre("a", "b"));
    // A carriage return with its line feed is one break, either alone is one too, and a break at
    // the very end adds no empty line.
    EXPECT_THAT(SplitLines("a\r\n\nb\rc\n"), ElementsAre("a", "", "b", "c"));
    EXPECT_EQ(Trim(" \n "), "");
    // The search goes on behind the inserted text. Otherwise the result "aa" would shrink again to
    // "a".
    EXPECT_EQ(Replace("aaa", "aa", "a"), "aa");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(ToLower("ÀBc"), "Àbc");
}

TEST(Utf16, CountsUnitsAndSurvivesMalformedText) {
    EXPECT_EQ(Utf16Length("a中😀"), 4);
    EXPECT_EQ(ToUtf8(ToUtf16("a中😀")), "a中😀");
    EXPECT_EQ(Utf16Substring("a中😀b", 1, 3), "中😀");
    // The emoji takes two units, so starting at 1 leaves half a pair, which becomes the
    // replacement character.
    EXPECT_EQ(Utf16Substring("😀", 1), "\uFFFD");
    EXPECT_EQ(Utf16Substring("ab", 9), "");
    EXPECT_EQ(ToUtf16("a\xFFz\xE4\xB8"), u"a\uFFFDz\uFFFD");
}

TEST(Pattern, FindsGroupsAndReplaces) {
    const Pattern link("(?s)<a href=([^>]+)>(.*?)</a>(!)?");
    const auto matches = link.FindAll("中<a href=x>1\n2</a><a href=y></a>!");
    ASSERT_EQ(matches.size(), 2u);
    // Positions are counted in bytes, and the character in front takes three.
    EXPECT_EQ(matches[0].Start(), 3u);
    EXPECT_EQ(matches[0].Group(2), "1\n2");
    EXPECT_EQ(matches[0].Group(3), "");
    EXPECT_EQ(matches[1].Group(3), "!");
    // The empty match is found before each character and at the end, but not between the bytes of
    // one. The replacement is inserted as it stands, without group references.
    EXPECT_EQ(Pattern("x*").Replace("中文", "\\0"), "\\0中\\0文\\0");
    EXPECT_FALSE(Pattern("a").MatchWhole("ab"));
    EXPECT_THROW(Pattern("("), Error);
}

TEST(DateTime, KnowsTheCalendar) {
    const DateTime leapDay = DateTime::FromUnixSeconds(1'582'981'262);
    EXPECT_EQ(leapDay.ToString("dddd d MMM yy, h:mm tt 'day'"), "Saturday 29 Feb 20, 1:01 PM day");
    EXPECT_EQ(leapDay.DayOfYear(), 60);
    EXPECT_EQ(DateTime::UnixEpoch().AddSeconds(1'582'981'262), leapDay);
    EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::Parse("2020/2/29 13:1:2"), leapDay);
    EXPECT_EQ(leapDay.ToLocalTime().ToUniversalTime(), leapDay);
    // Midnight of the 29th minus 13:01:02 on the next day is one day, 13 hours, 1 minute and 2
    // seconds, with a minus sign.
    EXPECT_EQ((leapDay.Date() - leapDay.AddDays(1)).ToString(), "-1.13:01:02");
}

TEST(DateTime, RefusesWhatIsOutOfRange) {
    EXPECT_FALSE(DateTime::Parse("2021-02-29"));
    // Cut to eight bits, 257 would become 1 and pass for January.
    EXPECT_THROW(DateTime(2021, 257, 1), Error);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), Error);
    EXPECT_THROW(DateTime().AddSeconds(std::nan("")), Error);
    EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), Error);
    EXPECT_THROW(DateTime().ToString("'open"), Error);
}

}  // namespace
}  // namespace rivod::base
