/*
 * Writes lines at and beyond the limits of the log and looks at what listeners receive and what
 * lies on disk. Both tests write a great deal, so they turn the console output off meanwhile and
 * on again at the end.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/log.h"
#include "support/captured_log.h"
#include "support/temp_folder.h"

namespace rivod::base {
namespace {

namespace fs = std::filesystem;

TEST(Log, CutsALongLineWhereACharacterEndsAndSaysHowMuchWent) {
    const struct {
        std::string text;
        std::size_t omitted;
        // The cut falls before a character that does not fit whole. With one byte left, a two-byte
        // character goes entirely, which makes "2 bytes cut". With two bytes left, a three-byte
        // character and the "b" after it go, which makes 4. Bytes the caller had already left out
        // are added to the count, even if the text itself is short enough.
        std::string ending;
    } cases[] = {
        {std::string(kLongestLogLine, 'a'), 0, "aaa"},
        {std::string(kLongestLogLine + 1, 'a'), 0, "a [1 bytes cut]"},
        {std::string(kLongestLogLine - 1, 'a') + "\xC3\xA9", 0, "a [2 bytes cut]"},
        {std::string(kLongestLogLine - 2, 'a') + "\xE4\xB8\xAD" + "b", 0, "a [4 bytes cut]"},
        {std::string(10 << 20, 'a'), 0, Format("a [{0} bytes cut]", (10 << 20) - kLongestLogLine)},
        {"short", 1000, "short [1000 bytes cut]"},
    };
    SetLogToConsole(false);
    for (const auto& [text, omitted, ending] : cases) {
        const test::CapturedLog log;
        WriteLog(LogLevel::Info, text, omitted);
        const std::vector<std::string> lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        const std::string& line = lines[0];
        EXPECT_THAT(line, testing::EndsWith(ending));
        EXPECT_LE(line.size(), kLongestLogLine + 32);
        // What stands before the notice must be the unchanged start of the text. A line without a
        // notice is compared whole.
        EXPECT_TRUE(text.starts_with(line.substr(0, std::min(line.find(" ["), line.size()))));
    }
    SetLogToConsole(true);
}

TEST(Log, TheFileStartsAgainAtItsSizeAndKeepsAFewOlderOnes) {
    const test::TempFolder folder;
    base::WriteFileAtomically(folder / "rivod.log", "the last run\n");
    OpenLogFile(folder / "rivod.log");
    EXPECT_EQ(ReadFile(folder / "rivod.1.log"), "the last run\n");
    const std::string line(kLongestLogLine - 100, 'x');
    // Enough for two files more than the number of older ones, while just one more than that
    // number is kept. The oldest must therefore go, along with the text of the last run.
    const std::size_t lines = (kOlderLogFiles + 2) * kLargestLogFile / line.size();
    SetLogToConsole(false);
    for (std::size_t i = 0; i < lines; ++i) WriteLog(LogLevel::Info, line);
    SetLogToConsole(true);
    CloseLogFile();
    std::vector<std::string> names;
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename());
        EXPECT_LE(entry.file_size(), kLargestLogFile);
        total += entry.file_size();
    }
    std::ranges::sort(names);
    EXPECT_THAT(names, testing::ElementsAre("rivod.1.log", "rivod.2.log", "rivod.3.log", "rivod.log"));
    EXPECT_LE(total, (kOlderLogFiles + 1) * kLargestLogFile);
    // The lower bound shows that files are filled before the next one is begun.
    EXPECT_GT(total, kOlderLogFiles * kLargestLogFile);
}

}  // namespace
}  // namespace rivod::base
