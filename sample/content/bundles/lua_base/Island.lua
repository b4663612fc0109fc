-- The island map: a tap sends the player along a path to the chest, or to somewhere on the beach, and a drag looks
-- about.
Island = {}

local Vector3 = HostEngine.Vector3

local ALIAS, SCENE = 12, "Scenes_Island"
local ME = "me"
local BOUNDS = {-14, -14, 14, -14, 14, 14, -14, 14}
local WALK_RADIUS = 11

local isle

local function Node()
    return SceneSchedulerNative.Find("Island/DollRoot/" .. ME .. "_doll").transform
end

--- A path bends once, half way, so that every walk has two legs.
local function PathTo(goal)
    local from = Node().position
    local bend = Vector3.Lerp(from, goal, 0.5) + Vector3.New(goal.z - from.z, 0, from.x - goal.x).normalized * 1.5
    return {bend.x, isle.Lua_GetRandomHeight(), bend.z, goal.x, 0, goal.z}
end

local function Walk(goal)
    Island.walking = true
    isle:MovePlayer(ME, PathTo(goal), function() Island.walking = false end)
end

local function OnTap(object)
    Island.tapped = object and object.name
    if Island.tapped == "Chest" then
        Walk(SceneSchedulerNative.Find("Island/Sights/Chest/Model").transform.position + Vector3.New(-1.2, 0, 0.6))
    else
        local angle = math.random() * 2 * math.pi
        Walk(Vector3.New(math.cos(angle), 0, math.sin(angle)) * (WALK_RADIUS * math.random()))
    end
end

local function Arrive()
    isle = IsleOfConquestSceneControl.Instance
    isle:CreatePlayer(ME, World.player.role.model, 1, function() Island.ready = true end)
    IsleOfConquestSceneControl.Lua_InitSceneBound(BOUNDS)
    IsleOfConquestSceneControl.Lua_CameraFollowTarget(Node())
    IsleOfConquestSceneControl.Lua_RegisterGestureEventHandlers(OnTap, function(x, z) Island.dragged = {x, z} end, nil)
    local chest = SceneSchedulerNative.Find("Island/Sights/Chest/Model").transform
    isle.UpdateFun = function() Island.chestInSight = isle:IsInFrustum(chest) end
    Panel.Open("UI_Island_Panel", isle, chest)
end

local function Leave()
    if not isle then return end
    IsleOfConquestSceneControl.Lua_ClearGestureEventHandlers()
    isle.UpdateFun = nil
    isle:Clear()
    UI_Island_Panel:Close()
    isle, Island.ready, Island.walking, Island.tapped = nil, nil, nil, nil
end

function Island.Open()
    World.GoTo(ALIAS, SCENE, Arrive, Leave)
end

return Island
