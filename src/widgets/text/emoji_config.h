#pragma once

#include "base/strings.h"

namespace rivod {

/// A square cell of the emoji atlas, in texture coordinates from the lower left.
struct EmojiInfo {
    float x = 0;
    float y = 0;
    float size = 0;
};

/// The table "ui/UIEmojiConfig": a list of {"Key": "[smile]", "X": 0, "Y": 0.5, "Size": 0.25}.
class EmojiConfigUtils {
public:
    /// By token, brackets included. Read on first use; what is malformed is logged and left out.
    static const base::StringMap<EmojiInfo>& EmojiIndex();
    /// Takes the table from this JSON text instead.
    static void Load(std::string_view json);
    /// Has the table read again at its next use.
    static void Clear();
};

}  // namespace rivod
