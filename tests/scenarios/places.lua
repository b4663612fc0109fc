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
TapScene(0, 1.2, 1)
game.waitFor("Guild.tapped == 'Fountain'")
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

-- Home: the player goes through the door, and the room's things answer taps.
TapBuilding(Anchor.Home)
Arrive("Home")
drive.frames(60)
drive.screenshot("home.png")
TapScene(2.8, 0.5, 3.2)
game.waitFor("Home.tapped == 'Bench'")
drive.frames(20)
drive.screenshot("home_dark.png")
Back()

game.finish()
