local P = Panel.Define("UI_Overlays_Panel")

local QUICK_SECONDS, SLOW_SECONDS, FADE_SECONDS, HIDDEN_SECONDS = 0.3, 2, 0.5, 1.5

local function Wait(kind, seconds)
    LuaHelper.GetNetConnectingControl():ShowUI(kind)
    Timers.After(seconds, function() LuaHelper.GetNetConnectingControl():HideUI(kind) end)
end

local function Blink()
    local fade = LuaHelper.GetFadeInOutControl()
    fade:FadeIn(FADE_SECONDS, function() fade:FadeOut(FADE_SECONDS, function() fade:CloseUI() end, nil) end, nil)
end

local function Blur()
    BlurShotManager.Lua_Snapshot(2, 4, 2)
    Panel.Open("UI_Blur_Panel")
end

local function HideForAMoment()
    UITools.HideAllUI(true)
    Timers.After(HIDDEN_SECONDS, function() UITools.HideAllUI(false) end)
end

local function OnIndicator(visible)
    if visible then P:SetText("Window/Hint", "That took long enough to show.|这次等待显示了提示。") end
end

function P:OnOpen()
    self:OnClick("Window/Buttons/Quick", function() Wait(FloatType.NORMALWAITTING, QUICK_SECONDS) end)
    self:OnClick("Window/Buttons/Slow", function() Wait(FloatType.NORMALWAITTING, SLOW_SECONDS) end)
    self:OnClick("Window/Buttons/Reconnect", function() Wait(FloatType.NETCONNECTING, SLOW_SECONDS) end)
    self:OnClick("Window/Buttons/Fade", Blink)
    self:OnClick("Window/Buttons/Blur", Blur)
    self:OnClick("Window/Buttons/Hide", HideForAMoment)
    self:OnClick("Window/Silent", function(_, _, isOn) LuaHelper.SetReconnectSilentModel(isOn) end)
    EventManager.AddListener("OnWaittingPanelVisible", OnIndicator)
end

function P:OnClose()
    EventManager.RemoveListener("OnWaittingPanelVisible", OnIndicator)
    if self:Find("Window/Silent", HostEngine.UI.Toggle).isOn then LuaHelper.SetReconnectSilentModel(false) end
end
