local P = Panel.Define("UI_Cards_Panel")

local Skill = require("Base/Sprites").Skill

local NAMES = {"Fire|火焰", "Water|水流", "Leaf|飞叶", "Bolt|闪电", "Slash|斩击", "Heal|治疗"}
local FIRST_HAND, MOST_IN_HAND, MOST_ON_TABLE = 9, 20, 6

function P:OnOpen()
    self.hand = {}
    self.cards = self:Find("Window/Hand/Viewport/Content", PrefabHelper)
    self.cards:SetSelf(self)
    self.cards.onInitializeItemLua = self.FillCard
    self.row = self:Find("Window/Table/Row", SmoothTranslateSortObj)
    self:Find("Window/Table", DropHandCard).GetDropFun = function(place, skill) self:Play(place, skill) end
    self:OnClick("Window/Deck", self.Draw)
    self.drawn = 0
    for _ = 1, FIRST_HAND do self:Draw() end
end

function P:Draw()
    if #self.hand == MOST_IN_HAND then return end
    self.hand[#self.hand + 1] = self.drawn % Skill.count + 1
    self.drawn = self.drawn + 1
    self.cards:CheckAndCreateObjs(#self.hand)
end

function P:FillCard(card, index)
    local skill = self.hand[index + 1]
    card.name = "Card" .. index
    UITools.SetImageSpriteGo(card, Skill.table, skill, 0, "Icon")
    UITools.GetComponentByFindChild(card.transform, "Name", "Text").text = Tr(NAMES[skill])

    local drag = card:GetComponent(DragHandCard)
    drag.DragParam, drag.DropParam = index + 1, skill
    drag:SetParent(self:Find("Dragged").transform)

    local click = card:GetComponent(ClickHandCard)
    click.OnPointerClickParam1 = skill
    click.OnPointerClickFun = function(clicked) self:SetText("Window/Hint", Tr("This is %s.|这是%s。"):format(Tr(NAMES[clicked]))) end
end

--- `place` is the card's in the hand, or 0 for one that was picked up from the table.
function P:Play(place, skill)
    if self.row.transform.childCount == MOST_ON_TABLE then return self:SetText("Window/Hint", "The table is full.|桌面已满。") end
    if place > 0 then table.remove(self.hand, place) end
    self.cards:CheckAndCreateObjs(#self.hand)

    local played = HostEngine.Object.Instantiate(self:Find("Window/Templates/Played"), self.row.transform)
    played.name = "Played" .. skill
    UITools.SetImageSpriteGo(played, Skill.table, skill, 0, "Icon")
    local drag = played:GetComponent(DragHandCard)
    drag.DropParam = skill
    drag:SetParent(self:Find("Dragged").transform)
    drag.DragBeginFun = function() self.row:SmoothTranslateSort(false) end
    self.row:SmoothTranslateSort(false)
    self:SetText("Window/Hint", "Drag it off the table to discard it.|拖出桌面即可弃牌。")
end
