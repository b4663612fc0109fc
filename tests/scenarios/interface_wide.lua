-- A screen wider than 2:1: panels keep to the middle, and what must reach the edges does.
local game, hands = require "support.game", require "support.hands"

local WIDTH, HEIGHT = 1600, 600
local PIXELS_PER_UNIT = HEIGHT / 750

local function Near(a, b) return math.abs(a - b) < 1 end

game.start()
game.demo("Screen")
assert(Near(drive.point("UI_Screen_Panel/Potion"), 70 * PIXELS_PER_UNIT))
assert(Near(drive.point("UI_Screen_Panel/Scroll"), WIDTH - 70 * PIXELS_PER_UNIT))
assert(drive.eval("return UI_Screen_Panel.badge:GetComponent(HostEngine.UI.CanvasScaler).matchWidthOrHeight") == 1)
hands.tap("UI_Screen_Panel/Potion")
assert(drive.point("Tip") > drive.point("UI_Screen_Panel/Potion"))
hands.tap("UI_Screen_Panel/Scroll")
assert(drive.point("Tip") < drive.point("UI_Screen_Panel/Scroll"))
hands.drag("Width/Track/Handle", 300, 0)
assert(Near(drive.eval("return UI_Screen_Panel:Find('Frame/Rail').transform.sizeDelta.y"), 680))
drive.screenshot("screen.png")
hands.tap("UI_Screen_Panel/Close")
assert(not drive.exists("Badge(Clone)"))

game.demo("Overlays")
hands.tap("Buttons/Blur")
game.waitForPanel("UI_Blur_Panel")
drive.screenshot("blur.png")
hands.tap("UI_Blur_Panel/Window/Close")

game.demo("Highlight")
drive.screenshot("mask.png")
hands.tap("Window/Key")
assert(Near(drive.point("Guide/Hole"), drive.point("Window/Egg")))
game.closeDemo()
game.finish()
