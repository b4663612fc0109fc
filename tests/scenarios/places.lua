-- From the town to every other kind of place, by taps, and back.
local game = require "support.game"

local CONTROL = "LuaHelper.GetGameTownSceneControl()"
local Anchor = {Home = 3, BossDoor = 6, Island = 7, EndlessCity = 9, AirShip = 10, Institute = 12}

--- Taps the town's building of that anchor, where the camera shows it.
local function TapBuilding(anchor)
    local x, y, z = drive.eval(("local p = select(2, %s:GetSceneObjPos(%d, nil)) return p.x, p.y, p.z"):format(CONTROL, anchor))
    game.tapWorld(x, y + 3, z)
end

--- Taps a point of the world that the main camera shows.
local function TapScene(x, y, z)
    game.tapWorld(x, y, z)
    drive.frames(2)
end

--- Taps through the town's menu, for the places that the town's camera does not show.
local function Choose(place)
    game.waitToTap("Button_Menu")
    drive.tap("Button_Menu")
    game.waitToTap("Tab_Scenes")
    drive.tap("Tab_Scenes")
    game.waitToTap("Demo_" .. place)
    drive.tap("Demo_" .. place)
end

--- A horizontal drag from x to the left, over that many frames.
local function Drag(x, length, frames)
    drive.touch(0, "down", x, 300)
    for i = 1, frames do
        drive.touch(0, "move", x - length * i / frames, 300)
        drive.frames(1)
    end
    drive.touch(0, "up", x - length, 300)
end

local function Back()
    drive.tap("UI_DemoBar_Panel/Button_Back")
    game.waitForTown()
    drive.frames(30)
end

local function Arrive(place)
    drive.frames(30)
    drive.screenshot("to_" .. place .. ".png")
    game.waitFor("Demos.current and Demos.current.id == '" .. place .. "'", 60)
    game.waitForScene()
    game.waitForPanel("UI_DemoBar_Panel")
    drive.frames(30)
end

game.start()
drive.frames(60)

-- The guild hall: members wander, and a tap on a landmark sends the player there.
TapBuilding(Anchor.Institute)
Arrive("Guild")
drive.frames(200)
drive.screenshot("guild.png")
-- A tap names the farthest thing on its ray, so a member who wanders just behind the fountain is what it reaches
-- then ("Collider", a character's); such a tap is made again once the members have moved on.
drive.wait(function()
    drive.eval("Guild.tapped = nil")
    TapScene(0, 1.2, 1)
    game.waitFor("Guild.tapped", 2)
    local tapped = drive.eval("return Guild.tapped")
    assert(tapped == "Fountain" or tapped == "Collider", "a tap at the fountain reached " .. tostring(tapped))
    return tapped == "Fountain"
end)
drive.frames(150)
drive.screenshot("guild_fountain.png")
Back()

-- The island: a tap on the chest walks the player there along a bent path.
Choose("Island")
Arrive("Island")
game.waitFor("Island.ready")
drive.frames(30)
drive.screenshot("island.png")
TapScene(6, 0.4, -8)
game.waitFor("Island.tapped == 'Chest' and Island.walking")
drive.frames(40)
drive.screenshot("island_walk.png")
game.waitFor("Island.walking == false", 20)
drive.screenshot("island_chest.png")
Drag(200, -1000, 40)
drive.frames(60)
game.waitFor("Island.dragged and not Island.chestInSight and UI_Island_Panel.pointing")
drive.screenshot("island_pointer.png")
Back()

-- The world map: a tap on an isle brings it to the middle.
Choose("Map")
Arrive("Map")
drive.screenshot("map.png")
TapScene(9.6, 0.4, 7.2)
game.waitFor("WorldMap.glided == 'Peak'")
drive.frames(60)
drive.screenshot("map_peak.png")
Back()

-- The adventure map: a drag rides the coast, the gate leads to the bosses, and a tap on one leads back.
TapBuilding(Anchor.EndlessCity)
Arrive("AdventureMap")
drive.screenshot("adventure_map.png")
Drag(900, 400, 20)
TapScene(-16, 1, 5)
game.waitFor("AdventureMap.tapped == 'Area_2'")
drive.frames(60)
Drag(1000, 500, 25)
drive.frames(120)
drive.screenshot("adventure_map_gate.png")
TapScene(16, 1, 5)
game.waitFor("AdventureMap.bossesTappable")
drive.frames(60)
drive.screenshot("adventure_bosses.png")
TapScene(15, 0.6, 5)
game.waitFor("AdventureMap.boss == 'Emberfox' and not AdventureMap.focused")
drive.frames(120)
drive.screenshot("adventure_map_back.png")
Back()

-- The adventure level: the elder talks, the wild Emberfox charges, the screen is cut away, and a chest is left.
local LEVEL = "GL_AdventureLevelCtrl"
Choose("Adventure")
Arrive("Adventure")
drive.screenshot("adventure.png")
TapScene(4, 1, 1.5)
game.waitFor(LEVEL .. ".facingElder ~= nil", 20)
drive.frames(60)
drive.screenshot("adventure_elder.png")
TapScene(14, 0.6, 0.5)
drive.wait(function() return drive.exists("UI_SwitchScreen_Update/Cut_Screen(Clone)") end, 30)
drive.frames(8)
drive.screenshot("adventure_cut.png")
game.waitFor(LEVEL .. ".events[1] == 'Won'", 30)
drive.frames(60)
TapScene(24, 0.5, 1)
game.waitFor(LEVEL .. ".events[2] == 'Treasure'", 30)
drive.frames(10)
drive.screenshot("adventure_chest.png")
assert(drive.eval("return HostEngine.SceneObject.FindWithTag('Plane_2').transform.localPosition.z") == 100,
       "passing the first plane's trigger moves the second ahead of it")
Back()

-- The adventure test scene enters its own copy of the level, and its buttons load the unit table's characters.
Choose("AdventureTest")
Arrive("AdventureTest")
game.waitFor(LEVEL .. ".entered and " .. LEVEL .. ".entered[2] == 111")
drive.tap(400, 750 - 200)
game.waitFor(LEVEL .. ".debugShown == 'Sproutle'")
drive.frames(60)
drive.screenshot("adventure_test.png")
drive.tap(200, 750 - 200)
game.waitFor(LEVEL .. ".debugShown == 'Emberfox'")
for _, key in ipairs({"keypad2", "keypad4", "keypad5"}) do drive.key(key) end
game.waitFor(LEVEL .. ".debugCalls == 'ChangeScene2 Test Test2 '")
local starts = 0
for _, line in ipairs(drive.log()) do
    if line:find("analytics.Start", 1, true) then starts = starts + 1 end
end
assert(starts == 1, "the test scene uses the running game manager, and starts it no second time")
Back()

-- Under water: the lagoon dives behind a dissolving picture of the screen.
Choose("Lagoon")
Arrive("Lagoon")
game.waitForPanel("UI_Lagoon_Panel")
drive.tap("UI_Lagoon_Panel/Dive")
drive.frames(200)
drive.screenshot("under_water.png")
Back()

-- Home: the player goes through the door, and the room's things answer taps.
TapBuilding(Anchor.Home)
Arrive("Home")
drive.frames(60)
drive.screenshot("home.png")
TapScene(2.8, 0.5, 3.2)
game.waitFor("Home.tapped == 'Bench'")
drive.frames(20)
drive.screenshot("home_rest.png")
TapScene(-2.6, 0.4, 3)
drive.frames(10)
assert(drive.eval("return Home.tapped") ~= "Chest", "while the room rests, its things take no taps")
drive.frames(120)
TapScene(-2.6, 0.4, 3)
game.waitFor("Home.tapped == 'Chest'")
Back()

game.finish()
