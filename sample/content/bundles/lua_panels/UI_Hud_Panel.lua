local P = Panel.Define("UI_Hud_Panel")

function P:OnOpen()
    self:OnClick("Button_Menu", function() Panel.Open("UI_Menu_Panel") end)
end
