local P = Panel.Define("UI_EmojiChat_Panel")

local Goods = require "Demo/Goods"
local Image, InputField, Vector2 = HostEngine.UI.Image, HostEngine.UI.InputField, HostEngine.Vector2

local HISTORY, SHOWN, NEW = 0, 1, 2
local HEAD_TABLE, OWN_HEAD, ROW_WIDTH, ROW_PADDING, LOWEST_ROW = 0, 1, 754, 30, 64
local FIRST_MESSAGES, OLDER_MESSAGES = 8, 4
local EMOJI = {"smile", "laugh", "wink", "love", "sad", "cry", "angry", "wow", "cool", "sleep", "heart", "star"}
local CHATTER = {
    "Good morning, everyone [smile]|大家早上好 [smile]",
    "My egg has hatched! [wow][wow] It is a Puddlet, and it has followed me all round the market since [love]"
        .. "|我的蛋孵化了！[wow][wow] 是一只小水灵，它从那以后就跟着我逛遍了整个市场 [love]",
    "Selling [star] a fine <a href=4><color=#2f7fc0>Sword</color></a>, hardly used [cool]"
        .. "|出售 [star] 一把上好的<a href=4><color=#2f7fc0>宝剑</color></a>，几乎全新 [cool]",
    "Lost again [cry] who has a <a href=2><color=#2f7fc0>Potion</color></a> for me?"
        .. "|又输了 [cry] 谁能给我一瓶<a href=2><color=#2f7fc0>药水</color></a>？",
    "[sleep] Night watch is over|[sleep] 守夜结束了",
}

local function Chatter(number)
    return {head = number % 3 + 2, text = Tr(CHATTER[number % #CHATTER + 1])}
end

function P:OnOpen()
    self.messages, self.oldest, self.newest = {}, 0, FIRST_MESSAGES
    self.list = self:Find("Window/Log", UIDiffSizeWarpContent)
    self.list:SetSelf(self)
    self.list.onInitializeItemLua = self.Fill
    self.list.onLoadHistoryItemLua, self.list.onHistoryAddLua = self.QueueOlder, self.TakeOlder
    self.list.onLoadNewItemLua, self.list.onNewItemAddLua = self.QueueNewer, self.TakeNewer
    for number = 0, FIRST_MESSAGES - 1 do self:Append(Chatter(number)) end

    self.input = self:Find("Window/Input", InputField)
    self:OnClick("Window/Send", self.Send)
    for _, name in ipairs(EMOJI) do self:AddKey(name) end
end

function P:AddKey(name)
    local token = "[" .. name .. "]"
    local key = HostEngine.Object.Instantiate(self:Find("Window/Key"), self:Find("Window/Keys").transform)
    key.name = name
    key:SetActive(true)
    self:SetText(Util.Child(key, "Face"), token)
    Goods.OnTap(key, function()
        self.input.text = self.input:GetComponent(CaretPosRecorder):GetEmojiString(self.input.text, token)
    end)
end

function P:SizeOf(message)
    local ruler = self:Find("Window/Ruler/Line", EmojiText)
    ruler.text = message.text
    return Vector2.New(ROW_WIDTH, math.max(ruler.preferredHeight + ROW_PADDING, LOWEST_ROW))
end

function P:Append(message)
    table.insert(self.messages, message)
    self.list:AddItem(#self.messages - 1, self:SizeOf(message), SHOWN)
end

function P:Send()
    if self.input.text == "" then return end
    self:Append({head = OWN_HEAD, text = self.input.text})
    self.input.text = ""
end

function P:Fill(row, index)
    local message = self.messages[index + 1]
    row.transform.sizeDelta = self:SizeOf(message)
    UITools.SetImageSprite(Util.Child(row, "Icon"):GetComponent(Image), HEAD_TABLE, message.head, 0)
    local line = Util.Child(row, "Line"):GetComponent(EmojiText)
    line.text = message.text
    line.HrefClickAction = function(target)
        self:SetText("Window/Link", Tr("You chose: |你选择了：") .. Goods.Name(tonumber(target)))
    end
end

-- The list inserts a queued block a moment later, and only then may the messages move.
function P:QueueOlder()
    self.oldest, self.older = self.oldest - OLDER_MESSAGES, {}
    for i = 1, OLDER_MESSAGES do
        self.older[i] = Chatter(self.oldest + i - 1)
        self.list:AddItem(i - 1, self:SizeOf(self.older[i]), HISTORY)
    end
end

function P:TakeOlder()
    for i, message in ipairs(self.older) do table.insert(self.messages, i, message) end
end

function P:QueueNewer()
    self.newer, self.newest = Chatter(self.newest), self.newest + 1
    self.list:AddItem(0, self:SizeOf(self.newer), NEW)
end

function P:TakeNewer()
    table.insert(self.messages, self.newer)
end
