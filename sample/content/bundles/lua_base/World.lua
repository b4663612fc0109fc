-- Where the player is once logged in: the town, or a scene that a demo has gone to.
require "Base/Town"
require "Panels/UI_Loading_Panel"

World = {}

local Scheduler = SceneSchedulerNative
local SceneManager = HostEngine.SceneManagement.SceneManager

local TOWN = {alias = 1, scene = "Scenes_Town", onLoaded = Town.Preload, isReady = Town.IsPreloaded,
              onArrived = Town.Enter, onLeave = Town.Leave}
local FADE_SECONDS = 0.25
local SCRIPTS_SHARE_OF_LOADING = 0.3

-- The place that has been entered, and the one to go to as soon as the scheduler is free.
local here, wanted
local hudWanted = true

local function Call(callback)
    if callback then return callback() end
end

local function RefreshHud()
    if UI_Hud_Panel and UI_Hud_Panel.root then UI_Hud_Panel.root:SetActive(hudWanted and here == TOWN) end
end

local function Leave()
    local left = here
    here = nil
    RefreshHud()
    if left then Call(left.onLeave) end
end

local function Arrive(place)
    here = place
    RefreshHud()
    Call(place.onArrived)
end

--- The scheduler knows nothing of the scene that the login ran in.
local function UnloadLoginScene()
    local login = SceneManager.GetSceneByName("Scenes_Login")
    if login:IsValid() then SceneManager.UnloadSceneAsync(login) end
end

local function Switch(place)
    World.alias = place.alias
    Scheduler.AddScene(place.alias, place.scene)
    Scheduler.SetMainScene(place.alias, place.scene)
    Scheduler.Goto(place.alias, function()
        Leave()
        UnloadLoginScene()
        Call(place.onLoaded)
    end, function() Arrive(place) end, place.isReady, SCRIPTS_SHARE_OF_LOADING)
end

local function Update()
    if not wanted or Scheduler.IsBusy() then return end
    local place = wanted
    wanted = nil
    if place.alias ~= World.alias then return Switch(place) end
    if place == here then return end
    Leave()
    Arrive(place)
end

--- `player` is {id, name, level, role}, the last being an entry of Roles.
function World.Enter(player)
    World.player = player
    Scheduler.SetFadeDuration(FADE_SECONDS)
    Scheduler.SetNeedLoading(true, true)
    UpdateBeat:Remove(Update)
    UpdateBeat:Add(Update)
    wanted = TOWN
end

--- Goes to the scene in the bundle of that name. Its objects are shown when `onArrived` runs, and hidden again when
--- `onLeave` does; the screen is covered both times. A request made during a switch waits, and only the last counts.
function World.GoTo(alias, sceneName, onArrived, onLeave)
    wanted = {alias = alias, scene = sceneName, onArrived = onArrived, onLeave = onLeave}
end

function World.ReturnToTown()
    if World.player then wanted = TOWN end
end

--- Whether a switch is waiting, running or still fading.
function World.IsBusy()
    return wanted ~= nil or Scheduler.IsBusy() or UI_FadeInOut_Manager.IsExist()
end

function World.IsInTown()
    return here == TOWN
end

--- The HUD belongs to the town, and is never shown anywhere else.
function World.ShowHud(shown)
    hudWanted = shown
    RefreshHud()
end

EventManager.AddListener("OnGameClear", function()
    UpdateBeat:Remove(Update)
    Leave()
    wanted, World.player, World.alias = nil, nil, nil
    Scheduler.ClearScene()
end)
