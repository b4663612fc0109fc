-- The word filter, the file cache, daily flags, string tables, long presses and time points.
local P = Panel.Define("UI_Services_Panel")

local GIFT_FLAG, GIFT_COUNT = "DailyGift", 5
local GIFT_TEXT, NEXT_GIFT_TEXT, GEM_TEXT = 9001, 9002, 9001

function P:OnOpen()
    self:BindNote()
    self:OnClick("Window/Gift", self.CollectGift)
    self:OnClick("Window/Bell", self.SetBell)
    self:OnClick("Window/Behind", function() self:SetText("Window/BehindText", "The tap went through|点击穿过了玻璃") end)

    local count = 0
    self.behaviour:AddLongClick(self:Find("Window/Count"), 0.3, 0.1, function()
        count = count + 1
        self:SetText("Window/CountText", count)
    end)
end

function P:BindNote()
    local cache = FileCacheManager.Instance
    local file = cache:GetFilePath("notes", "last")
    local field = self:Find("Window/Note", HostEngine.UI.InputField)
    local filtered = self:Find("Window/Filtered", HostEngine.UI.Text)
    field.onValueChanged:AddListener(function(note) filtered.text = LuaHelper.FilterWord(note) end)
    field.onEndEdit:AddListener(function(note) cache:WriteContent(file, note) end)
    field.text = cache:GetContent(file)
end

function P:CollectGift()
    local texts = LanguageService.Instance
    if DailyFlag.HasFlag(GIFT_FLAG) then
        local wait = Util.ConvertSecondToString(DailyFlag.ZeroClickRemained, true)
        return self:SetText("Window/GiftText", texts:GetFromFileWithParam(TextType.HINT, NEXT_GIFT_TEXT, wait))
    end
    DailyFlag.SetFlag(GIFT_FLAG)
    local gem = texts:GetFromFile(TextType.ITEM, GEM_TEXT)
    self:SetText("Window/GiftText", texts:GetFromFileWithParam(TextType.HINT, GIFT_TEXT, gem, GIFT_COUNT))
end

function P:SetBell()
    self:SetText("Window/BellText", "Waiting...|等待中…")
    Timers.After(2, function()
        Audio.Play(Audio.Sound.Confirm)
        if self.opened then self:SetText("Window/BellText", "Ding!|叮！") end
    end)
end
