-- By taps alone, from the logo through the patch, the login panel and the queue into the game; then a lost connection,
-- a kick and a second login.
local game = require "support.game"

local function tap(path)
    game.waitToTap(path)
    drive.tap(path)
end

local function waitForText(part)
    drive.wait(function() return game.shows(part) end)
end

local logged = game.logged

local function choose(demo)
    tap("Button_Menu")
    tap("Tab_Account")
    tap("Demo_" .. demo)
end

-- The channel turns the first sign-in down.
game.waitToTap("Button_Sdk_Login", 120)
assert(drive.eval("return Client.Version") == "1.0.1")
drive.screenshot("channel.png")
drive.tap("Button_Sdk_Login")
game.waitToTap("UI_ServerNotice2_Panel")
drive.screenshot("notice.png")
drive.tap("Goto")
assert(game.shows("S10  Sunrise"), "the new server is recommended")
drive.screenshot("start.png")

tap("Button_SelectServer")
drive.frames(10)
assert(drive.exists("Page/9") and not drive.exists("Page/11") and not drive.exists("Pages/0"))
tap("Pages/1")
drive.frames(20)
drive.screenshot("servers.png")

-- A full server takes no new account, and the next start needs the channel's login, which is still unused.
tap("Servers/Page/1")
tap("Button_Start")
waitForText("This server is full")
tap("Button_OK")
tap("Button_SelectServer")
tap("Servers/Page/2")
assert(game.shows("S2  Riverbend"))
tap("Button_Start")

game.waitToTap("Button_Leave")
assert(game.shows("ahead of you: 2"))
drive.screenshot("queue.png")
waitForText("ahead of you: 1")

tap("Role_2")
assert(not drive.exists("UI_LoginQueue_Panel") and not drive.exists("ui_login_panel"))
drive.tap("InputField_Name")
drive.key("Ctrl+A")
drive.key("Backspace")
drive.tap("Button_Create")
waitForText("That name can't be used")
tap("Button_OK")
drive.tap("InputField_Name")
drive.type("Juniper")
drive.screenshot("role.png")
drive.tap("Button_Create")
game.waitForTown()

choose("Player")
tap("Button_Gems")
waitForText("Gems: 400")
for _, result in ipairs {"Paid", "was cancelled", "payment failed"} do
    tap("Button_Pay")
    waitForText(result)
end
tap("Button_Level")
waitForText("Level 2, power 1350")
assert(game.shows("Gems: 460") and game.shows("Meadow Keepers, funds 5000") and game.shows("Juniper"))
assert(logged([[channel.RoleUpdated["Riverbend","2","1001","Juniper","2","460"]]) == 1)
tap("Button_Share")
drive.wait(function() return logged("分享成功") == 1 end)
tap("Button_Echo")
waitForText("The server answers: hello 1")
drive.screenshot("player.png")
tap("UI_Player_Panel/Window/Close")

choose("Drop")
drive.wait(function() return logged("游戏服务器重新验证成功") == 1 end)
choose("Player")
tap("Button_Gems")
waitForText("Gems: 560")
tap("UI_Player_Panel/Window/Close")

choose("Kick")
waitForText("The server has logged you out")
drive.screenshot("kicked.png")
tap("Button_OK")
game.waitToTap("Button_Start", 120)
assert(not drive.exists("UI_ServerNotice2_Panel"), "the notice is shown once a day")
tap("Button_SelectServer")
tap("Pages/0")
drive.frames(20)
assert(drive.exists("Servers/Own/2") and game.shows("Last visited"))
drive.screenshot("my_servers.png")
tap("Node_SelectServer/Window/Close")
tap("Button_Start")
game.waitForTown()
choose("Player")
waitForText("Gems: 560")

for _, secret in ipairs {"sample-token", "sample-push-token"} do assert(logged(secret) == 0, secret .. " is in the log") end
game.finish()
