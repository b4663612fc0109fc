local P = Panel.Define("UI_Hud_Panel")

function P:OnOpen()
    self:OnClick("Button_Menu", function() Panel.Open("UI_Menu_Panel") end)
    self:ShowPlayer()
end

--- Call it again when World.player has changed.
function P:ShowPlayer()
    Player.ShowHead(self:Find("Player/Portrait", HostEngine.UI.Image))
    self:SetText("Player/Name", World.player.name)
    self:SetText("Player/Level", Tr("Lv. %d|%d 级"):format(World.player.level))
end
