// The string library's find, match, gmatch and gsub in the game's machine are the sandbox's own, whose matcher counts
// its steps. They are held here to the library's functions, which a plain machine still has, call for call.
#include <lua.hpp>

#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>

#include "script/machine/machine.h"
#include "script/sandbox/patterns.h"
#include "support/compared_machines.h"
#include "support/script_test.h"
#include "support/thread_clock.h"

namespace rivod::script {
namespace {

/// Loaded in both machines. run(code) runs a case and describes what it gave or raised, so that two machines can be
/// compared as texts; all(s, p, ...) gives every round of a gmatch.
constexpr const char* kHarness = R"lua(
    local function describe(value)
        if type(value) == "string" then return ("%q"):format(value) end
        return type(value) .. " " .. tostring(value)
    end
    local function show(ok, ...)
        local parts = {ok and "ok" or "error"}
        for i = 1, select("#", ...) do parts[#parts + 1] = describe((select(i, ...))) end
        return table.concat(parts, " | ")
    end
    local function pack(...) return {n = select("#", ...), ...} end
    -- Not as a tail call, so that errors give the case's line.
    function run(code)
        local chunk, problem = loadstring("return pack(" .. code:gsub("^return ", "") .. ")", "=case")
        if not chunk then return "does not compile: " .. problem end
        setfenv(chunk, setmetatable({pack = pack}, {__index = _G}))
        local ok, results = pcall(chunk)
        if not ok then return show(ok, results) end
        return show(ok, unpack(results, 1, results.n))
    end
    function all(s, p)
        local rounds, next = {}, string.gmatch(s, p)
        for _ = 1, 40 do
            local results = pack(next())
            if results.n == 0 then break end
            local round = {}
            for i = 1, results.n do round[i] = describe(results[i]) end
            rounds[#rounds + 1] = table.concat(round, ",")
        end
        return table.concat(rounds, "; ")
    end
)lua";

/// One call a line, over every feature and every error of patterns and of the four functions' arguments.
constexpr const char* kCases = R"lua(return ("hello world"):find("o")
return ("hello world"):find("o", 6)
return ("hello world"):find("o", -3)
return ("hello world"):find("o", -100)
return ("hello world"):find("o", 100)
return ("hello"):find("", 10)
return ("hello"):find("", 6)
return ("hello"):find("", 0)
return ("hello"):find("l", 0)
return ("hello"):find("l", "3")
return ("hello"):find("l", 3.7)
return ("hello"):find("l", {})
return ("a.b"):find(".", 1, true)
return ("a.b"):find(".", 2, 1)
return ("a.b"):find("%.", 1, false)
return ("a.b"):find("%.", 1, nil)
return ("a+b"):find("+", 1, true)
return ("a\0b"):find("\0b")
return ("a\0b"):find("\0b", 1, true)
return ("a\0b"):find("%z")
return ("a\0b"):match("%Z+")
return ("a\0b"):find("[%z]")
return ("a\0b.c"):find("\0b.")
return ("abc"):find("c]")
return ("abc"):find("b", nil, true)
return string.find(12345, 34)
return string.find(12345, 3.5)
return string.find("x1e+20", 1e20)
return string.find(nil, "a")
return string.find("a")
return string.find("a", {})
return string.find()
return ("hello"):match("l+")
return ("hello"):match("(h)(e)(l+)")
return ("hello"):match("()ll()")
return ("hello"):match("h()")
return ("hello"):match("(h(e(l)))")
return ("hello"):match("((((((((((h))))))))))")
return ("hello"):match("l", -2)
return ("hello"):match("^l", 3)
return ("hello"):match("^h", 2)
return ("hello"):match("o$")
return ("hello"):match("l$")
return ("hello"):match("$")
return ("hello"):match("^")
return ("hello"):match("^$")
return (""):match("^$")
return ("a$b"):match("a$b")
return ("a$"):match("a$$")
return ("a^b"):match("a^b")
return ("^a"):match("^^a")
return ("hello"):match("x*")
return ("hello"):match("h?e")
return ("hello"):match("x?h")
return ("hello"):match("l-o")
return ("hello"):match("h.-l")
return ("hello"):match("h.*l")
return ("hello"):match(".-")
return ("hello"):match(".-$")
return ("hello"):match("h+")
return ("hello"):match("x+")
return ("aaa"):match("a-b")
return ("aaab"):match("a-b")
return ("key = value"):match("^(%w+)%s*=%s*(%w+)$")
return ("  trim me  "):match("^%s*(.-)%s*$")
return ("2024-01-05"):match("(%d+)-(%d+)-(%d+)")
return ("THE (quick) fox"):find("%((%a+)%)")
return ("f(a(b)c)d"):match("%b()")
return ("f(a(b)c d"):match("%b()")
return ("[[x]]"):match("%b[]")
return ("x"):match("%bxx")
return ("xax"):match("%bxx")
return ("<<a>>"):match("<%b<>>")
return ("a"):match("%b")
return ("a"):match("%ba")
return ("THE (quick) fox"):find("%f[%a]%a+")
return ("THE (quick) fox"):gsub("%f[%a]", "|")
return ("THE (quick) fox"):gsub("%f[%A]", "|")
return ("hello"):match("%f[%l]")
return ("hello"):match("%f[%z]")
return ("hello"):match("%fx")
return ("hello"):match("%f")
return ("abcabc"):match("(abc)%1")
return ("abcab"):match("(abc)%1")
return ("xyyx"):match("(x)(y)%2%1")
return ("aa"):match("()a%1")
return ("aa"):match("(a)%2")
return ("aa"):match("(a%1)")
return ("aa"):match("%0")
return ("aa"):match("%1")
return ("a]"):match("[]]")
return ("a]"):match("[^]]")
return ("a-"):match("[a-]+")
return ("a-z"):match("[-z]+")
return ("b"):match("[a-c]")
return ("-"):match("[a-c]")
return ("%"):match("[%%]")
return ("a"):match("[%a-z]")
return ("-"):match("[%a-z]")
return ("5"):match("[^%a]")
return ("x^"):match("[x^]+")
return ("^"):match("[^^]")
return ("a"):match("[a")
return ("a"):match("[a%")
return ("a"):match("[a%]")
return ("a"):match("[")
return ("a"):match("[^")
return ("a"):match("[]")
return ("a"):match("[^]")
return ("a"):match("%")
return ("a"):match("a%")
return ("a"):match("(")
return ("a"):match("(a")
return ("a"):match("a)")
return ("a"):match(")")
return ("a"):match("(()")
return ("a"):find("(a")
return ("a"):gsub("(a", "x")
return ("a"):gsub("a)", "x")
return ("a"):match(("("):rep(33) .. "a" .. (")"):rep(33))
return ("a"):match(("("):rep(32) .. "a" .. (")"):rep(32))
return ("a"):rep(250):match(("a?"):rep(199))
return ("a"):rep(250):match(("a?"):rep(200))
return ("a"):rep(250):match(("a?"):rep(201))
return ("a"):rep(250):match(("(a)"):rep(10) .. ("a?"):rep(190))
return ("a"):rep(250):match(("a*"):rep(200))
return ("a"):rep(250):match(("a"):rep(250))
return ("a"):rep(50):match(("()"):rep(32))
return ("%a"):match("%%a")
return ("AbC1 ,\t\n"):gsub("%a", "<%0>")
return ("AbC1 ,\t\n"):gsub("%A", "<%0>")
return ("AbC1 ,\t\n\1\127"):gsub("%c", "<>")
return ("AbC1 ,\t\n\1\127"):gsub("%C", "<>")
return ("AbC1 ,\t\n"):gsub("%d", "<>")
return ("AbC1 ,\t\n"):gsub("%D", "<>")
return ("AbC1 ,\t\n"):gsub("%l", "<>")
return ("AbC1 ,\t\n"):gsub("%L", "<>")
return ("AbC1 ,.;!~\t\n"):gsub("%p", "<>")
return ("AbC1 ,.;!~\t\n"):gsub("%P", "<>")
return ("AbC1 ,\t\n\v\f\r"):gsub("%s", "<>")
return ("AbC1 ,\t\n"):gsub("%S", "<>")
return ("AbC1 ,\t\n"):gsub("%u", "<>")
return ("AbC1 ,\t\n"):gsub("%U", "<>")
return ("AbC1_ ,\t\n"):gsub("%w", "<>")
return ("AbC1_ ,\t\n"):gsub("%W", "<>")
return ("AbCfg19 ,"):gsub("%x", "<>")
return ("AbCfg19 ,"):gsub("%X", "<>")
return ("xaaay"):find("%g")
return ("hello world"):match("%g+")
return (" \t\1\127~!a"):gsub("%g", "<>")
return (" \t\1\127~!a"):gsub("%G", "<>")
return (" \t~!a"):gsub("[%g]", "<>")
return (" \t~!a"):gsub("[^%g%s]", "<>")
return (function() local t = {} for c = 0, 255 do for k in ("acdeghijklmnopqrstuvwxyzACDEGHIJKLMNOPQRSTUVWXYZ"):gmatch(".") do if string.char(c):find("%" .. k) then t[#t + 1] = k .. c end end end return table.concat(t, " ") end)()
return ("\200\255\128\160"):gsub("[%a%p%s%c%d]", "<>")
return ("\200\255\128\160"):gsub("[\128-\200]", "<>")
return ("\200\255\128\160"):gsub(".", "<%0>")
return ("a.b"):gsub("%.", "%%")
return ("a.b"):gsub("%.", "%")
return ("a.b"):gsub("%.", "%x")
return ("a.b"):gsub("(%.)", "%1%1")
return ("a.b"):gsub("%.", "%1")
return ("a.b"):gsub("%.", "%2")
return ("a.b"):gsub("(%.)", "%2")
return ("a.b"):gsub("()%.", "%1")
return ("a.b"):gsub("%.", "%0%0")
return ("a.b"):gsub("(a)(%.)", "%2%1")
return ("abc"):gsub("", "-")
return ("abc"):gsub("x*", "-")
return ("abc"):gsub("b*", "-")
return ("abc"):gsub("^", "-")
return ("abc"):gsub("$", "-")
return ("abc"):gsub("^a", "-")
return ("abc"):gsub("^b", "-")
return ("abc"):gsub("^x*", "-")
return ("abc"):gsub(".", "-", 2)
return ("abc"):gsub(".", "-", 0)
return ("abc"):gsub(".", "-", -1)
return ("abc"):gsub(".", "-", "2")
return ("abc"):gsub(".", "-", 2.9)
return ("abc"):gsub(".", "-", {})
return ("abc"):gsub(".", "-", nil)
return ("abc"):gsub(".", 7)
return ("abc"):gsub(".", 1.5)
return ("abc"):gsub(".")
return ("abc"):gsub(".", nil)
return ("abc"):gsub(".", true)
return ("abc"):gsub(".", {a = "A", b = false, c = 3})
return ("abc"):gsub("(.)(.)", {a = "A"})
return ("abc"):gsub("()", {[1] = "one", [3] = "three"})
return ("abc"):gsub(".", {a = {}})
return ("abc"):gsub(".", {a = true})
return ("abc"):gsub(".", setmetatable({}, {__index = function(_, k) return k:upper() end}))
return ("abc"):gsub(".", function(c) return c:upper() end)
return ("abc"):gsub(".", function(c) end)
return ("abc"):gsub(".", function(c) return false end)
return ("abc"):gsub(".", function(c) return 42 end)
return ("abc"):gsub(".", function(c) return {} end)
return ("abc"):gsub(".", function(c) return true end)
return ("abc"):gsub(".", function(c) error("from the replacement") end)
return ("abc"):gsub("(.)()", function(c, p) return c .. p end)
return ("a=1, b=2"):gsub("(%w+)=(%w+)", "%2=%1")
return ("a=1, b=2"):gsub("(%w+)=(%w+)", function(k, v) return v .. k end, 1)
return ("hello world"):gsub("o", "0", 1)
return ("hello world"):gsub("%s+", " ")
return ("x"):gsub("x", "%")
return ("abc"):gsub("", "")
return (""):gsub("", "x")
return (""):gsub(".", "x")
return string.gsub(123, 2, 9)
return string.gsub("abc", "(", "x")
return string.gsub("abc", "[a", "x")
return string.gsub("abc", "%", "x")
return string.gsub("abc", "(a)", "%9")
return string.gsub()
return string.gsub("abc")
return all("hello world from Lua", "%a+")
return all("k1=v1, k2=v2", "(%w+)=(%w+)")
return all("a.b.c", "[^.]+")
return all("abc", "")
return all("abc", "a*")
return all("abc", "()")
return all("aaa", "a-")
return all("^a^a", "^a")
return all("abc", "(")
return all("abc", "%")
return all("abc", "[")
return all("a1b2", "%d()")
return all(1234, 2)
return all("abc", "(.)%1")
return all("aabbcc", "(.)%1")
return all("f(a)(b(c))", "%b()")
return all("THE (quick) fox", "%f[%a]%a+")
return all("", "x*")
return all("abc", "$")
return all("abc", "c$")
return string.gmatch("abc")
return string.gmatch(nil, "a")
return type(string.gmatch("a", "a"))
return string.match("abc", "b", 1, 2)
return string.match(12.5, "%d+")
return string.match("abc", 98)
return string.match("abc", {})
return string.match("abc")
return string.match("abc", "b", -1)
return string.match("abc", "c", -1)
return string.match("abc", "()", 10)
return string.match("abc", "()$", 10)
return string.match("abc", "b", "x")
return ("aaa"):find("a-", 2)
return ("aaa"):find("a*", 4)
return ("abcd"):find("b()c()")
return ("abcd"):find("(b)(c)")
return ("abcd"):find("((b)c)")
return ("abcd"):find("^b")
return ("abcd"):find("^a(b)")
return ("abcd"):find("d$", -1)
return ("ab"):find("(a)(b)()", 1)
return ("one two  three"):gsub("(%w+)(%s*)", "[%1]")
return ("x = 1; y = 22"):gsub("(%w+)%s*=%s*(%d+)", "%2:%1")
return ("CamelCaseName"):gsub("(%u)", " %1")
return ("hello"):gsub("l", {l = 1.5})
return ("%d"):rep(3):gsub("%%d", "x")
return ("path/to/file.txt"):match("([^/]+)%.(%w+)$")
return ("path/to/file.txt"):match("^(.*)/")
return ("192.168.0.1"):match("^(%d+)%.(%d+)%.(%d+)%.(%d+)$")
return ("  x  "):gsub("^%s+", "")
return ("<a><b>"):gsub("<(%w)>", "%0%1")
return ("aXbXc"):find("X", 3, true)
return ("aXbXc"):find("X", -2, true)
return ("aXbXc"):find("XbX", 1, true)
return ("aXbXc"):find("XbXcd", 1, true)
return ("aXbXc"):find("", 3, true)
return ("aXbXc"):find("", 99, true))lua";

// GoogleTest builds a new fixture for each test, so the constructor has put the harness in place
// before a test body runs. A body then either hands case texts to Compare, which sets the two
// machines side by side, or runs assertions written in Lua through Lua(). SmallBudgetTest below
// builds on the same fixture and swaps the functions afterwards.
class PatternsTest : public test::ComparedMachinesTest {
protected:
    PatternsTest() { LoadHarness(kHarness); }
};

// Gives one case for each line of text. The cases come from a raw string, so an escape such as \n
// or \0 inside one is still a backslash and a character here, and does not split or cut the line;
// Lua decodes it later. A newline at the very end adds no case, but a blank line in the middle
// would become an empty one.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    // The braces matter: with parentheses in their place, this line would declare a function named
    // stream.
    std::istringstream stream{std::string(text)};
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

/// A Lua string literal of any bytes.
std::string Quote(std::string_view bytes) {
    // Only letters, digits and spaces are copied as they are. Quotes, backslashes, line ends and
    // zero bytes go in as decimal escapes, so none of them can end the literal early or break a
    // case over two lines.
    std::string quoted = "\"";
    for (const char c : bytes) {
        // The cast keeps bytes from 128 up out of the negative range, where isalnum is undefined,
        // and the same cast below keeps a minus sign out of the escape.
        if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ') {
            quoted += c;
        } else {
            char escape[8];
            // Lua reads up to three decimal digits after a backslash, so the number is padded to
            // exactly three. The bytes "(1" become \0401, which reads as byte 40 and then the
            // digit 1; unpadded, \401 would be taken as a single number too large for a byte. The
            // longest text is a backslash, three digits and the closing zero, five of the eight
            // bytes.
            std::snprintf(escape, sizeof escape, "\\%03d", static_cast<unsigned char>(c));
            quoted += escape;
        }
    }
    return quoted + "\"";
}

// Error messages are compared as well as results, so wording and argument numbers count. A new
// case must be a single line that starts with "return " and goes on with a list of expressions,
// since run strips that word and wraps the rest in pack(). It should not give back a table or
// function itself: describe would print its address, which differs between machines. That is why
// the case on the result of gmatch asks for its type.
TEST_F(PatternsTest, EveryFeatureAndErrorGivesWhatTheLibraryGives) {
    const std::vector<std::string> cases = Lines(kCases);
    // A split that went wrong and gave few or no cases would leave Compare little to disagree on,
    // and the test would pass. The assertion ends the test before that.
    ASSERT_GT(cases.size(), 250u);
    Compare(cases);
}

// Pieces are joined without regard to whether they make a valid pattern. Unclosed groups and sets,
// stray quantifiers and references to captures that do not exist come up on their own, and both
// machines must then raise the same error.
TEST_F(PatternsTest, RandomPatternsGiveWhatTheLibraryGives) {
    // Pieces of patterns and of subjects over a small alphabet, so that matches are frequent and every error turns up.
    const std::vector<std::string_view> pieces = {"a",    "b",     "ab",     ".",  "%a", "%d", "%s", "%A", "[ab]",
                                                  "[^a]", "[a-c]", "[%d%s]", "(",  ")",  "()", "%1", "%2", "%b()",
                                                  "%bab", "%f[a]", "%f[%s]", "*",  "+",  "-",  "?",  "^",  "$",
                                                  "%",    "[",     "]",      "%%", "%(", "x"};
    // The letters a and b are each in here twice, so each is drawn two times in nine. There is no
    // x, so the piece "x" can only take part in a match where a quantifier lets it match nothing,
    // as in "x*".
    const std::string_view letters = "aab b1()c";
    // "%2%1" is valid only for patterns with two captures or more. "=%9" is out of range for each
    // pattern made here, as six pieces open at most six captures, so it tests the error on each
    // subject that matches.
    const std::vector<std::string_view> replacements = {"<%0>", "%1-", "%2%1", "%%", "", "%", "=%9"};
    // The seed is fixed so that a failing case comes back on the next run. All draws below share
    // this one generator, so adding, removing or reordering a draw changes the cases after it.
    // Another standard library may also give other cases, since the standard leaves the algorithm
    // of uniform_int_distribution open.
    std::mt19937 random(20240601);
    // Gives an index from 0 to count - 1. The count must be at least 1, because 0 - 1 wraps round
    // to the largest size_t. The generator is captured by reference; a copy would not advance the
    // one outside.
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    std::vector<std::string> cases;
    for (int i = 0; i < 4000; ++i) {
        std::string pattern;
        // One to six pieces. The draw stands in the loop's initializer, so the length is picked
        // once and not again on each round.
        for (std::size_t n = 1 + pick(6); n > 0; --n) pattern += pieces[pick(pieces.size())];
        std::string subject;
        // Zero to twelve letters, so that empty subjects turn up too.
        for (std::size_t n = pick(13); n > 0; --n) subject += letters[pick(letters.size())];
        const std::string s = Quote(subject);
        const std::string p = Quote(pattern);
        // From -4 to 4. The cast comes before the subtraction because the unsigned result of pick
        // would wrap below zero. Against subjects this short, the range covers starts counted from
        // the end, zero, and places past the end.
        const std::string init = std::to_string(static_cast<int>(pick(9)) - 4);
        // Each of the five forms gets 800 of the 4000 cases. A subject of twelve bytes has
        // thirteen places for a match to start, so the rounds of a gmatch stay well under the 40
        // at which all() stops.
        switch (i % 5) {
            case 0: cases.push_back("return string.find(" + s + ", " + p + ", " + init + ")"); break;
            case 1: cases.push_back("return string.match(" + s + ", " + p + ", " + init + ")"); break;
            case 2: cases.push_back("return all(" + s + ", " + p + ")"); break;
            case 3:
                cases.push_back("return string.gsub(" + s + ", " + p + ", " +
                                Quote(replacements[pick(replacements.size())]) + ")");
                break;
            default:
                // The function puts the number of its arguments before the first of them, so the
                // case shows both how many captures were passed and what the first was. A match of
                // "ab" without captures is replaced by "1ab", as the whole match is then passed.
                // Here init serves as the largest number of replacements, and zero or less
                // replaces nothing.
                cases.push_back("return string.gsub(" + s + ", " + p +
                                ", function(...) return select('#', ...) .. ... end, " + init + ")");
                break;
        }
    }
    Compare(cases);
}

// Method calls on a string go through the __index of the string metatable, and require goes
// through the loaded packages. Both must lead to the functions that the global table holds;
// otherwise a script could reach a matcher other than the one that counts its steps, just by
// writing the call another way.
TEST_F(PatternsTest, ScriptsReachOursThroughTheStringsToo) {
    Lua(R"lua(
        same(("x").find, string.find)
        same(("x").gsub, string.gsub)
        same(require("string").match, string.match)
    )lua");
}

// Runs with the budget that the game itself uses. From each of the million starting places, ".-"
// grows to the end of the subject without finding a b, which comes to about n * n / 2, or 5e11,
// attempts.
TEST_F(PatternsTest, TheGamesBudgetStopsAHostilePattern) {
    Lua(R"lua(fails("the pattern took too long", function() return ("a"):rep(1e6):find(".-b") end))lua");
}

/// The game's functions with a hundredth of its budget beyond their linear work, so that work that grows faster than
/// the subject is stopped in a hundredth of the steps, while linear work has what it has in the game.
class SmallBudgetTest : public PatternsTest {
protected:
    // The allowance for each byte, kPatternStepsPerByte, is not divided, so only the fixed part of
    // the budget shrinks.
    static constexpr std::int64_t kBudget = kPatternSteps / 100;

    // The base constructor has already loaded the harness by now.
    SmallBudgetTest() {
        const Machine::Scope scope(m_state.GetMachine());
        lua_State* lua = scope.Lua();
        lua_getglobal(lua, "string");
        // The functions are replaced inside the existing string table, at -1 on the stack, and not
        // in a new table. Method calls such as ("x"):find look in that same table, so they get the
        // small budget too. The pop then leaves the stack as it was.
        ReplacePatternFunctions(lua, -1, kBudget);
        lua_pop(lua, 1);
        // The scripts derive their sizes from these two globals, so the tests below follow the
        // constants when those change.
        SetGlobal("BUDGET", static_cast<double>(kBudget));
        SetGlobal("PER_BYTE", static_cast<double>(kPatternStepsPerByte));
    }
};

// If BUDGET were 10 and PER_BYTE 4, the set would be "[%d%d]" and each place would cost 5 steps,
// one more than a byte adds. Nine bytes give ten places, which just fit; one more x gives an
// eleventh, which does not. The loop makes the call twice, so steps carried over from the first
// would fail the second. PER_BYTE has to be even: with half of an odd number, rep would make the
// set a byte short, and a place would cost no more than a byte adds.
TEST_F(SmallBudgetTest, TheBudgetIsExactAndGrowsWithTheSubject) {
    // A set that matches no byte of the subject takes one step and one for each byte of the set at each of the n + 1
    // places of a subject of n bytes. With a step more than each byte adds, the budget is spent at BUDGET places, and
    // each call has all of it.
    Lua(R"lua(
        local set = "[" .. ("%d"):rep(PER_BYTE / 2) .. "]"
        local most = ("x"):rep(BUDGET - 1)
        for _ = 1, 2 do same(select(2, most:gsub(set, "")), 0) end
        fails("the pattern took too long", string.gsub, most .. "x", set, "")
        -- The places that a call searches are those from where it starts.
        same(((most .. "x"):find(set, 2)), nil)
        fails("the pattern took too long", string.find, most .. "x", set, 1)
    )lua");
}

TEST_F(SmallBudgetTest, LinearWorkOverLongSubjectsFinishes) {
    // Each takes far more steps than the budget alone, and a few for each byte of its subject; the library finishes
    // each.
    SetGlobal("long", std::string(8 * kBudget, 'x'));
    // The expected counts follow from where matches can start. "()" matches at each place
    // including the end, hence #long + 1. "x*" takes the whole run of x and then matches empty at
    // the end, hence 2, while on a subject of a's it matches empty at each place. "(%a+)!" does
    // back off within a word, but a word has four letters, so the work for each word is bounded.
    // The anchored "^(x+)$" has just one place to start from.
    Lua(R"lua(
        local text = ("word, "):rep(BUDGET)
        same(select(2, long:gsub("x", "y")), #long)
        same(select(2, long:gsub("x", "%0%%")), #long)
        same(select(2, long:gsub("x", {x = "yy"})), #long)
        same(select(2, long:gsub("()", function() end)), #long + 1)
        same(select(2, long:gsub("x*", "")), 2)
        same(select(2, ("a"):rep(#long):gsub("x*", "")), #long + 1)
        same(select(2, text:gsub("(%w+), ", "%1;")), BUDGET)
        local words = 0
        for word in text:gmatch("%a+") do words = words + 1 end
        same(words, BUDGET)
        same(long:find("[xy]y"), nil)
        same(text:find("(%a+)!"), nil)
        same(long:match("^(x+)$"), long)
        -- A long replacement writes a long result: its bytes are bounded by the memory limit, not by steps.
        same(#(long:sub(1, BUDGET / 2):gsub("x", ("y"):rep(40))), 20 * BUDGET)
    )lua");
}

TEST_F(SmallBudgetTest, AResultPastTheMemoryLimitIsRefused) {
    // What gsub writes costs no step, so a replacement that writes 100 KB at each of a million matches is held
    // by the machine's memory limit instead, far below the 100 GB that it asks for.
    SetLimits(m_state, {.bytes = 64 << 20});
    // The limit of 64 MiB has room for about 670 copies of the replacement, so both calls are
    // refused early among their million matches. The table and the plain string are tried
    // separately, as each is a different kind of replacement. The last line shows that the machine
    // still works after the refusals: "answer=" keeps its 7 bytes, and the two digits become
    // 100,000 bytes each.
    Lua(R"lua(
        local wide = {x = ("y"):rep(1e5)}
        fails("not enough memory", string.gsub, ("x"):rep(1e6), "x", wide)
        fails("not enough memory", string.gsub, ("x"):rep(1e6), "x", wide.x)
        same(("answer=42"):gsub("%d", wide.x):len(), 7 + 2e5)
    )lua");
}

TEST_F(SmallBudgetTest, APatternThatTakesTooLongIsStopped) {
    // Each of these grows faster than its subject and needs far more than a million steps beyond it, so this budget
    // stops them as the game's stops them, in a hundredth of the work.

    SetGlobal("mega", std::string(1 << 20, 'a'));
    // Each entry is compiled as a chunk of its own, so it must be a complete Lua statement: a call
    // or a loop, not a bare value. The growth differs from entry to entry. In the first, 22 stars
    // can share out 22 letters in about 2.1e12 ways before the missing b is settled. In the first
    // of the replacements, 6,001 empty matches each walk 500,000 copies of "%0", about 3e9 in all,
    // and write nothing.
    const std::vector<std::string> hostile = {
        R"lua(string.find(("a"):rep(22), ("a*"):rep(22) .. "b"))lua",
        R"lua(("a"):rep(1e6):find(".-b"))lua",
        R"lua(("a"):rep(50):match(("(a?)"):rep(25) .. ("a"):rep(25) .. "b"))lua",
        R"lua(("ab"):rep(30):match(("[ab]-"):rep(15) .. "c"))lua",
        R"lua(mega:match(".-.-b"))lua",
        R"lua(("("):rep(1e6):find("%b()"))lua",
        R"lua((("("):rep(1e5) .. mega):gsub("%b()", ""))lua",
        R"lua(mega:gsub("a*%f[%a]", ""))lua",
        R"lua(mega:gsub("[" .. ("%d"):rep(5000) .. "a]*b", ""))lua",
        R"lua(for _ in mega:gmatch("a-b") do end)lua",
        // Replacements that write little but are walked once for each match.
        R"lua(string.gsub(("x"):rep(6000), "", ("%0"):rep(500000)))lua",
        R"lua(string.gsub(("y"):rep(6000), "(x*)", ("%1"):rep(500000)))lua",
        R"lua(string.gsub(("y"):rep(6000), "()", ("%0"):rep(500000)))lua",
    };
    for (const std::string& call : hostile) {
        const double start = test::ThreadSeconds();
        // Passed as a global, the call's text needs no escaping for the quotes and brackets in it.
        SetGlobal("CALL", call);
        // The assert raises a compile error as such, before fails is called, so a mistyped entry
        // is not taken for a call that was stopped.
        Lua(R"lua(fails("the pattern took too long", assert(loadstring(CALL))))lua");
        // Work that the steps do not count would show here. Each call takes under 0.2 seconds in a release build and
        // under 0.7 under the sanitizers, most of it the linear part of the budget over the subjects of a megabyte;
        // the clock is this thread's, which the machine's load does not move.
        EXPECT_LT(test::ThreadSeconds() - start, 5) << call;
        // Run after each refusal, on the same machine: an ordinary match must still give its
        // captures, so a stopped call may leave neither a spent budget nor a broken state behind.
        Lua(R"lua(
            local k, v = ("answer=42"):match("^(%w+)=(.*)$")
            same(k .. v, "answer42")
        )lua");
    }
}

// The counterpart of the tests above: with the game's own budget, large but linear work must not
// be refused.
TEST_F(PatternsTest, LongHonestCallsFinish) {
    // The text is 200,000 times six bytes, or 1.2 million. "word, word, $" matches only the last
    // twelve bytes, so it starts at #text - 11. The plain find is a hard case for a simple search:
    // 500,000 places, each agreeing for 500,000 bytes before the b differs, about 2.5e11
    // comparisons if made byte by byte. The last line replaces every byte of a subject of 50
    // million.
    Lua(R"lua(
        local text = ("word, "):rep(2e5)
        local spaced, count = text:gsub("%s+", " ")
        same(count, 2e5)
        local words = 0
        for _ in text:gmatch("%a+") do words = words + 1 end
        same(words, 2e5)
        same(select(2, ("x"):rep(1e6):gsub("", "")), 1e6 + 1)
        same(text:find("word, word, $"), #text - 11)
        same(("a"):rep(1e6):find(("a"):rep(5e5) .. "b", 1, true), nil)
        same(select(2, string.rep("x", 5e7):gsub("x", "y")), 5e7)
    )lua");
}

}  // namespace
}  // namespace rivod::script
