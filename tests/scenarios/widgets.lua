-- Every list and text widget, as a player meets it in the sample.
local game = require "support.game"

local function tap(path)
    drive.tap(path)
    drive.frames(15)
end

--- Rests before it lets go, so that nothing glides on.
local function dragFrom(x, y, dx, dy)
    local STEPS = 10
    drive.touch(0, "down", x, y)
    for step = 1, STEPS do
        drive.frames(1)
        drive.touch(0, "move", x + dx * step / STEPS, y + dy * step / STEPS)
    end
    drive.frames(25)
    drive.touch(0, "up", x + dx, y + dy)
    drive.frames(60)
end

local function drag(path, dx, dy)
    local x, y = drive.point(path)
    dragFrom(x, y, dx, dy)
end

--- A member of a component in the demo that is open.
local function read(path, class, member)
    return drive.eval(("return _G[Demos.current.panel]:Find(%q, %s).%s"):format(path, class, member))
end

local function textOf(path) return read(path, "HostEngine.UI.Text", "text") end
local function contentOf(view, axis) return read(view .. "/Viewport/Content", "HostEngine.RectTransform", "anchoredPosition." .. axis) end
local function same(actual, expected)
    if actual ~= expected then error(("expected %s, got %s"):format(expected, actual), 2) end
end
local function near(actual, expected)
    if math.abs(actual - expected) > 0.5 then error(("expected about %s, got %s"):format(expected, actual), 2) end
end

--- Taps along a text until `done` holds, since a link's place depends on the font.
local function tapAlong(path, done)
    local x, y = drive.point(path)
    for dy = -30, 30, 15 do
        for dx = -320, 320, 25 do
            drive.tap(x + dx, y + dy)
            if done() then return end
        end
    end
    error("no link answered in " .. path, 2)
end

game.start()

game.demo("GridList")
local objects = drive.objects()
drag("Window/Bag", 0, 300)
assert(drive.exists("Bag/Viewport/Content/Cell30") and not drive.exists("Bag/Viewport/Content/Cell0"))
drive.eval("UI_GridList_Panel:Find('Window/Bag/Viewport', UIWarpContent).content.anchoredPosition = HostEngine.Vector2.New(0, 108 * 15000)")
drive.frames(2)
tap("Window/Add")
assert(game.shows("100001 items") and textOf("Window/Bag/Viewport/Content/Cell75000/Text") == "100001")
same(drive.objects(), objects)
drag("Window/Shelf", -170, 0)
near(contentOf("Window/Shelf", "x"), -176)
tap("Shelf/Viewport/Content/Cell6")
drive.frames(30)
near(contentOf("Window/Shelf", "x"), -352)
drag("Window/Pouch", -150, 0)
near(contentOf("Window/Pouch", "x"), 0)
drag("Window/Nest", -220, 0)
assert(drive.exists("Nest/Viewport/Content/Cell16"))
drive.screenshot("grid.png")
tap("Window/Remove")
same(textOf("Window/Bag/Viewport/Content/Cell75000/Text"), "75001")
tap("Window/Top")
assert(drive.exists("Bag/Viewport/Content/Cell0"))

game.demo("GroupList")
local x, y = drive.point("Window/Groups")
drive.tap(x, y + 226)
drive.frames(2)
drag("Window/Groups", 0, 500)
assert(game.shows("Chest 1 (12)") and game.shows("12. Star") and not game.shows("2. Gem"), "the header stays")
x, y = drive.point("Window/Ring")
dragFrom(x - 130, y - 200, 0, 420)
assert(drive.exists("Wheel/Cell6") and not drive.exists("Wheel/Cell0"))
drive.screenshot("groups.png")
tap("Wheel/Cell4")
same(textOf("Window/Ring/Mask/Hub/Wheel/Cell4/Text"), "Shield")

game.demo("EmojiChat")
tap("Window/Input")
drive.type("<b>ab")
drive.key("Left")
tap("Keys/heart")
tap("Keys/wink")
same(read("Window/Input", "HostEngine.UI.InputField", "text"), "ba[heart][wink]b")
tap("Window/Input")
drive.key("Left")
drive.key("Backspace")
same(read("Window/Input", "HostEngine.UI.InputField", "text"), "ba[heart]b")
drive.key("Ctrl+A")
drive.type("Hello [laugh] 你好 [heart][heart]")
tap("Window/Send")
assert(drive.exists("Content/Message8"))
tapAlong("Content/Message7/Line", function() return game.shows("You chose: Sword") end)
drive.screenshot("chat.png")
drag("Window/Log", 0, -330)
same(read("Window/Log", "UIDiffSizeWarpContent", "lstData.Count"), 13)
drive.screenshot("chat_history.png")

game.demo("Carousel")
assert(game.shows("Chosen: Potion"))
drag("Window/Carousel", -200, 0)
assert(game.shows("Chosen: Elixir"))
tap("Cards/A")
drive.frames(15)
assert(game.shows("Chosen: Shield"))
drag("Window/Book", -620, 0)
assert(game.shows("Page 2 of 4"))
tap("Window/NextPage")
drive.frames(30)
near(contentOf("Window/Book", "x"), -1880)
drive.screenshot("carousel.png")
tap("Dots/Dot0")
assert(game.shows("Page 1 of 4"))

game.demo("Strips")
drag("Window/Picker", 0, 240)
assert(game.shows("Chosen: Elixir"))
tap("Map/Right")
drive.frames(20)
near(contentOf("Window/Map", "x"), -400)
tap("Map/Up")
drive.frames(20)
assert(not drive.exists("Map/Up") and drive.exists("Map/Down"))
drag("Window/Menu", -111, 0)
assert(read("Window/Menu/Viewport/Content/Star", "HostEngine.Transform", "localScale.x") > 0.95)
drive.screenshot("strips.png")

game.demo("Texts")
tapAlong("Window/Quest", function() return game.shows("The reward: Gem") end)
local function width(path) return read(path, "HostEngine.RectTransform", "sizeDelta.x") end
local bubble, price = width("Window/Bubble"), width("Window/Price")
for _ = 1, 2 do tap("Window/More") end
same(read("Window/Score", "HostEngine.Transform", "childCount"), 5)
assert(width("Window/Bubble") > 2 * bubble and width("Window/Price") > price, "the frames follow their texts")
assert(game.shows("Shrinks to fit; lines: 3"))
drive.eval([[
    local score = UI_Texts_Panel:Find("Window/Score", UIImageText)
    score:SetValue(-409.6)
    assert(not score.transform:GetChild(4):GetComponent(HostEngine.UI.Image).enabled, "a number is cut to an integer")
    assert(not pcall(score.SetValue, score, true))
    score:SetValue("-4096")]])
drive.wait(function() return game.shows("The market is open") end, 5)
drive.frames(80)
drive.screenshot("texts.png")

game.demo("Gallery")
game.waitFor("require('Demo/Gallery').ring and not World.IsBusy()")
local function center() return drive.eval("return require('Demo/Gallery').ring:GetCenterObj().name") end
same(center(), "Emberfox")
dragFrom(800, 300, -300, 0)
same(center(), "Sproutle")
drive.tap(667, 330)
drive.frames(2)
same(drive.eval("return require('Demo/Gallery').ring:GetCenterObj():GetComponent(HostEngine.MeshRenderer).material:GetFloat('_Gray')"), 1)
drive.screenshot("gallery.png")
game.closeDemo()
game.waitFor("World.IsInTown()")

game.finish()
