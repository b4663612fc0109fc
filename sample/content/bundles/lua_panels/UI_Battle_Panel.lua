local P = Panel.Define("UI_Battle_Panel")

local PHASES = {"Ready", "Button_Pause", "Victory"}

function P:OnOpen()
    self:OnClick("Button_Pause", function() self:SetPaused(not self.paused) end)
    self:OnClick("Victory/Button_Again", Battle.Restart)
end

function P:OnClose()
    self.paused = false
end

function P:SetPaused(paused)
    self.paused = paused
    self:SetText("Button_Pause/Text", paused and "Resume|继续" or "Pause|暂停")
    Battle.SetPaused(paused)
end

--- Shows what belongs to one phase of the battle.
function P:Show(phase)
    for _, name in ipairs(PHASES) do self:Find(name):SetActive(name == phase) end
end

--- Gives the running countdown.
function P:ShowReady(seconds)
    self:Show("Ready")
    local count = self:Find("Ready/Count", BattleCountDown)
    count:SetStartTime(seconds)
    return count
end
