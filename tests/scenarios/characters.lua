-- Actors, bubbles and eased camera moves on the stage, then models inside a panel.
local game = require "support.game"

local function enter(demo, panel)
    game.demo(demo)
    game.waitForPanel(panel)
    game.waitForScene()
end

local function tap(path)
    drive.frames(15)
    drive.tap(path)
    drive.frames(2)
end

local function drag(x, y, distance)
    drive.touch(0, "down", x, y)
    for step = 1, 10 do
        drive.frames(1)
        drive.touch(0, "move", x + distance * step / 10, y)
    end
    drive.frames(1)
    drive.touch(0, "up", x + distance, y)
    drive.frames(2)
end

game.start()

enter("Actors", "UI_Stage_Panel")
game.waitFor("UI_Stage_Panel.hero and UI_Stage_Panel.monster")
drive.wait(function() return game.shows("Misty Cave") and game.shows("Draw 10") and drive.exists("Marker_Icon") end, 10)
drive.frames(70)
drive.screenshot("stage.png")
local HAIR = "UI_Stage_Panel.hero.transform:Find('Root/Bip01/Bip01 Spine1/Bip01 Head/Hair'):GetComponent(HostEngine.Renderer).material.shader.name"
assert(drive.eval("return " .. HAIR) == "BrenkGame/Character/Standard_Toon_Hair_light")

local FACE = "HostEngine.SceneObject.Find('Scarecrow/Face'):GetComponent(HostEngine.Renderer).material.mainTexture.name"
drive.tap(76, 550)
game.waitFor(FACE .. " == 'face_smile'", 2)
tap("UI_Stage_Panel/Lock")
assert(drive.exists("Node_BubbleBGGray") and not drive.exists("Node_BubbleBG"))
tap("UI_Stage_Panel/Attack")
assert(game.holds("UI_Stage_Panel.hero:IsPlayingAnim(AnimType.ATTACK)"))

drag(900, 300, -300)
game.waitFor("UI_Stage_Panel.arrived")
assert(math.abs(drive.eval("return HostEngine.Camera.main.transform.position.x") - 3.2) < 0.01)
drive.eval("fallen = UI_Stage_Panel.monster")
tap("UI_Stage_Panel/Die")
drive.frames(45)
drive.screenshot("fall.png")
game.waitFor("fallen:IsDie()", 2)
game.waitFor("UI_Stage_Panel.monster", 2)

enter("Models", "UI_Models_Panel")
game.waitFor("UI_Models_Panel.node and ShowUIModel.GetInst():GetModelObj(UI_Models_Panel.right)")
assert(not game.shows("Misty Cave"), "bubbles go with their scene")
drive.frames(30)
drive.screenshot("models.png")

local YAW = "return UI_Models_Panel.node.transform.localEulerAngles.y"
drag(700, 375, 200)
assert(math.abs(drive.eval(YAW) - 160) < 0.01, "a drag beside the image turns nothing")
drag(1000, 350, 200)
-- The first half centimetre of a drag only tells it from a tap.
assert(math.abs(drive.eval(YAW) - 104) < 5, "turned to " .. drive.eval(YAW))
tap("UI_Models_Panel/Dim")
tap("UI_Models_Panel/Attack")
drive.frames(20)
drive.screenshot("turned.png")
tap("UI_Models_Panel/Flat")
drive.frames(40)
drive.screenshot("panel_light.png")
tap("UI_Models_Panel/Next")
game.waitFor("UI_Models_Panel.node and UI_Models_Panel.node.name == 'Sproutle_101_uidoll_rt'")

game.closeDemo()
game.waitForTown()
assert(not drive.exists("RTCamera") and not drive.exists("UILight_1"))
game.finish()
