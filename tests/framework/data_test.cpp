/*
 * Checks the data layer under the game: config tables, serialization wrappers, day stamps, the
 * file cache, localised texts and the word filter. Tests put table text into m_content or set the
 * clock, then read back through the public classes and compare both values and log lines.
 * WordFilter, LanguageService and FileCacheManager are reached through shared instances, so what a
 * test loads stays until it is replaced or cleared. Bad input either gives a fallback with a log
 * line or throws base::Error, and the tests fix which of the two applies.
 */
#include "base/files.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "framework/config/json_manager.h"
#include "framework/config/json_serialization.h"
#include "framework/storage/daily_flag.h"
#include "framework/storage/file_cache_manager.h"
#include "framework/storage/player_prefs_x.h"
#include "framework/text/language_service.h"
#include "framework/text/string_const.h"
#include "framework/text/word_filter.h"
#include "support/game_test.h"

namespace rivod {
namespace {

using base::Error;
using base::Json;
using testing::ElementsAre;

class DataTest : public test::GameTest {
protected:
    // Takes the time as local and stores it as microseconds since the Unix epoch; ten ticks make
    // one microsecond.
    static void SetLocalTime(base::DateTime time) {
        engine::Time::SetWallMicroseconds((time.ToUniversalTime() - base::DateTime::UnixEpoch()).Ticks() / 10);
    }

    // Replaces the words of the shared filter and returns whether all were accepted. All ids are
    // 0, so the filter can't depend on them being distinct.
    bool LoadWords(const Json::Array& words) {
        const Json table = Json::Object{{"id", Json::Array(words.size(), 0)}, {"string", words}};
        m_content->tables["normal/BadWords"] = table.Dump();
        return WordFilter::Instance().Initialize();
    }
};

TEST_F(DataTest, ATableFindsRowsAndConvertsTheirValues) {
    const auto table =
        JsonManager::Parse2Table(R"({"id": [5, 6, 5, 7, 8, 9], "v": [2.5, 3.5, true, " 12", [1], 3e9]})");
    // Id 5 occurs twice: UseRow takes the last row, where true converts to 1, and GetRow the
    // first, with 2.5.
    const ConfigRow* shared = table->UseRow(5);
    EXPECT_EQ(shared->GetInt("v"), 1);
    EXPECT_EQ(table->GetRow(5)->At("v"), 2.5);
    // UseRow returns one shared row that it points at the row last found. Here that is id 6, and
    // the failed search for 4 leaves it there. Callers that need two rows at once must use GetRow.
    EXPECT_EQ(table->UseRow(6), shared);
    EXPECT_FALSE(table->UseRow(4));
    // Halves round to the even neighbour: 3.5 gives 4, and 2.5 below gives 2.
    EXPECT_EQ(shared->GetInt("v"), 4);
    EXPECT_EQ(shared->GetInt("absent"), 0);
    EXPECT_THROW(shared->Get("v"), Error);
    EXPECT_EQ(table->UseRowByIndex(0).GetInt("v"), 2);
    EXPECT_EQ(table->UseRow(7)->GetInt("v"), 12);
    EXPECT_EQ(table->UseRow(8)->GetList("v")->size(), 1u);
    // 3e9 doesn't fit an int, so it fails instead of wrapping.
    EXPECT_THROW(table->UseRow(9)->GetInt("v"), Error);
    // The six rows have the indexes 0 to 5; an index past the end gives 0.
    EXPECT_EQ(table->GetId(6), 0);
}

TEST_F(DataTest, ABadTableIsLoggedOrFailsWhereItIsRead) {
    for (const char* text : {"", "null", "{", "[]", R"({"id": 1})"})
        EXPECT_FALSE(JsonManager::Parse2Table(text)) << text;
    EXPECT_EQ(m_log.Count("Json.Deserialize出错"), 2);
    // The same text that Parse2Table answers with null throws here.
    EXPECT_THROW(JsonManager::ParseConfigRows("{"), Error);
    EXPECT_EQ(JsonManager::Parse2Table(R"({"name": ["a"]})")->Count(), 0);
    EXPECT_TRUE(m_log.Contains("数据表中没有id列！！"));

    const auto table = JsonManager::Parse2Table(R"({"id": [1, "x", 2, 3], "v": [1, 2, 3]})");
    // The id "x" spoils only some searches: the last rows are found by UseRow and the first by
    // GetRow, but UseRow(1) fails. Id 3 fails because v has no fourth value.
    EXPECT_TRUE(table->UseRow(2) && table->GetRow(1));
    EXPECT_THROW(table->UseRow(1), Error);
    EXPECT_THROW(table->UseRow(3), Error);
}

TEST_F(DataTest, WrappersCarryMapsAndBits) {
    JsonSerialization<std::string, int> map;
    engine::ReadValue(map, Json::Parse(R"({"keys": ["b", "a", "c"], "values": [1, 2]})"), engine::NoReferences());
    map.OnAfterDeserialize();
    // The key "c" has no value and is dropped. The rest keep the order of the text instead of
    // being sorted.
    EXPECT_THAT(map.ToDictionary().Keys(), ElementsAre("b", "a"));

    JsonSerializationBitArray bits({true, false, false});
    bits.OnBeforeSerialize();
    // The text holds the bits in reverse, with the first bit last.
    EXPECT_EQ(bits.Flags(), "001");
    bits.OnAfterDeserialize();
    EXPECT_THAT(bits.ToBitArray(), ElementsAre(true, false, false));
}

TEST_F(DataTest, DayStampsAndFlagsEndAtLocalMidnight) {
    // 29.5 s before midnight, so the remaining time is cut to 29 and a skip of 30 s lands half a
    // second into the next day.
    SetLocalTime({2030, 3, 1, 23, 59, 30, 500});
    EXPECT_TRUE(PlayerPrefsX::ChecIsNewDayByKey("stamp"));
    PlayerPrefsX::SaveNowTickByKey("stamp");
    DailyFlag::SetFlag("flag");
    EXPECT_EQ(engine::Preferences::GetString("flag"), "2030-03-01");
    EXPECT_EQ(DailyFlag::ZeroClickRemained(), 29u);
    EXPECT_TRUE(DailyFlag::HasFlag("flag") && !PlayerPrefsX::ChecIsNewDayByKey("stamp"));
    engine::Time::Skip(30);
    EXPECT_TRUE(!DailyFlag::HasFlag("flag") && PlayerPrefsX::ChecIsNewDayByKey("stamp"));
    // Same day and month as the flag, so only a comparison that includes the year can tell them
    // apart.
    SetLocalTime({2031, 3, 1, 12});
    EXPECT_FALSE(DailyFlag::HasFlag("flag")) << "last year's flag";

    PlayerPrefsX::Set("stamp", "abc");
    // Values are stored as JSON, which is where the quotes come from. Text that is no number
    // counts as no new day, while a negative stamp throws.
    EXPECT_EQ(engine::Preferences::GetString("stamp"), "\"abc\"");
    EXPECT_FALSE(PlayerPrefsX::ChecIsNewDayByKey("stamp"));
    PlayerPrefsX::Set("stamp", -1);
    EXPECT_THROW(PlayerPrefsX::ChecIsNewDayByKey("stamp"), Error);
}

TEST_F(DataTest, TheFileCacheStaysInThePersistentFolder) {
    const FileCacheManager& cache = FileCacheManager::Instance();
    const std::string path = cache.GetFilePath("chat/guild", "a");
    EXPECT_TRUE(path.ends_with("chat/guild//a.txt"));
    // GetFilePath creates the file when it is absent, so it reads as empty here. Asking for the
    // path again further down keeps what was written.
    EXPECT_EQ(cache.GetContent(path), "");
    cache.WriteContent(path, "one\r\ntwo\n");
    // Reading joins the lines, dropping both kinds of line break.
    EXPECT_EQ(cache.GetContent(cache.GetFilePath("chat/guild", "a")), "onetwo");
    EXPECT_THAT(cache.GetChildFolders("chat").value(), ElementsAre("guild"));

    // "", "." and "chat/.." all name the root of the cache itself, which must not be deleted, and
    // the last one leaves it.
    for (const char* folder : {"", ".", "chat/..", "../x"}) EXPECT_THROW(cache.DeleteFolder(folder), Error) << folder;
    EXPECT_THROW(cache.GetFilePath("..", "a"), Error);
    EXPECT_THROW(cache.DeleteFile("chat", "../../a"), Error);
    EXPECT_THROW(cache.GetChildFolders(".."), Error);
    // Scripts hand these paths in too.
    const std::string outside = engine::Application::PersistentDataPath() + "/../escaped.txt";
    EXPECT_THROW(cache.WriteContent(outside, "x"), Error);
    EXPECT_THROW(cache.GetContent("/etc/hostname"), Error);
    EXPECT_FALSE(std::filesystem::exists(outside));

    cache.DeleteFile("chat/guild", "a");
    EXPECT_THROW(cache.GetContent(path), Error);
    cache.DeleteFolder("chat/guild");
    // An existing folder without children gives an empty list; one that is gone gives no value.
    EXPECT_THAT(cache.GetChildFolders("chat").value(), testing::IsEmpty());
    EXPECT_FALSE(cache.GetChildFolders("chat/guild"));
}

TEST_F(DataTest, BuiltInTextsFollowTheSavedLanguageExceptInTheSpecialMode) {
    EXPECT_EQ(StringConst::GetText(106), "确定");
    EXPECT_EQ(StringConst::GetText(999), "");
    m_content->savedLanguage = "Klingon";
    // An unknown language falls back to the Chinese text and logs the name.
    EXPECT_EQ(StringConst::GetText(106), "确定");
    EXPECT_THAT(m_log.Errors(), ElementsAre("找不到语言配置：Klingon"));
    m_content->savedLanguage = "English";
    EXPECT_EQ(StringConst::GetText(106), "CONFIRM");
    // Takes precedence over the saved language, which is still English.
    StringConst::SetLanguageName("IOSSP_CN");
    EXPECT_EQ(StringConst::GetText(104), "");
    EXPECT_TRUE(StringConst::GetText(203).starts_with("首次进入游戏需"));
}

TEST_F(DataTest, LocalisedTextsMarkWhatIsMissingOrMalformed) {
    // Reading stops at the second 5. The first "a" stays, and id 6 behind it is never loaded, so
    // it counts as missing below.
    m_content->tables["string/StringConfig_Hint"] = R"({"id": [7, 5, 5, 6], "string": ["Got {0:00}", "a", "b", "c"]})";
    m_content->tables["string/StringConfig_Item"] = "{";
    StartGame();
    const auto texts = LanguageService::Instance();
    texts->SetLanguage("Latin");
    EXPECT_EQ(texts->GetFromFileWithParam(TextType::HINT, 7, 3), "Got 03");
    // The format needs a parameter and gets none, so the text itself carries the error with its
    // type and id.
    EXPECT_EQ(texts->GetFromFileWithParam(TextType::HINT, 7), "<color=red>GetFromFileWithParam Error:HINT,7</color>");
    EXPECT_EQ(texts->GetFromFile(TextType::HINT, 5), "a");
    EXPECT_EQ(texts->GetFromFile(TextType::HINT, 6), "ERROR_TEXT");
    EXPECT_EQ(texts->GetFromFile(TextType::DESC, 1), "ERROR_TEXT");
    for (const char* line :
         {"[ReadTextAsset]StringConfig_Hint format error,id:5", "StringConfig_Item format error",
          "Localization Files Not Found :string/StringConfig_Task", "Invalid Language Latin",
          "HINT Localization ID Not Found : 6", "Localization Type Not Found : DESC", "stack traceback"}) {
        EXPECT_TRUE(m_log.Contains(line)) << line;
    }

    m_content->tables["string/StringConfig_Hint"] = R"({"id": [5], "string": ["new"]})";
    // Drops the instance; the next one reads the tables anew.
    LanguageService::Clear();
    EXPECT_EQ(LanguageService::Instance()->GetFromFile(TextType::HINT, 5), "new");
}

TEST_F(DataTest, TheWordFilterMasksTheShortestWordAndSkipsFailedBeginnings) {
    const WordFilter& filter = WordFilter::Instance();
    EXPECT_TRUE(LoadWords({"ab", "abc", "ab", "笨蛋", "😀"}));
    // "ab" matches before "abc" can, so "cd" stays. Upper case isn't matched. The last six marks
    // are two for each word, as the emoji counts as two UTF-16 units.
    EXPECT_EQ(filter.Filter("xabcd AB 大笨蛋😀ab", u'#'), "x##cd AB 大######");
    EXPECT_TRUE(LoadWords({"abc", "bd"}));
    // The search takes "ab" as the beginning of "abc", fails at "d" and goes on behind it, so the
    // "bd" inside is passed over. In "xbd" nothing hides it.
    EXPECT_FALSE(filter.HasFilterWord("abd"));
    EXPECT_TRUE(filter.HasFilterWord("xbd"));

    // 16 characters are the limit. The longer word ends the loading, so earlier words stay in
    // force and "late" is never reached.
    EXPECT_FALSE(LoadWords({"0123456789abcdef", std::string(17, 'x'), "late"}));
    EXPECT_THAT(m_log.Errors(), ElementsAre("参数最大16个字符"));
    EXPECT_TRUE(filter.HasFilterWord("0123456789abcdef") && !filter.HasFilterWord("late"));

    EXPECT_FALSE(filter.HasNontext("Ab 9中Ａｚ３①⓪➒㈨"));
    for (const char* text : {"a.", "😀", "！", "⑩"}) EXPECT_TRUE(filter.HasNontext(text)) << text;
}

}  // namespace
}  // namespace rivod
