-- The adventure areas from above: a drag rides the camera along the coast, a tap on an area says what it is, and the
-- gate leads the camera to the area's bosses.
AdventureMap = {}

local ALIAS, SCENE = 16, "Scenes_AdventureMap"
local GATE, BOSS_CLONE = "Area_4", 111
local FLIGHT_SECONDS = 1
local BOSSES = {Emberfox = "Emberfox, lord of embers|焰狐之王", Sproutle = "Sproutle, the old one|古老的芽龟"}

local map, challenge

local function Find(path) return SceneSchedulerNative.Find("AdventureMap/" .. path) end

local function OnBossTap(_, name)
    AdventureMap.boss = name
    Panel.Open("UI_Hint_Panel", BOSSES[name] or name)
    challenge.TapAction = nil
    challenge:Back()
    challenge.EnableCtrl = false
    AdventureMap.focused, AdventureMap.bossesTappable = false, false
end

local function OnAreaTap(_, name)
    AdventureMap.tapped = name
    local area = Find("Areas/" .. name)
    local pect = area and area:GetComponent(DungeonMapPect).AreaPect or -1
    if pect >= 0 then map.CurvePect = pect end
    if name ~= GATE then return Panel.Open("UI_Hint_Panel", "Area " .. name:sub(-1) .. "|区域 " .. name:sub(-1)) end
    -- A map without its bosses has nothing behind the gate.
    if not challenge:GetBossAnchor(1) then return Panel.Open("UI_Hint_Panel", "Nobody is home.|没有人。") end
    challenge.EnableCtrl = true
    challenge:Focus(BOSS_CLONE, false)
    AdventureMap.focused = true
    -- The bosses stand behind the gate: the tap that led here must not pick one as well.
    Timers.After(FLIGHT_SECONDS, function()
        if not challenge then return end
        challenge.LuaSelf = AdventureMap
        challenge.TapAction = OnBossTap
        AdventureMap.bossesTappable = true
    end)
end

local function Arrive()
    map = Find("Vellmoor"):GetComponent(AdventureMapCtrl)
    challenge = Find("Challenge"):GetComponent(AdvChallengeCtrl)
    map.IsCanMoveCamera = true
    map.CurvePect = 0
    map:InitCallback(OnAreaTap, AdventureMap)
end

local function Leave()
    if challenge then challenge:Reset() end
    map, challenge = nil, nil
    AdventureMap.tapped, AdventureMap.boss, AdventureMap.focused = nil, nil, nil
end

function AdventureMap.Open()
    World.GoTo(ALIAS, SCENE, Arrive, Leave)
end

return AdventureMap
