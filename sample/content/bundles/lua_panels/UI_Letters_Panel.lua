local P = Panel.Define("UI_Letters_Panel")

local json = require "cjson.safe"

local LINES_SHOWN = 6

local function Player()
    return tostring(World.player.id)
end

local function File()
    return FriendChatTools.GetChatFileName("letters.txt", "elder", Player())
end

--- Reading drops line breaks, so the lines are kept as a JSON list.
local function Read()
    local lines = json.decode(FriendChatTools.ReadChatHistory(File()))
    return type(lines) == "table" and lines or {}
end

function P:OnOpen()
    self:OnClick("Window/Send", self.Send)
    self:OnClick("Window/Burn", function()
        FriendChatTools.DeleteFolderByName(Player())
        self:Show()
    end)
    self:Show()
end

function P:Send()
    local input, lines = self:Find("Window/Input", HostEngine.UI.InputField), Read()
    if input.text == "" then return end
    lines[#lines + 1] = input.text
    input.text = ""
    FriendChatTools.WriteChatHistory(File(), json.encode(lines))
    self:Show()
end

function P:Show()
    local lines = Read()
    self:Find("Window/Paper/Text", HostEngine.UI.Text).text = table.concat(lines, "\n", math.max(#lines - LINES_SHOWN + 1, 1))
end
