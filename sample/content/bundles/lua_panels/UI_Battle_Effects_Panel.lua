-- What floats over a battle: the units' bars, the combat texts, and the effects that timelines put here.
local P = Panel.Define("UI_Battle_Effects_Panel")

local Object = HostEngine.Object

P.SHIELD_ICON = 6
local ENEMY_COLOR = HostEngine.Color.New(0.91, 0.35, 0.29, 1)
local SHIELD_BAR_HEIGHT = 2.75

function P:OnOpen()
    self.texts = self:Find("Node_Texts", TextHPValueCtrl)
    self.texts:SetPoolItemData()
end

--- A bar over a node of a model. It is also the anchor of that unit's texts.
function P:AddBar(node, title, isEnemy)
    local bar = Object.Instantiate(self:Find("Templates/Bar"), self:Find("Node_Bars").transform)
    bar:GetComponent(HPBarFollow).FollowGameObject = node
    self:SetText(bar.transform:Find("Name").sceneObject, title)
    if isEnemy then bar.transform:Find("Track/Fill"):GetComponent(HostEngine.UI.Image).color = ENEMY_COLOR end
    return bar
end

--- A bar that stands in the world, above a model.
function P:AddShieldBar(model)
    local bar = Object.Instantiate(self:Find("Templates/ShieldBar"), model.transform)
    bar:GetComponent(HpBarFollow3DGameObject):SetTransformOffset(0, SHIELD_BAR_HEIGHT, 0)
    return bar
end

function P:SetFill(bar, share)
    bar.transform:Find("Track/Fill").anchorMax = HostEngine.Vector2.New(share, 1)
end
