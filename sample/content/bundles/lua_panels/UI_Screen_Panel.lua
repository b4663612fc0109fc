local P = Panel.Define("UI_Screen_Panel")

local UI = HostEngine.UI

local TIPS = {Potion = "A potion. Its tip fits on the right.|药水。提示放在右侧。", Scroll = "A scroll. Its tip has to go left.|卷轴。提示只能放在左侧。"}

function P:OnOpen()
    self:OnClick("Close", self.Close)
    for name, text in pairs(TIPS) do
        self:OnClick(name, function(_, item)
            self:Find("Tip"):SetActive(true)
            self:SetText("Tip/Text", text)
            self:Find("Tip", UIScreenAdapter):AdaptScreen(item)
        end)
    end
    local frame = self:Find("Frame")
    self:Find("Width", UI.Slider).onValueChanged:AddListener(function(width)
        UITools.SetRectSize(frame, width, frame.transform.sizeDelta.y)
    end)

    -- A canvas has a scaler of its own only outside the interface root.
    self.badge = HostEngine.Object.Instantiate(self:Find("Badge"))
    self.badge:SetActive(true)
    LateUpdateBeat:Add(self.ShowMatch, self)
end

function P:OnClose()
    LateUpdateBeat:Remove(self.ShowMatch, self)
    HostEngine.Object.Destroy(self.badge)
end

function P:ShowMatch()
    local byHeight = self.badge:GetComponent(UI.CanvasScaler).matchWidthOrHeight == 1
    self.badge:GetComponentInChildren(UI.Text).text = Tr(byHeight and "Scaled by the height|按高度缩放" or "Scaled by the width|按宽度缩放")
end
