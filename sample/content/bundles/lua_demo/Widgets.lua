local Gallery = require "Demo/Gallery"

return {
    {id = "GridList", title = "Grid lists|网格列表", panel = "UI_GridList_Panel"},
    {id = "GroupList", title = "Groups and ring|分组与圆环", panel = "UI_GroupList_Panel"},
    {id = "EmojiChat", title = "Emoji chat|表情聊天", panel = "UI_EmojiChat_Panel"},
    {id = "Carousel", title = "Carousel and pages|轮播与翻页", panel = "UI_Carousel_Panel"},
    {id = "Strips", title = "Strips|滚动条目", panel = "UI_Strips_Panel"},
    {id = "Texts", title = "Text effects|文字效果", panel = "UI_Texts_Panel"},
    {id = "Gallery", title = "3D gallery|3D 画廊", open = Gallery.Open, close = World.ReturnToTown},
}
