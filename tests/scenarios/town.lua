-- The way into the town, and what taps and the joystick do there.
local game = require "support.game"

local CONTROL = "LuaHelper.GetGameTownSceneControl()"

local function Position()
    return drive.eval("local p = " .. CONTROL .. ".OwnPlayerObj.transform.position return p.x, p.z")
end

game.login()
game.waitFor("UI_Loading_Panel.fill and SceneSchedulerNative.GetLoadProgress() > 0.5", 60)
drive.screenshot("loading.png")
game.waitFor("World.IsInTown()")
drive.frames(20)
drive.screenshot("entry.png")
drive.frames(225)
drive.screenshot("door.png")
game.waitForTown()
drive.frames(200)
drive.screenshot("town.png")
assert(game.shows("Elder Moss") and game.shows("Guild") and game.shows("Lv. "))

game.tapWorldUntil(3.5, 0, 2, function() return drive.exists("Marker") end, 5, 6)
drive.screenshot("walking.png")
drive.wait(function() return not drive.exists("Marker") end, 5)
local x, z = Position()
assert(math.abs(x - 3.5) < 0.5 and math.abs(z - 2) < 0.5, "the player walks to the tapped point")

game.tapWorldUntil(-3.6, 1, 5.6, function() return game.shows("Welcome to Riverdell!") end, 10, 4)
drive.frames(100)
drive.screenshot("talk.png")

game.tapWorldUntil(-6, 2.5, 6.4, function()
    return game.holds("#SceneSchedulerNative.Find('Town/Layout/Other_root/Other_StatueAnchor/Body')"
                      .. ":GetComponent(HostEngine.MeshRenderer).sharedMaterials == 2")
end, 10, 4)
drive.frames(150)
drive.screenshot("statue.png")

x, z = Position()
local stickX, stickY = drive.point("Joystick/Stick")
drive.touch(0, "down", stickX, stickY)
drive.touch(0, "move", stickX - 25, stickY - 70)
drive.frames(160)
drive.touch(0, "up", stickX - 25, stickY - 70)
drive.frames(2)
assert(select(2, Position()) < z - 4, "the joystick moves the player")

drive.eval(CONTROL .. ":OwnPlayerGoto(HostEngine.Vector3.New(-10.5, 0, -10.5))")
drive.wait(function() return drive.exists("Sparks/Effect") end, 10)
drive.frames(200)
assert(drive.eval("return " .. CONTROL .. ":GetHeadLookCameraYawAngle()") < -15, "the portal has a camera of its own")
drive.screenshot("portal.png")

game.demo("Lagoon")
game.waitForScene()
game.waitForPanel("UI_Lagoon_Panel")
assert(not drive.exists("Town") and not drive.exists("UI_Hud_Panel") and not game.shows("Elder Moss"))
drive.screenshot("lagoon.png")
drive.tap("UI_Lagoon_Panel/Photo")
drive.frames(15)
assert(drive.exists("UICamera/Sprite_"))
drive.screenshot("photo.png")
drive.tap("UI_Lagoon_Panel/Dive")
drive.frames(28)
drive.screenshot("dissolve.png")
drive.frames(200)
drive.screenshot("under_water.png")

game.closeDemo()
game.waitForTown()
drive.frames(30)
drive.screenshot("back.png")
game.finish()
