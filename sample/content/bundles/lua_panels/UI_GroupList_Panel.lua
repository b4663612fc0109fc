local P = Panel.Define("UI_GroupList_Panel")

local Goods = require "Demo/Goods"
local GROUP_SIZES, RING_SIZE = {12, 3, 30, 1, 200}, 13

function P:OnOpen()
    self.groups = self:Find("Window/Groups/Viewport", UIGroupWarpContent)
    self.groups:AddInitFunction(self)
    self.groups.onInitializeItemLua = self.FillRow
    self.groups:Init(GROUP_SIZES)

    self.goods = {}
    for i = 1, RING_SIZE do self.goods[i] = i - 1 end
    self.ring = self:Find("Window/Ring", UIRingWrapContent)
    self.ring.onInitializeItemLuaSelf = self
    self.ring.onInitializeItemLua = self.FillRing
    self.ring:InitItem(#self.goods)
end

function P:FillRow(row, template, index, open)
    if template ~= "Header" then
        return Goods.Show(row, index, ("%d. %s"):format(self.groups:GetItemIndexInGroup(index) + 1, Goods.Name(index)))
    end
    self:SetText(Util.Child(row, "Text"), Tr("Chest %d (%d)|宝箱 %d（%d）"):format(index + 1, self.groups:GetGroupCount(index)))
    row.transform:Find("Icon").localEulerAngles = HostEngine.Vector3.New(0, 0, open and -90 or 0)
    Goods.OnTap(row, function() self.groups:ClickHeader(index) end)
end

function P:FillRing(item, index)
    Goods.Show(item, self.goods[index + 1])
    Goods.OnTap(item, function()
        table.remove(self.goods, index + 1)
        self.ring:DelItem(index)
        -- A deletion shows the first items, wherever the ring stands.
        self.ring:ReCreateAll()
    end)
end
