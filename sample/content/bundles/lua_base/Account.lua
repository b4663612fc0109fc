-- What the host calls as the player logs in, and as the server speaks. Panels hear of it through the events
-- "OnPlayerChanged" and "OnServerCall".
EnterGame, Player, Guild, Rpc, UICtrlManager, MessagePush = {}, {}, {}, {}, {}, {}

PlayerValue = {Gems = 1, Level = 5, Power = 6}
-- By role class. A head is a row of ABFileConfigHead.
Roles = {{model = "Hero", head = 1}, {model = "Merchant", head = 3}, {model = "Guard", head = 4}}

-- The host drives these two panels, and the scripts only translate them. The first may be older than the scripts.
Panel.Define("ui_login_panel")
Panel.Define("UI_LoginQueue_Panel")
local loginPanel = HostEngine.SceneObject.Find("ui_login_panel")
if loginPanel then Panel.Translate(loginPanel) end

function EnterGame.Enter(hasRole)
    if not hasRole then return Panel.Open("UI_CreateRole_Panel") end
    LoginManager.Instance:CloseLogin()
    if UI_CreateRole_Panel then UI_CreateRole_Panel:Close() end
    UI_Waiting_Panel_Manager.GetInstance():HideUI(FloatType.NETCONNECTING)
    local me = LuaHelper.GetMe()
    World.Enter({id = me.Id, name = me.NickName, level = me:GetValue(PlayerValue.Level), role = Roles[me.Role] or Roles[1]})
end

function Player.OnLogin(me)
    Player.me = me
    me:SetGuildId(LuaHelper.GetMyGuild().Id)
end

function Player.OnLogout(me)
    me:SetGuildId(0)
end

function Player.OnRelease()
    Player.me = nil
end

function Player.OnValueChange(me, key, delta)
    if key == PlayerValue.Level and World.player then
        World.player.level = me:GetValue(key)
        if UI_Hud_Panel and UI_Hud_Panel.opened then UI_Hud_Panel:ShowPlayer() end
    end
    EventManager.OnGlobalEvent("OnPlayerChanged", key, delta)
end

function Player.ShowHead(image)
    local HEAD_SPRITES = 0
    UITools.SetImageSprite(image, HEAD_SPRITES, World.player.role.head, 0)
end

function Guild.OnValueChange()
    EventManager.OnGlobalEvent("OnPlayerChanged")
end

--- The sample's server speaks in words, which docs/protocol.md lists.
function Rpc.Call(...)
    Player.me:CallServerScript(table.concat({...}, " "))
end

function Rpc.OnCallScript(bytes)
    EventManager.OnGlobalEvent("OnServerCall", bytes)
end

function UICtrlManager.ShowNoLoginNoticeHint()
    Panel.Open("UI_Hint_Panel", "There is no notice today.|今天没有公告。")
end

--- A real game would pass the token on to its server.
function MessagePush:RequestSubmitTokenAndPhone(token)
    self.token = token
end
