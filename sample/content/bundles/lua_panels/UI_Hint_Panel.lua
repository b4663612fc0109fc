local P = Panel.Define("UI_Hint_Panel")

local SECONDS = 2

function P:OnOpen(text)
    self:SetText("Plate/Text", text)
    Timers.After(SECONDS, function() self:Close() end)
end
