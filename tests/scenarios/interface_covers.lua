-- What covers the screen: waits, the fade, the blur and the highlight mask. Also the plain controls and the joysticks.
local game, hands = require "support.game", require "support.hands"

local function AwaitGone(path) drive.wait(function() return not drive.exists(path) end, 5) end

game.start()

game.demo("Controls")
hands.tap("Row1")
hands.tap("Buttons/Ok")
assert(game.shows("60"), "the summary gives the volume")
drive.screenshot("controls.png")
hands.tap("Window/Close")
assert(not game.holds("UI_Controls_Panel.root"))

game.demo("Overlays")
local INDICATOR = "UI_NetConnecting_Panel/Image_BG"
drive.tap("Buttons/Quick")
for _ = 1, 50 do
    drive.frames(1)
    assert(not drive.exists(INDICATOR), "a quick wait never shows")
end
drive.tap("Buttons/Reconnect")
drive.frames(45)
assert(drive.exists(INDICATOR .. "/Image/Text"))
drive.screenshot("reconnect.png")
hands.tap("Buttons/Blur")
assert(not drive.exists("UI_Blur_Panel"), "the indicator swallows taps")
AwaitGone(INDICATOR)
hands.tap("Silent/Box")
drive.tap("Buttons/Slow")
drive.frames(45)
assert(not drive.exists(INDICATOR), "a silent wait never shows")
drive.frames(90)

hands.tap("Buttons/Fade")
drive.wait(function() return drive.exists("UI_FadeInOut_Panel") end, 5)
drive.screenshot("fade.png")
AwaitGone("UI_FadeInOut_Panel")

hands.tap("Buttons/Hide")
drive.screenshot("hidden.png")
hands.tap("Buttons/Blur")
assert(not drive.exists("UI_Blur_Panel"), "a hidden interface takes no taps")
drive.frames(90)

hands.tap("Buttons/Blur")
game.waitForPanel("UI_Blur_Panel")
assert(drive.exists("UI_Blur_Panel/UI_BlurBackgroundShot(Clone)"))
drive.screenshot("blur.png")
hands.tap("UI_Blur_Panel/Window/Close")
assert(not drive.exists("UI_BlurBackgroundShot(Clone)"))

game.demo("Highlight")
local function IsHoleOn(path)
    local x, y = drive.point("Guide/Hole")
    local wantedX, wantedY = drive.point(path)
    return math.abs(x - wantedX) + math.abs(y - wantedY) < 1
end
hands.tap("Window/Egg")
assert(IsHoleOn("Window/Key"), "a tap outside the hole is swallowed")
hands.tap("Window/Key")
assert(IsHoleOn("Window/Egg"))
drive.screenshot("mask.png")
hands.tap("Window/Egg")
hands.tap("Window/Apple")
assert(not drive.exists("Guide"))

game.demo("Joysticks")
--- Gives how far the hero walks while a finger holds the stick there.
local function Steer(name, from, dx, dy)
    hands.tap("Tabs/" .. name)
    local startX, startY = drive.point("Meadow/Hero")
    local x, y = hands.pull(from, dx, dy)
    drive.frames(20)
    drive.screenshot("joystick_" .. name:lower() .. ".png")
    hands.lift(x, y)
    x, y = drive.point("Meadow/Hero")
    drive.frames(10)
    assert(drive.point("Meadow/Hero") == x, "the hero stops with the release")
    return x - startX, y - startY
end
local dx, dy = Steer("Floating", "Floating/Pad", 90, 90)
assert(dx > 40 and dy > 40)
dx, dy = Steer("Fixed", "Fixed/Pad", -120, 60)
assert(dx < -40 and math.abs(dy) < 1)
dx, dy = Steer("Pan", "Window/Pan", 60, -100)
assert(dx > 20 and dy < -40)

game.closeDemo()
game.finish()
