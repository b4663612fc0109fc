-- The lesson: a forwarded click, a click through the hole, a target in the world, and the arrows on the ground.
local game = require "support.game"

local function waitForStep(step)
    game.waitFor(("UI_Tutorial_Panel.step == %q"):format(step))
    drive.frames(20)
    drive.screenshot(step .. ".png")
end

local function arrows()
    return drive.eval([[local count, root = 0, HostBattleEngine.GetSkillRoot().transform
        for i = 0, root.childCount - 1 do
            local child = root:GetChild(i).sceneObject
            if child.activeSelf and child.name:find("PathArrow") then count = count + 1 end
        end
        return count]])
end

local function assertHighlighted(path)
    local x, y = drive.point(path)
    local proxyX, proxyY = drive.point("UI_Tutorial_Panel/Proxy")
    assert(math.abs(x - proxyX) < 4 and math.abs(y - proxyY) < 4, path .. " is not highlighted")
end

game.start()
game.demo("Tutorial")
waitForStep("menu")
assertHighlighted("Button_Menu")
drive.tap(600, 400)
drive.frames(20)
assert(drive.eval("return UI_Tutorial_Panel.step") == "menu", "the mask takes other clicks")
drive.tap("Button_Menu")

waitForStep("close")
assertHighlighted("UI_Menu_Panel/Window/Close")
drive.tap("UI_Menu_Panel/Window/Close")

waitForStep("sign")
drive.tap(900, 400)

waitForStep("walk")
local atFirst = arrows()
assert(atFirst >= 6, "arrows lie all the way")
drive.eval("LuaHelper.GetGameTownSceneControl():OwnPlayerGoto(HostEngine.Vector3.New(10, 0, 0.8))")
drive.wait(function() return arrows() < atFirst - 2 end, 10)
waitForStep("done")
assert(arrows() == 0)
game.waitFor("not UI_Tutorial_Panel.opened")

-- A path whose goal is destroyed keeps the arrows it has laid, and lays no more as the player walks on.
drive.eval([[goal = HostEngine.SceneObject.New("Goal")
    goal.transform.position = HostEngine.Vector3.New(-6, 0, 4)
    TutorialNav.Instance:SetTarget("Tutorial_PathArrow", goal.transform)]])
drive.wait(function() return arrows() > 0 end, 5)
local drawn = arrows()
drive.eval("HostEngine.Object.Destroy(goal)")
drive.eval("LuaHelper.GetGameTownSceneControl():OwnPlayerGoto(HostEngine.Vector3.New(2, 0, 2))")
drive.frames(60)
assert(arrows() == drawn, "the path is drawn again without its goal")
drive.eval("TutorialNav.Instance:Hide()")
assert(arrows() == 0)
game.finish()
