-- The own player walks round the town's fountain by a tap and back by the joystick, with pet, name and follow camera.
local game = require "support.game"

local FOUNTAIN_HALF_WIDTH = 1.8

local function place(object)
    return drive.eval(("local p = %s.transform.position return p.x, p.z, p.y"):format(object))
end

local function distance(first, second)
    local x, z = place(first)
    local otherX, otherZ = place(second)
    return math.sqrt((x - otherX) ^ 2 + (z - otherZ) ^ 2)
end

--- Lets frames pass until `arrived(x, z)`, and fails when the player sets foot in the fountain.
local function walkUntil(arrived)
    drive.wait(function()
        local x, z = place("player")
        assert(math.max(math.abs(x), math.abs(z)) > FOUNTAIN_HALF_WIDTH, "walked through the fountain")
        return arrived(x, z)
    end, 15)
end

local function expectCompany()
    drive.frames(120)
    assert(distance("player", "pet") < 2.5, "the pet stayed behind")
    assert(distance("player", "nameBubble") < 0.01, "the name stayed behind")
    local x, y = drive.eval("local p = HostEngine.Camera.main:WorldToViewportPoint(player.transform.position) return p.x, p.y")
    assert(math.abs(x - 0.5) < 0.03 and y > 0.2 and y < 0.5, ("the camera has the player at %.2f, %.2f"):format(x, y))
end

local function steer(x, y)
    local centerX, centerY = drive.point("Joystick")
    drive.touch(0, "down", centerX, centerY)
    drive.frames(2)
    drive.touch(0, "move", centerX + 90 * x, centerY + 90 * y)
    return function()
        drive.touch(0, "up", centerX + 90 * x, centerY + 90 * y)
        drive.frames(2)
    end
end

game.start()
drive.eval [[
    local root = HostEngine.SceneObject.Find("OwnHeroRoot").transform
    player, pet = root:GetChild(0).sceneObject, root:GetChild(1).sceneObject
    nameBubble = player:GetComponent(BubbleInfo).UIRootObj
    joystickRuns = 0
    EventManager.AddListener("OnJoystickModeBegin", function() joystickRuns = joystickRuns + 1 end)
]]
drive.frames(200)
assert(select(2, place("player")) > 3, "the player starts behind the fountain")

game.tapWorld(0, 0, -3, true)
walkUntil(function(_, z) return z < 0 end)
drive.screenshot("by_tap.png")
walkUntil(function(x, z) return math.abs(x) < 0.5 and math.abs(z + 3) < 0.5 end)
expectCompany()

local release = steer(0.6, 0.8)
walkUntil(function(_, z) return z > 0 end)
drive.screenshot("by_joystick.png")
walkUntil(function(_, z) return z > 2.5 end)
release()
expectCompany()
assert(drive.eval("return joystickRuns") == 1)

drive.eval("LuaHelper.GetGameTownSceneControl():OwnPlayerGoto(HostEngine.Vector3.New(0, 0, 20.4))")
walkUntil(function(x, z) return math.abs(x) < 0.5 and z > 20 end)
drive.frames(120)
assert(distance("player", "HostEngine.Camera.main") < 6, "the house hides the player from the camera")
drive.screenshot("wall.png")

game.finish()
