local P = Panel.Define("UI_Strips_Panel")

local Goods = require "Demo/Goods"
local ROWS = 13

function P:OnOpen()
    local picker = self:Find("Window/Picker", ScrollViewLayout)
    for index = 0, ROWS - 1 do
        picker:Create(function(row) Goods.Show(row, index) end)
    end
    picker.startDragFunc = function() self:SetText("Window/Choice", "…") end
    picker:SetRefreshFunc(function()
        self:SetText("Window/Choice", Tr("Chosen: |已选择：") .. Goods.Name(picker.anchorIndex))
    end)
end
