-- Points the way to the island's chest while it is off the screen. The arrow is drawn long and thin, for a triangle
-- as wide as it is long looks the same a third of a turn on.
local P = Panel.Define("UI_Island_Panel")

function P:OnOpen(isle, target)
    self.isle, self.target = isle, target
    self.pointer = self:Find("Pointer")
    self.pointerRect = self:Find("Pointer", HostEngine.RectTransform)
    UpdateBeat:Add(self.Point, self)
end

function P:OnClose()
    UpdateBeat:Remove(self.Point, self)
end

function P:Point()
    local away = not self.isle:IsInFrustum(self.target)
    self.pointer:SetActive(away)
    if away then self.isle:SetPointerRot(self.target, self.pointerRect) end
    self.pointing = away
end
