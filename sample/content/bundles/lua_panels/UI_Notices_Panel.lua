local P = Panel.Define("UI_Notices_Panel")

local Sprites = require "Base/Sprites"

local Image = HostEngine.UI.Image
local FINDS = {"Coin|金币", "Gem|宝石", "Potion|药水", "Elixir|灵药", "Sword|长剑", "Shield|盾牌"}
local HATCH_SECONDS, SHOP_SECONDS, FESTIVAL_SECONDS = 5, 3725, 2 * 86400 + 5 * 3600 + 1800
local EGG, SCROLL, STAR, ELDER, EMBERFOX = 9, 8, 12, 102, 105

--- Gives a function that fills each line that it gets with the next find.
local function LineFiller()
    local count = 0
    return function(line)
        local item = count % #FINDS + 1
        count = count + 1
        UITools.SetImageSpriteGo(line, Sprites.Item.table, item, 0, "Icon")
        P:SetText(UITools.GetObjByFindChild(line.transform, "Text"), Tr(FINDS[item]) .. " ×" .. count)
    end
end

function P:OnOpen()
    local single, feed = self:Find("Window/Single/Stage", UIDisplayOneByOne), self:Find("Window/Feed/Stage", UIReplaceDisplayItem)
    single.OnShowItem, feed.OnShowNext = LineFiller(), LineFiller()
    self:OnClick("Window/Single/Button", function() for _ = 1, 3 do single:ShowOne() end end)
    self:OnClick("Window/Feed/Button", function() for _ = 1, 3 do feed:AddOne() end end)
    self:OnClick("Window/Announce", function() self:Announce("Task complete!|任务完成！", ELDER, SCROLL, STAR) end)

    self:Find("Window/Clocks/Event/Time", CountDownTimer):StartTimer(FESTIVAL_SECONDS)
    self:Find("Window/Clocks/Shop/Time", CountDownTimer):StartTimer(SHOP_SECONDS)
    local timer = self:Find("Window/Clocks/Time", CountDownTimer)
    timer:SetSelf(self)
    timer:SetTime(HATCH_SECONDS)
    timer.OnTimerProgressUpdated, timer.OnTimerFinished = self.ShowProgress, self.Hatch
    self:OnClick("Window/Clocks/Button", function()
        self:ShowInNest(EGG)
        timer:StartTimer(HATCH_SECONDS, EMBERFOX)
    end)
end

function P:Announce(text, head, task, item)
    local notice = self:Find("Notice", UI_MessageInfo_Update)
    notice:SetMessageInfoText(Tr(text))
    notice:SetMessageHeadIcon(head)
    notice:SetMessageTaskIcon(Sprites.Item.table, task)
    notice:SetMessageInfoIcon(Sprites.Item.table, item)
end

function P:ShowInNest(icon)
    UITools.SetImageSprite(self:Find("Window/Clocks/Egg", Image), Sprites.Item.table, icon, 0)
end

function P:ShowProgress(progress)
    self:Find("Window/Clocks/Ring", Image).fillAmount = progress
end

function P:Hatch(creature)
    self:ShowInNest(creature)
    self:Announce("The egg has hatched!|蛋孵化了！", creature, 0, 0)
end
