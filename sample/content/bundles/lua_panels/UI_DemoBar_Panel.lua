local P = Panel.Define("UI_DemoBar_Panel")

function P:OnOpen(title)
    self:SetText("Title/Text", title)
    self:OnClick("Button_Back", Demos.Close)
end
