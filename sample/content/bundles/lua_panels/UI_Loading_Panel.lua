-- The scene scheduler opens and closes this panel itself, and calls Update in every frame.
local P = Panel.Define("UI_Loading_Panel")

local HINTS = {
    "Tap the ground to walk there, or use the joystick.|点击地面即可移动，也可以使用摇杆。",
    "Drag up or down on the right to zoom.|在屏幕右侧上下滑动可以缩放镜头。",
    "The townsfolk like to be talked to.|镇上的居民都喜欢和你聊天。",
}
-- Any less and the bar's round ends would overlap.
local LEAST_FILL = 0.03

function P.Update()
    if not P.root then return end
    if not P.fill then
        P.fill = P:Find("Plate/Bar/Fill", HostEngine.RectTransform)
        P.hint = (P.hint or 0) % #HINTS + 1
        P:SetText("Plate/Hint", HINTS[P.hint])
    end
    P.fill.anchorMax = HostEngine.Vector2.New(math.max(SceneSchedulerNative.GetLoadProgress(), LEAST_FILL), 1)
end

function P.Close()
    P.fill = nil
end
