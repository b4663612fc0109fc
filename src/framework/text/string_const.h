#pragma once

#include <string>

namespace rivod {

/// The start-up texts, which are built in because they are needed before any bundle is open.
class StringConst {
public:
    /// In the player's saved language, else in LanguageName(). Empty for an unknown id.
    static std::string GetText(int id);

    /// "Chinese" at first. "IOSSP_CN" and "IOSSP_EN" hold even over a saved language.
    static const std::string& LanguageName();
    static void SetLanguageName(std::string name);
};

}  // namespace rivod
