#pragma once

#include "engine/core/fields.h"

namespace rivod {

/// The tables that list the interface's sprites by id.
enum class UIConfigTypeEnum { Head, Icon, Skill, UIOther, Num };

constexpr auto EnumNames(UIConfigTypeEnum) {
    using enum UIConfigTypeEnum;
    return engine::Names<UIConfigTypeEnum>(
        {{"Head", Head}, {"Icon", Icon}, {"Skill", Skill}, {"UIOther", UIOther}, {"Num", Num}});
}

}  // namespace rivod
