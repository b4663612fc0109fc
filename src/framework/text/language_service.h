#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/format.h"
#include "base/weighed_format.h"
#include "engine/core/fields.h"

namespace rivod {

enum class TextType {
    INTERFACE,
    HINT,
    DESC,
    BATTLE,
    DIALOGUE,
    TASK,
    ARENA,
    NPC,
    KELVEGG,
    ITEM,
    UNIT,
    SKILL,
    ACTIVITY,
    NAME
};

constexpr auto EnumNames(TextType) {
    using enum TextType;
    return engine::Names<TextType>({{"INTERFACE", INTERFACE},
                                    {"HINT", HINT},
                                    {"DESC", DESC},
                                    {"BATTLE", BATTLE},
                                    {"DIALOGUE", DIALOGUE},
                                    {"TASK", TASK},
                                    {"ARENA", ARENA},
                                    {"NPC", NPC},
                                    {"KELVEGG", KELVEGG},
                                    {"ITEM", ITEM},
                                    {"UNIT", UNIT},
                                    {"SKILL", SKILL},
                                    {"ACTIVITY", ACTIVITY},
                                    {"NAME", NAME}});
}

/// The localised string tables of the bundles: `LanguageService::Instance()->GetFromFile(TextType::HINT, 7)`.
class LanguageService {
public:
    /// Made, and its tables read, on first use.
    static std::shared_ptr<LanguageService> Instance();
    /// Drops the instance, so that the next use reads the tables again.
    static void Clear();

    /// The names that SetLanguage accepts; scripts may change them.
    static std::vector<std::string>& Languages();
    static bool HasLanguage(const std::string& name);
    /// The language of a new instance: the one set last.
    static const std::string& Default();

    LanguageService();

    const std::string& Language() const { return m_language; }
    /// Reads every table again. An unknown name is logged and changes nothing.
    void SetLanguage(const std::string& name);

    /// A missing table or id is logged, and gives "ERROR_TEXT".
    std::string GetFromFile(TextType type, int id) const;

    /// The text with its holes filled. A failure is logged, and gives a red marker.
    template <class... Arguments>
    std::string GetFromFileWithParam(TextType type, int id, const Arguments&... arguments) const {
        const std::array<base::FormatArgument, sizeof...(Arguments)> list{base::FormatArgument(arguments)...};
        return GetFromFileWithList(type, id, list);
    }
    /// `weigh`, when given, is asked before the text grows, as base::FormatListWeighed does.
    std::string GetFromFileWithList(TextType type, int id, std::span<const base::FormatArgument> arguments,
                                    base::WeighGrowth weigh = nullptr) const;

private:
    void ReadJosnFiles();
    void ReadTextAsset(TextType type, const std::string& table);

    std::unordered_map<TextType, std::unordered_map<int, std::string>> m_stringsByFile;
    std::string m_language;
};

}  // namespace rivod
