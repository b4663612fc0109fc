-- The arena's bout from the countdown to the victory, with a pause in it; then others, left half way by
-- the Back button and by a logout.
local game = require "support.game"

local function waitForSkill(name, frame)
    game.waitFor(("Battle.skill and Battle.skill.name == '%s(Clone)' and Battle.skill:GetCurrentFrame() >= %d"):format(name, frame), 40)
end

local function shoot(name, frame)
    waitForSkill("BSkill_" .. name, frame)
    drive.screenshot(("%s_%d.png"):format(name:lower(), frame))
end

local function where(path)
    return drive.eval(("return tostring(HostEngine.SceneObject.Find(%q).transform.position)"):format(path))
end

game.start()
game.demo("Battle")
game.waitForScene()
game.waitFor("UI_Battle_Panel.opened and UI_Battle_Panel:Find('Ready').activeSelf")
drive.frames(20)
drive.screenshot("ready.png")
local before = where("CameraNode/Camera")
drive.touch(0, "down", 600, 300)
for x = 620, 700, 20 do drive.touch(0, "move", x, 300) end
drive.touch(0, "up", 700, 300)
drive.frames(2)
assert(where("CameraNode/Camera") ~= before, "a drag turns the tactics view")

game.waitFor("HostEngine.SceneObject.Find('Shield(Clone)')")
drive.frames(20)
assert(game.shows("Shielded"))
drive.screenshot("shield.png")
shoot("Tackle", 32)

shoot("WaterShot", 29)
drive.tap("UI_Battle_Panel/Button_Pause")
drive.frames(3)
local ball, frame = where("WaterBall(Clone)"), drive.eval("return Battle.skill:GetCurrentFrame()")
drive.frames(60)
assert(where("WaterBall(Clone)") == ball and drive.eval("return Battle.skill:GetCurrentFrame()") == frame, "the pause holds the shot")
drive.tap("UI_Battle_Panel/Button_Pause")
shoot("WaterShot", 42)

shoot("LeafStorm", 57)
assert(game.shows("Absorbed 62"))
shoot("Heal", 38)
shoot("Evolve", 55)
assert(not drive.exists("Backdrop"), "the stage is black")
shoot("Evolve", 80)
assert(drive.exists("Node_EffectsParent/ScreenStars(Clone)"))
shoot("Inferno", 24)
assert(drive.exists("Backdrop"))
shoot("Inferno", 47)
assert(drive.eval("return HostEngine.Time.timeScale") < 0.5, "slow motion")
game.waitToTap("Victory/Button_Again")
drive.frames(40)
drive.screenshot("victory.png")

drive.tap("Victory/Button_Again")
waitForSkill("BSkill_Evolve", 40)
game.closeDemo()
game.waitForTown()
assert(drive.eval("return HostEngine.Time.timeScale") == 1)
assert(drive.eval("return HostBattleEngine.GetSkillRoot().transform:Find('BSkill_Evolve(Clone)') == nil"), "the pools are gone")
drive.frames(30)
drive.screenshot("town_again.png")

game.demo("Battle")
waitForSkill("BSkill_Tackle", 1)
assert(drive.exists("Backdrop"), "the arena that was left black is back")

waitForSkill("BSkill_Inferno", 47)
drive.tap("UI_Battle_Panel/Button_Pause")
game.logout()
game.start()
game.demo("Battle")
waitForSkill("BSkill_Tackle", 40)
game.finish()
