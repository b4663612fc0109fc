#include "base/files.h"
#include "base/strings.h"
#include "battle/story/dialogue_mgr.h"
#include "engine/assets/packer.h"
#include "framework/audio/audio_config.h"
#include "framework/config/game_tables.h"
#include "framework/config/json_manager.h"
#include "framework/text/word_filter.h"
#include "script/script_state.h"
#include "support/game_test.h"
#include "support/mutator.h"
#include "support/temp_folder.h"
#include "widgets/text/emoji_config.h"

namespace rivod::test {
namespace {

using base::Json;

constexpr int kRounds = 12;
constexpr std::string_view kTableBundle = "lua_config_", kTableExtension = ".json.bytes";

/// The sample's tables by their bundles and names, such as "normal/Unit" or "string.en/StringConfig_Hint".
std::map<std::string, std::string> SampleTables() {
    const std::filesystem::path bundles = std::filesystem::path(RIVOD_PACKAGE) / "Android";
    std::map<std::string, std::string> tables;
    for (const auto& entry : std::filesystem::directory_iterator(bundles)) {
        const std::string bundle = entry.path().filename();
        if (!bundle.starts_with(kTableBundle)) continue;
        for (const auto& [path, bytes] : engine::ReadZip(base::ReadFile(entry.path()).value())) {
            if (!path.ends_with(kTableExtension)) continue;
            const std::string name = path.substr(0, path.size() - kTableExtension.size());
            tables[bundle.substr(kTableBundle.size()) + "/" + name] = bytes;
        }
    }
    return tables;
}

/// Without the language that a bundle of texts is for.
std::string GameName(const std::string& label) {
    const std::size_t slash = label.find('/');
    return label.substr(0, std::min(label.find('.'), slash)) + label.substr(slash);
}

std::string SampleScript(const std::string& bundle, const std::string& name) {
    const auto package = std::filesystem::path(RIVOD_PACKAGE) / "Android" / bundle;
    return engine::ReadZip(base::ReadFile(package).value()).at(name + ".lua.bytes");
}

/// A reader may refuse a table by throwing Error, which the game loop logs; any other exception fails the test.
template <class Read>
void Refusable(Read&& read) {
    try {
        read();
    } catch (const base::Error& error) {
        base::LogError(error.what());
    }
}

/// Every cell through every accessor, and every id of the sound table both ways.
void WalkRows(const std::string& text, const std::vector<int>& ids) {
    const std::shared_ptr<ConfigTable> table = JsonManager::Parse2Table(text);
    if (!table) return;
    for (int index = 0; index < table->Count(); ++index) {
        Refusable([&] {
            const Json row = table->GetRowByIndex(index);
            const ConfigRow& shared = table->UseRowByIndex(index);
            for (const auto& [column, value] : row.AsObject()) {
                if (!shared.Contains(column) || shared.Item(column) != value) ADD_FAILURE() << "row " << index;
                Refusable([&] { shared.Get(column); });
                Refusable([&] { shared.GetInt(column); });
                Refusable([&] { shared.GetList(column); });
            }
        });
        Refusable([&] { table->GetId(index); });
    }
    for (const int id : ids) {
        Refusable([&] { table->UseRow(id); });
        Refusable([&] { table->GetRow(id); });
    }
}

/// What the host does with the tables that it reads itself.
const std::map<std::string, std::function<void(const std::vector<int>& ids)>> kHostReaders{
    {"normal/BadWords",
     [](const std::vector<int>&) {
         WordFilter::Instance().Initialize();
         WordFilter::Instance().Filter("some words", u'#');
     }},
    {"normal/DialogueBase",
     [](const std::vector<int>& ids) {
         for (const int id : ids) DialogueMgr::LoadDialogueCofig(id);
     }},
    {"ui/AudioConfig",
     [](const std::vector<int>&) {
         for (const ConfigRow& row : LoadGameTable("ui/AudioConfig")) AudioConfig::FromRow(row);
     }},
    {"ui/UIEmojiConfig",
     [](const std::vector<int>&) {
         EmojiConfigUtils::Load(base::Require(engine::Port<GameContent>::Find())
                                    .LoadMultiVersionConfigBytes("ui/UIEmojiConfig")
                                    .value_or(""));
     }},
};

/// The sample's own reader, in a machine of its own: the host gives the scripts a table's text as it is. Gives how many
/// of the ids it found.
std::size_t ReadByScript(const std::string& name, const std::string& text, const std::vector<int>& ids) {
    script::ScriptState state;
    state.OpenNativeLibraries();
    state.Globals().Set("Text", script::Variant(text));
    Refusable([&] {
        state.DoString("HostFramework = {ResourceManager = {LoadMultiVersionConfig = function() return Text end}}");
        state.DoString(SampleScript("lua_base", "Tables"));
    });
    std::size_t found = 0;
    for (const int id : ids) {
        Refusable([&] {
            const auto row = state.DoString(base::Format("return Tables.Row('{0}', {1}) ~= nil", name, id));
            found += row.at(0).AsBoolean().value_or(false);
        });
    }
    return found;
}

/// Each table of the sample damaged in turn, in a fresh game, under the framework's reader, the host's own readers of
/// it and the sample's script. A reader may refuse a table and log it; nothing may crash or throw anything else.
class MutatedTables : public testing::Test {
protected:
    MutatedTables() { base::SetLogToConsole(false); }
    ~MutatedTables() override { base::SetLogToConsole(true); }

    /// Whether the host's readers or the script logged an error. The walk through every accessor logs the kinds that
    /// don't fit.
    bool Read(const std::string& label, const std::string& text) {
        const TempFolder data;
        const engine::Runtime runtime;
        engine::CurrentSettings().dataFolder = data.Path();
        const std::string name = GameName(label);
        auto content = std::make_unique<MemoryContent>();
        for (const auto& [other, bytes] : m_tables) content->tables[GameName(other)] = other == label ? text : bytes;
        engine::Port<GameContent>::Wire(std::move(content));
        // A table of rows, such as the emojis', has no ids.
        std::vector<int> ids;
        const std::string& sound = m_tables.at(label);
        if (Json::Parse(sound).IsObject()) {
            for (const ConfigRow& row : JsonManager::ParseConfigRows(sound)) ids.push_back(row.GetInt("id"));
        }

        WalkRows(text, ids);
        const int errors = m_errors;
        if (kHostReaders.contains(name)) Refusable([&] { kHostReaders.at(name)(ids); });
        const std::size_t found = ReadByScript(name, text, ids);
        if (text == sound) {
            EXPECT_EQ(found, ids.size()) << "the script finds the rows of " << label;
        }
        return m_errors > errors;
    }

    const std::map<std::string, std::string> m_tables = SampleTables();
    int m_errors = 0;
    std::string m_lastError;
    base::LogListener m_listener{[this](base::LogLevel level, std::string_view text) {
        if (level != base::LogLevel::Error) return;
        ++m_errors;
        m_lastError = text;
    }};
};

TEST_F(MutatedTables, CrashNoReader) {
    ASSERT_GT(m_tables.size(), 8u);
    int refused = 0, mutants = 0;
    for (const auto& [label, sound] : m_tables) {
        std::fprintf(stderr, "%s\n", label.c_str());
        EXPECT_FALSE(Read(label, sound)) << "the sound table is refused: " << m_lastError;
        Mutator mutator(label);
        for (int round = 0; round < Mutator::Rounds(kRounds); ++round, ++mutants)
            refused += Read(label, mutator.File(sound));
    }
    std::fprintf(stderr, "%d mutants were read, %d of them refused somewhere\n", mutants, refused);
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, mutants);
}

}  // namespace
}  // namespace rivod::test
