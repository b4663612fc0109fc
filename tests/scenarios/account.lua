-- The ways out of the game, each of which takes it down and starts it again.
local game = require "support.game"

local function account() return drive.eval("return LoginManager.Instance.Accid") end

local function comeBack()
    game.waitFor("not (Game and Game.running)")
    game.start()
end

game.start()
local first = account()
assert(drive.eval("return MessagePush.token") == "sample-push-token")

game.logout()
local objects = drive.objects()
game.start()
game.logout()
assert(drive.objects() == objects, "a round through the game leaves objects behind")
game.start()
assert(account() == first)

-- Ten minutes away lead back to the update check.
drive.pause(true)
drive.skip(600)
drive.pause(false)
comeBack()

game.demo("SignOut")
drive.tap("Button_OK")
comeBack()
assert(account() == first)

game.demo("SwitchAccount")
comeBack()
assert(account() ~= first)

game.logout()
drive.tap("Button_ResetCache")
drive.tap("Button_OK")
comeBack()
assert(drive.eval([[return (require "ContentVersion")]]) == "1.0.1")

drive.key("Escape")
assert(game.shows("Leave the game?"))
drive.tap("Button_Cancel")
game.finish()
