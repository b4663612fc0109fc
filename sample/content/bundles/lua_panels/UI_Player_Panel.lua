local P = Panel.Define("UI_Player_Panel")

local cjson = require "cjson"

local GUILD_FUNDS = 1
local GEM_PACK = {id = "gems60", name = "60 gems", amount = 6, count = 60, extra_params = ""}
local PAY_RESULTS = {[0] = "Paid. Thank you!|支付成功，谢谢！", "The payment was cancelled.|支付已取消。", "The payment failed.|支付失败。"}
local CHARGE_SUCCEEDED, CURRENCY_GIVEN = "10004", "10003"
local REMINDER, REMINDER_SECONDS = 1, 3600

local function Refresh() P:Refresh() end
local function ShowAnswer(text) P:Say(Tr("The server answers: |服务器回答：") .. text) end

function P:OnOpen()
    for _, action in ipairs {"Gems", "Level", "Echo", "Pay", "Share", "Remind"} do
        self:OnClick("Window/Actions/Button_" .. action, self[action])
    end
    Player.ShowHead(self:Find("Window/Card/Head", HostEngine.UI.Image))
    EventManager.AddListener("OnPlayerChanged", Refresh)
    EventManager.AddListener("OnServerCall", ShowAnswer)
    self:Refresh()
end

function P:OnClose()
    EventManager.RemoveListener("OnPlayerChanged", Refresh)
    EventManager.RemoveListener("OnServerCall", ShowAnswer)
end

function P:Refresh()
    local me, guild = Player.me, Player.me:GetMyGuild()
    self:Find("Window/Card/Name", HostEngine.UI.Text).text = me.NickName
    self:SetText("Window/Card/Facts", table.concat({
        Tr("Character %d on %s|角色 %d，服务器 %s"):format(me.Id, Client.ZoneName),
        Tr("Level %d, power %d|等级 %d，战力 %d"):format(me:GetValue(PlayerValue.Level), me:GetValue(PlayerValue.Power)),
        Tr("Gems: %d|宝石：%d"):format(me:GetValue(PlayerValue.Gems)),
        Tr("Guild: %s, funds %d|公会：%s，资金 %d"):format(guild.Name, guild:GetValue(GUILD_FUNDS)),
        Tr("Server time: |服务器时间：") .. os.date("!%Y-%m-%d %H:%M", LuaHelper.GetCurLocalTime()),
    }, "\n"))
end

function P:Say(text)
    if self.root then self:SetText("Window/Status", text) end
end

function P:Gems()
    Rpc.Call("add", PlayerValue.Gems, 100)
    LuaHelper.SetAutoDefineEvent(CURRENCY_GIVEN, cjson.encode {diamond_number = 100, source = "found"})
end

function P:Level()
    Rpc.Call("add", PlayerValue.Level, 1)
    Rpc.Call("add", PlayerValue.Power, 150)
end

function P:Echo()
    self.calls = (self.calls or 0) + 1
    Rpc.Call("hello", self.calls)
end

function P:Pay()
    local order = ("%d-%d"):format(Player.me.Id, LuaHelper.GetTickCount())
    GEM_PACK.cp_order = order
    LuaHelper.PayItem(cjson.encode(GEM_PACK), function(result)
        self:Say(PAY_RESULTS[result])
        if result ~= 0 then return end
        -- A real server would hear of the payment from the channel, and never take the client's word for it.
        Rpc.Call("add", PlayerValue.Gems, GEM_PACK.count)
        LuaHelper.SetAutoDefineEvent(CHARGE_SUCCEEDED, cjson.encode {game_order_id = order})
    end)
end

function P:Share()
    local actions = self:Find("Window/Actions")
    LuaHelper.GetBrenkShareManager():OpenSomeChange({}, Tr("Look at my character!|看看我的角色！"),
        function() actions:SetActive(false) end,
        function()
            actions:SetActive(true)
            self:Say("ScreenShot.png is in the data folder.|截图已保存为数据目录中的 ScreenShot.png。")
        end)
end

function P:Remind()
    local push = LuaHelper.GetPushManager()
    push:CancelNotify(REMINDER)
    push:ShowNotifyDelay(REMINDER, REMINDER_SECONDS, 0, 24, "RIVod", Tr("Your monsters miss you.|你的伙伴想你了。"))
    self:Say("A notification is due in an hour.|一小时后会发出通知。")
end
