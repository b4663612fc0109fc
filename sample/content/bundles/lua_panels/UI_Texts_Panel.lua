local P = Panel.Define("UI_Texts_Panel")

local Goods = require "Demo/Goods"
local SCORES = {7, 350, -4096, 1234567}

function P:OnOpen()
    self:Find("Window/Quest", TextPic).luaFunction = function(target)
        self:SetText("Window/QuestCaption", Tr("The reward: |奖励：") .. Goods.Name(tonumber(target)))
    end
    self:OnClick("Window/More", function() self:Show(self.step % #SCORES + 1) end)
    self:Show(1)
end

function P:Show(step)
    self.step = step
    self:Find("Window/Score", UIImageText):SetValue(SCORES[step])
    self:SetText("Window/Price/Text", "× " .. math.abs(SCORES[step]))
    self:SetText("Window/Bubble/Text", Tr("Hello! |你好！"):rep(step))
    self:SetText("Window/Box/Text", Tr("The way to the island is long. |去小岛的路很长。"):rep(2 * step - 1))
    HostEngine.Canvas.ForceUpdateCanvases()
    local lines = self:Find("Window/Box/Text", ShrinkText).VisibleLines
    self:SetText("Window/ShrinkCaption", Tr("Shrinks to fit; lines: %d|自动缩小，行数：%d"):format(lines))
end
