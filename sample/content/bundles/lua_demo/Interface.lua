local function OpenLabels() Panel.Open("UI_Labels_Panel") end
local function CloseLabels() UI_Labels_Panel:Close() end

return {
    {id = "Controls", title = "Controls|基本控件", panel = "UI_Controls_Panel"},
    {id = "Overlays", title = "Waits and covers|等待与遮罩", panel = "UI_Overlays_Panel"},
    {id = "Highlight", title = "Guided taps|新手引导", panel = "UI_Highlight_Panel"},
    {id = "Joysticks", title = "Joysticks|虚拟摇杆", panel = "UI_Joysticks_Panel"},
    {id = "Cards", title = "Hand cards|手牌", panel = "UI_Cards_Panel"},
    {id = "Notices", title = "Notices|通知与计时", panel = "UI_Notices_Panel"},
    {id = "InterfaceEffects", title = "Effects|界面特效", panel = "UI_Effects_Panel"},
    {id = "Layouts", title = "Layouts|布局", panel = "UI_Layouts_Panel"},
    {id = "Letters", title = "Letters|信件", panel = "UI_Letters_Panel"},
    {id = "Screen", title = "Screen fit|屏幕适配", panel = "UI_Screen_Panel"},
    {id = "Labels", title = "World labels|场景标签", open = OpenLabels, close = CloseLabels},
}
