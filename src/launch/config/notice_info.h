#pragma once

#include <string>

#include "base/json.h"

namespace rivod {

/// The operator's file may hold other numbers too.
enum class NoticeInfoType : int { None, CloseServerNotice, UpdateNotice, LoginNotice, ForceUpdateNotice, Num };
std::string ToString(NoticeInfoType type);

/// The keys of a notice.
enum class NoticeInfoValueEnum {
    type,
    show,
    skip,
    title,
    content,
    btntext,
    url,
    onceoneday,
    messagebox,
    noticeversion,
    stringconst
};

/// One entry of notice.json. An absent key reads as 0 or as the empty text.
class NoticeInfo {
public:
    explicit NoticeInfo(base::Json object) : m_objDic(std::move(object)) {}

    /// Throws Error for a value that is no number.
    int GetInt(NoticeInfoValueEnum key) const;
    std::string GetString(NoticeInfoValueEnum key) const;
    NoticeInfoType Type() const { return static_cast<NoticeInfoType>(GetInt(NoticeInfoValueEnum::type)); }

private:
    const base::Json* Find(NoticeInfoValueEnum key) const;

    base::Json m_objDic;
};

}  // namespace rivod
