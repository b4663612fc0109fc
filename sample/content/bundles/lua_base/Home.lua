-- The player's room: the own character stands among things that a tap names.
Home = {}

local ALIAS, SCENE = 10, "Scenes_Home"
local HIDDEN_SECONDS = 2

local SAYINGS = {
    Chest = "An old chest, locked.|一只旧箱子，锁着呢。",
    Bench = "A short rest: nothing else for a moment.|歇一会儿：暂时什么都不碰。",
    Lamp = "A warm lamp.|一盏暖暖的灯。",
    Barrel = "Apples from Pip.|皮皮送的苹果。",
}

local control

local function OnClick(name)
    Home.tapped = name
    local saying = SAYINGS[name]
    if not saying then return end
    Panel.Open("UI_Hint_Panel", saying)
    if name == "Bench" then
        control:SetCanHideObjShowState(false, false)
        Timers.After(HIDDEN_SECONDS, function()
            if control then control:SetCanHideObjShowState(true, true) end
        end)
    end
end

local function Arrive()
    control = LuaHelper.GetHomeSceneControl()
    control.GetClickObjFun = OnClick
    control:AddExcludeOnUIModuleList("UI_DemoBar_Panel")
    local player = World.player
    control:CreateHomePlayer(player.role.model, 100, player.id, Tr(player.name), HostEngine.Vector3.zero)
    control:ResetModelShadowCaster()
end

local function Leave()
    if not control then return end
    control:ReleaseObj()
    control.GetClickObjFun = nil
    control, Home.tapped = nil, nil
end

function Home.Open()
    World.GoTo(ALIAS, SCENE, Arrive, Leave)
end

return Home
