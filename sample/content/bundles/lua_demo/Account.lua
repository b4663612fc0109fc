return {
    {id = "Player", title = "Player and shop|玩家与商店", panel = "UI_Player_Panel"},
    {id = "Drop", title = "Lose connection|断开连接", open = function() Rpc.Call("drop") end},
    {id = "Kick", title = "Get kicked|被踢下线", open = function() Rpc.Call("kick") end},
    -- On a phone the player does this in the channel's own floating menu.
    {id = "SwitchAccount", title = "Other account|切换账号",
     open = function() HostEngine.SceneObject.Find("ChannelToolBar"):SendMessage("SwitchAccount") end},
    {id = "SignOut", title = "Sign out|注销账号", open = function() LoginManager.Instance:SwitchAccount() end},
    {id = "Logout", title = "Log out|返回登录", open = function() LoginManager.Instance:Logout() end},
    {id = "Exit", title = "Leave the game|退出游戏", open = function() LoginManager.Instance:ExitGame() end},
}
