-- The world map: a drag slides the view over the sea, and a tap on an isle brings it to the middle.
WorldMap = {}

local ALIAS, SCENE = 13, "Scenes_Map"
local GLIDE_SECONDS = 0.6
local NUDGE = HostEngine.Vector3.New(0, 0, 1)
local NAMES = {Riverdell = "Riverdell|河谷镇", Lagoon = "The lagoon|泻湖", Peak = "The peak|山峰", Reef = "The reef|礁石"}

local map

local function OnTap(object)
    WorldMap.tapped = object and object.name
    if not NAMES[WorldMap.tapped] then return end
    Panel.Open("UI_Hint_Panel", NAMES[WorldMap.tapped])
    -- Following the isle puts it in the middle; the look then slides on a little, to leave room for the hint.
    map.CameraCtrl:CameraFollowTarget(object.transform)
    map.CameraCtrl:MoveCameraOffset(NUDGE, GLIDE_SECONDS, function() WorldMap.glided = WorldMap.tapped end)
end

local function Arrive()
    map = SceneSchedulerNative.Find("WorldMap/Control"):GetComponent(GenericMapSceneCtrl)
    map.CameraCtrl:CameraFollowTarget(SceneSchedulerNative.Find("WorldMap/Focus").transform)
    map:SetRayActions(OnTap, function(x, z) WorldMap.dragged = {x, z} end)
end

local function Leave()
    if map then map:SetRayActions(nil, nil) end
    map, WorldMap.tapped, WorldMap.glided = nil, nil, nil
end

function WorldMap.Open()
    World.GoTo(ALIAS, SCENE, Arrive, Leave)
end

return WorldMap
