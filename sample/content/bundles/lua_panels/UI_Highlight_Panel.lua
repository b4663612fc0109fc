local P = Panel.Define("UI_Highlight_Panel")

local RectTransform = HostEngine.RectTransform

local STEPS = {
    {path = "Window/Key", text = "Take the key.|拿起钥匙。"},
    {path = "Window/Egg", text = "Now warm the egg.|再暖一暖这颗蛋。"},
    {path = "Window/Apple", text = "And have an apple.|最后吃个苹果。"},
}
local MARGIN = HostEngine.Vector2.New(16, 16)

function P:OnOpen()
    for i, step in ipairs(STEPS) do
        self:OnClick(step.path, function() self:Guide(STEPS[i + 1]) end)
    end
    self:Guide(STEPS[1])
end

function P:Guide(step)
    self:Find("Guide"):SetActive(step ~= nil)
    if not step then return end
    -- The mask measures its target in its own space, so a stand-in of its own is laid over the real control.
    local control, hole = self:Find(step.path, RectTransform), self:Find("Guide/Hole", RectTransform)
    hole.position, hole.sizeDelta = control.position, control.sizeDelta + MARGIN
    self:Find("Guide", HostEngine.UI.HollowOutMask):SetTarget(hole)
    self:SetText("Guide/Text", step.text)
end
