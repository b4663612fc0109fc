local P = Panel.Define("UI_GridList_Panel")

local Goods = require "Demo/Goods"
local BAG_SIZE, SHELF_SIZE, POUCH_SIZE = 100000, 20, 3

function P:OnOpen()
    self.serials = {}
    for i = 1, BAG_SIZE do self.serials[i] = i end
    self.nextSerial = BAG_SIZE + 1

    local bag = self:Find("Window/Bag/Viewport", UIWarpContent)
    bag:AddInitFunction(self)
    bag.onInitializeItemLua = self.FillBag
    bag:Init(#self.serials)
    self:ShowCount()

    local function FirstInView() return bag.GetCurrentScrollPerLineIndex * bag.maxPerLine end
    self:OnClick("Window/Add", function()
        table.insert(self.serials, FirstInView() + 1, self.nextSerial)
        self.nextSerial = self.nextSerial + 1
        bag:AddItem(FirstInView())
        self:ShowCount()
    end)
    self:OnClick("Window/Remove", function()
        table.remove(self.serials, FirstInView() + 1)
        bag:DelItem(FirstInView())
        self:ShowCount()
    end)
    self:OnClick("Window/Top", function() bag:ResetPos() end)

    local shelf = self:Find("Window/Shelf/Viewport", UIWarpContent)
    shelf.onInitializeItemLua = function(item, index)
        Goods.Show(item, index, index + 1)
        Goods.OnTap(item, function() shelf:AimAtCenterPos(index + 1) end)
    end
    shelf:Init(SHELF_SIZE)

    local pouch = self:Find("Window/Pouch/Viewport", UIWarpContent)
    pouch.onInitializeItemLua = Goods.Show
    pouch:Init(POUCH_SIZE)
end

function P:OnClose()
    self.serials = nil
end

function P:FillBag(item, index)
    local serial = self.serials[index + 1]
    Goods.Show(item, serial - 1, serial)
end

function P:ShowCount()
    self:SetText("Window/Count", Tr("%d items in the bag|背包里有 %d 件物品"):format(#self.serials))
end
