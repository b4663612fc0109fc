-- A conversation through both of its choices, and the preview scene.
local game = require "support.game"

local function hear(text)
    game.waitFor("UI_Dialogue_Panel and UI_Dialogue_Panel.line and UI_Dialogue_Panel.line.typed")
    assert(game.shows(text), text)
    drive.frames(15)
end

local function tapOn() drive.tap(667, 120) drive.frames(15) end

local function talkToTheChoice()
    game.demo("Dialogue")
    drive.wait(function() return game.shows("There you are") end, 10)
    assert(not game.shows("all morning"), "the line is being typed")
    drive.screenshot("typing.png")
    tapOn()
    assert(game.shows("all morning"), "a tap completes it")
    hear("all morning")
    tapOn()
    hear("helmet")
    drive.screenshot("answer.png")
    tapOn()
    hear("Emberfox ready?")
    drive.screenshot("choice.png")
end

local function leave()
    tapOn()
    game.waitFor("not UI_Dialogue_Panel.opened and not Demos.current")
    assert(drive.exists("Button_Menu") and not drive.exists("GL_DialogueCtrl"))
end

game.start()
talkToTheChoice()
drive.tap("Choices/Choice1")
hear("spirit")
assert(drive.eval("return LuaHelper.GetDialogueMgr():GetCurStepActionCount()") == 1, "the sound's action has removed itself")
leave()

talkToTheChoice()
drive.tap("Choices/Choice2")
hear("Yip")
assert(drive.eval("return LuaHelper.GetDialogueMgr().StageId") == 2)
leave()

game.demo("DialogueTest")
game.waitForScene()
hear("Emberfox")
drive.tap(400, 750 - 200)
drive.wait(function() return game.shows("Sproutle") end, 5)
hear("how I look")
drive.screenshot("preview.png")
game.closeDemo()
game.waitForTown()
game.waitFor("not UI_Dialogue_Panel.opened")
game.finish()
