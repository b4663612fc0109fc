/*
 * A table describes each fixed kind by its template, the paths of its elements and the settings it
 * turns on. The stage walks it to load the templates, and BubbleInfo looks up its own row by type
 * to build and bind.
 */
#pragma once

#include <array>
#include <string_view>

#include "characters/bubble/bubble_info.h"

namespace rivod {

/// What a fixed kind of bubble is built of. An element without a path is one that the kind lacks.
struct BubbleKind {
    BubbbleTypeEnum type;
    std::string_view prefab;
    /// Follows the owner's name in that of the built object.
    std::string_view nameSuffix;
    // Paths start below the root of the built object, whose own name is not part of them.
    std::string_view title;
    std::string_view message = {};
    std::string_view background = {};
    std::string_view grayTitle = {};
    std::string_view grayMessage = {};
    std::string_view grayBackground = {};
    // What building it switches on.
    bool facesCamera = false;
    // Takes effect only while the bubble faces the camera. BUBBLE_PLAYERNAME sets this without
    // facesCamera, so there the component's own RotateSameCamera decides.
    bool autoSize = false;
    bool overlay = false;
};

// BUBBLE_CUSTOM has no row, since Create3DUI handles it before the lookup. The size must grow with
// the rows: a sixth row fails to compile at 5, while a size too large leaves an empty row of type
// BUBBLE_INFO.
inline constexpr std::array<BubbleKind, 5> kBubbleKinds{{
    {.type = BubbbleTypeEnum::BUBBLE_INFO,
     .prefab = "UI_BubbleInfo_Item",
     .nameSuffix = "_BubbleInfo",
     .title = "Node_Bubble/Image_BubbleBG/Text_Title",
     .message = "Node_Bubble/Image_BubbleBG/Text_Message",
     .background = "Node_Bubble/Image_BubbleBG"},
    {.type = BubbbleTypeEnum::BUBBLE_PLAYERNAME,
     .prefab = "UI_BubblePlayerName_Item",
     .nameSuffix = "_BubblePlayerName",
     .title = "Node_Bubble/Text_UserName",
     .autoSize = true,
     .overlay = true},
    {.type = BubbbleTypeEnum::BUBBLE_WORD,
     .prefab = "UI_BubbleWord_Item",
     .nameSuffix = "_BubbleWord",
     .title = "Node_Bubble/Image_BG/Text_Word",
     .autoSize = true},
    {.type = BubbbleTypeEnum::BUBBLE_VAXISTITLE,
     .prefab = "UI_BubbleVaxisTitle_Item",
     .nameSuffix = "_BubbleVaxisTitle",
     .title = "Node_Bubble/Node_BubbleBG/Text_Title",
     .message = "Node_Bubble/Node_BubbleBG/Image_BubbleBG/Text_Desc",
     .background = "Node_Bubble/Node_BubbleBG/Image_BubbleBG",
     .grayTitle = "Node_Bubble/Node_BubbleBGGray/Text_Title",
     .grayMessage = "Node_Bubble/Node_BubbleBGGray/Image_BubbleBGGray/Text_Unlock_Level",
     .grayBackground = "Node_Bubble/Node_BubbleBGGray/Image_BubbleBGGray",
     .facesCamera = true,
     .overlay = true},
    {.type = BubbbleTypeEnum::BUBBLE_DRAWCARD,
     .prefab = "UI_BubbleDrawEquip_Item",
     .nameSuffix = "_BubbleDrawCard",
     .title = "Node_Bubble/Image_OneBG/Text_Message",
     .message = "Node_Bubble/Image_TenBG/Text_Message"},
}};

}  // namespace rivod
