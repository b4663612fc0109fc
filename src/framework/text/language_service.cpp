/*
 * Loads the string tables and answers lookups by type and id from memory. Setting a language,
 * which the constructor does too, empties the tables and reads each one again through the game
 * content port. The list of languages, the current one and the instance live in one shared
 * service, so the chosen language outlasts a cleared instance. Failed lookups are logged and give
 * a visible text instead of throwing.
 */
#include "framework/text/language_service.h"

#include "base/log.h"
#include "base/weighed_format.h"
#include "framework/config/json_manager.h"
#include "framework/lua/lua_manager.h"
#include "framework/ports.h"

namespace rivod {
namespace {

// Types without a row here, such as DESC or NPC, have no table, so a lookup in them is reported as
// missing.
constexpr std::pair<TextType, const char*> kTables[] = {
    {TextType::HINT, "StringConfig_Hint"},         {TextType::INTERFACE, "StringConfig_Interface"},
    {TextType::DIALOGUE, "StringConfig_Dialogue"}, {TextType::TASK, "StringConfig_Task"},
    {TextType::ITEM, "StringConfig_Item"},         {TextType::UNIT, "StringConfig_Unit"},
    {TextType::SKILL, "StringConfig_Skill"},       {TextType::ACTIVITY, "StringConfig_Activity"},
    {TextType::NAME, "StringConfig_Name"}};

struct SharedLanguage {
    std::vector<std::string> languages{"Chinese"};
    // Initialised from the list, which must therefore stay declared above it.
    std::string current = languages.front();
    std::shared_ptr<LanguageService> instance;
};

SharedLanguage& Shared() {
    return engine::Service<SharedLanguage>();
}

std::string KindName(TextType type) {
    const std::string_view name = engine::NameOf(type);
    return name.empty() ? base::Format("{0}", type) : std::string(name);
}

// Logs the script trace as well, to show which script asked for the text.
std::string ReportMissing(const std::string& warning) {
    base::LogWarning(warning);
    HostFramework::LuaManager::LogScriptTrace(base::LogLevel::Warning);
    return "ERROR_TEXT";
}

}  // namespace

std::shared_ptr<LanguageService> LanguageService::Instance() {
    // The instance is assigned only after its constructor has read the tables, so nothing called
    // on the way may come back here: it would start another one.
    if (!Shared().instance) Shared().instance = std::make_shared<LanguageService>();
    return Shared().instance;
}

void LanguageService::Clear() {
    // Whoever still holds the pointer keeps the old instance and its tables.
    Shared().instance = nullptr;
}

std::vector<std::string>& LanguageService::Languages() {
    return Shared().languages;
}

bool LanguageService::HasLanguage(const std::string& name) {
    return std::ranges::find(Languages(), name) != Languages().end();
}

const std::string& LanguageService::Default() {
    return Shared().current;
}

LanguageService::LanguageService() {
    SetLanguage(Default());
}

void LanguageService::SetLanguage(const std::string& name) {
    if (!HasLanguage(name)) return base::LogError("Invalid Language {0}", name);
    // The constructor passes a reference to the shared current name itself, which this assignment
    // leaves unchanged.
    Shared().current = m_language = name;
    ReadJosnFiles();
}

std::string LanguageService::GetFromFile(TextType type, int id) const {
    const auto table = m_stringsByFile.find(type);
    if (table == m_stringsByFile.end()) return ReportMissing("Localization Type Not Found : " + KindName(type));
    const auto text = table->second.find(id);
    if (text != table->second.end()) return text->second;
    return ReportMissing(base::Format("{0} Localization ID Not Found : {1}", KindName(type), id));
}

std::string LanguageService::GetFromFileWithList(TextType type, int id, std::span<const base::FormatArgument> arguments,
                                                 base::WeighGrowth weigh) const {
    try {
        return base::FormatListWeighed(GetFromFile(type, id), arguments, weigh);
    } catch (const base::Error& error) {
        base::LogError("GetFromFileWithParam Error:{0},{1} [{2}]", KindName(type), id, error.what());
        return base::Format("<color=red>GetFromFileWithParam Error:{0},{1}</color>", KindName(type), id);
    }
}

void LanguageService::ReadJosnFiles() {
    // Emptied first, so that a table which fails to load is missing rather than left in the
    // previous language.
    m_stringsByFile.clear();
    for (const auto& [type, table] : kTables) ReadTextAsset(type, table);
}

void LanguageService::ReadTextAsset(TextType type, const std::string& table) {
    GameContent* content = engine::Port<GameContent>::Find();
    const std::optional<std::string> bytes =
        content ? content->LoadMultiLngConfigBytes("string/" + table) : std::nullopt;
    if (!bytes || bytes->empty()) return base::LogError("Localization Files Not Found :string/{0}", table);

    // The entry is made before parsing, so the rows read ahead of a bad one stay usable.
    auto& texts = m_stringsByFile[type] = {};
    // Set only while a row is in work, so the log names the row that failed. It is empty when the
    // failure came before an id was read.
    std::optional<int> id;
    const bool read = base::Guarded([&] {
        for (const ConfigRow& row : JsonManager::ParseConfigRows(*bytes)) {
            id = row.GetInt(ConfigTable::IdKey);
            // A repeated id keeps its first text and ends the reading of this table.
            if (!texts.emplace(*id, row.Get("string")).second) throw base::Error("the id {0} is there twice", *id);
            id.reset();
        }
    });
    if (!read) base::LogError("[ReadTextAsset]{0} format error,id:{1}", table, id ? std::to_string(*id) : "");
}

}  // namespace rivod
