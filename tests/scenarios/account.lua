-- Calls across dropped connections, and the ways out of the game, each of which takes it down and starts it again.
local game = require "support.game"

local function account() return drive.eval("return LoginManager.Instance.Accid") end

--- How many of the shown renderers of the character models have their mesh and material, and how many lack one.
local function models()
    return drive.eval([[
        local whole, empty = 0, 0
        for _, kind in ipairs {HostEngine.SkinnedMeshRenderer, HostEngine.MeshRenderer} do
            local renderers = HostEngine.SceneObject.Find("ActorRoot"):GetComponentsInChildren(kind)
            for i = 0, #renderers - 1 do
                local renderer = renderers[i]
                if renderer.isActiveAndEnabled then
                    if renderer.mesh and renderer.sharedMaterial then whole = whole + 1 else empty = empty + 1 end
                end
            end
        end
        return whole, empty]])
end

local function comeBack()
    game.waitFor("not (Game and Game.running)")
    game.start()
end

game.start()
local first = account()
local shown = models()
assert(shown > 0, "the town shows no character models")
assert(drive.eval("return MessagePush.token") == "sample-push-token")

-- The server hangs up in the middle of each burst, while further calls are made in every frame.
for call = 1, 120 do
    if call % 30 == 0 then drive.eval("Rpc.Call('drop')") end
    drive.eval("Rpc.Call('add', PlayerValue.Gems, 1)")
    drive.frames(1)
end
drive.eval("Rpc.Call('add', PlayerValue.Level, 1)")
game.waitFor("World.player.level == 2")
assert(drive.eval("return Player.me:GetValue(PlayerValue.Gems)") == 300 + 120)

game.logout()
local objects = drive.objects()
game.start()
local whole, empty = models()
assert(whole == shown and empty == 0, ("after a second login %d models are whole, %d empty"):format(whole, empty))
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
