/*
 * Turns notice types into names and reads typed values out of one notice's JSON object. The number
 * and text getters both go through Find, which treats an explicit null like an absent key, so
 * either one reads as 0 or as empty text.
 */
#include "launch/config/notice_info.h"

#include "launch/config/launch_json.h"

namespace rivod {

std::string ToString(NoticeInfoType type) {
    constexpr std::array kNames{"None", "CloseServerNotice", "UpdateNotice", "LoginNotice", "ForceUpdateNotice", "Num"};
    const int number = static_cast<int>(type);
    // A number outside the table is written as digits: 3 gives "LoginNotice", 7 gives "7".
    return number >= 0 && number < std::ssize(kNames) ? kNames[number] : std::to_string(number);
}

const base::Json* NoticeInfo::Find(NoticeInfoValueEnum key) const {
    // The enum value is the index, so the order must match NoticeInfoValueEnum: skip is 2 and
    // finds "skip".
    constexpr std::array kKeys{"type", "show",       "skip",       "title",         "content",    "btntext",
                               "url",  "onceoneday", "messagebox", "noticeversion", "stringconst"};
    const base::Json* value = m_objDic.Find(kKeys.at(static_cast<std::size_t>(key)));
    return value && !value->IsNull() ? value : nullptr;
}

int NoticeInfo::GetInt(NoticeInfoValueEnum key) const {
    const base::Json* value = Find(key);
    return value ? launch_json::ToInt(*value) : 0;
}

std::string NoticeInfo::GetString(NoticeInfoValueEnum key) const {
    const base::Json* value = Find(key);
    return value ? launch_json::ToText(*value) : "";
}

}  // namespace rivod
