-- The adventure level's rules. A tap on a character or a chest walks the player there; the elder talks, the wild
-- Emberfox charges, and beating it leaves a chest behind. The test scene calls the same module by name.
require "Base/Tables"

GL_AdventureLevelCtrl = {}
local M = GL_AdventureLevelCtrl

local Vector3 = HostEngine.Vector3
local Find = SceneSchedulerNative.Find

local ALIAS, SCENE = 14, "Scenes_Adventure"
local TEST_ALIAS, TEST_SCENE = 15, "Scenes_AdventureTest"
local PET_SCALE, WANDER_SECONDS = 70, 4
local ELDER, FOX, CHEST, SPROUTLE, GUEST = 1, 2, 3, 4, 5
local RANGES = {[ELDER] = 4, [FOX] = 7}

-- Effects are spawned from pools, which need their templates loaded; they stay for as long as the game runs.
local TEMPLATES = {"BCommon_Die_01", "BCommon_Box_Gold", "Cut_Screen", "Door_201"}

local root, level, step, preloaded

local function Hint(text) Panel.Open("UI_Hint_Panel", text) end

local function AnchorOf(node) return Find(root .. "/Anchors/Node_" .. node).transform end

local function Event(name)
    M.events[#M.events + 1] = name
end

--- The node whose model holds this object, if any.
local function NodeOf(object)
    for node = ELDER, GUEST do
        local model = level:GetNodeModelObj(node)
        if model and object.transform:IsChildOf(model.transform) then return node end
    end
end

local function Load(model, node, canRun, onLoaded)
    level:LoadNode(model, 100, AnchorOf(node), node, false, canRun, function(position, modelObj)
        M.loaded[position] = modelObj.name
        if onLoaded then onLoaded() end
    end)
end

local function OpenChest()
    level:NodeDie(CHEST, true, function() Event("Treasure") end)
    Hint("A pouch of gold!|一袋金币！")
end

local function Won()
    level:NodeDie(FOX, false, function()
        Event("Won")
        Load("Chest", CHEST, false)
    end)
end

--- The fox has caught up with the player: the screen is cut away to the battle, and back.
local function Fight()
    if step ~= "charging" then return end
    step = "fighting"
    level:StopOwnPlayerAutoGoTo()
    level:DoSwitchScreen(0, 0.4, true, function()
        step = "won"
        Won()
    end)
end

local function OnEnter(object)
    local parent = object.transform.parent
    if parent and parent.name == "EventRootNode" then
        if object.name == "Range_" .. ELDER then
            level:LetNpcFaceToPlayer(ELDER)
            level:LetPlayerFaceToNpc(ELDER)
            Hint("Elder Moss: beware of the wild Emberfox!|苔藓长老：小心野生焰狐！")
        elseif object.name == "Range_" .. FOX and step == "exploring" then
            step = "charging"
            level:NodeMonsterMoveToPlayer(FOX, false)
        end
    elseif NodeOf(object) == FOX then
        Fight()
    end
end

local function OnStay(object, inFront)
    if object.name == "Range_" .. ELDER then M.facingElder = inFront end
end

local function OnTap(object)
    local node = NodeOf(object)
    if not node or M.tapped then return end
    M.tapped = node
    level:LetOwnPlayerAutoGoTo(AnchorOf(node).position, function()
        if M.tapped == CHEST and level:GetNodeModelObj(CHEST) then OpenChest() end
        M.tapped = nil
    end)
end

local function Wander()
    if not level then return end
    local found, center = level:RandomPoint(AnchorOf(SPROUTLE).position, 2, nil)
    if found then level:LetNpcRandomWalk(SPROUTLE, center, 6) end
    level:DelayCallLuaFunction(WANDER_SECONDS, Wander)
end

local function OnWanderGoal(node, goal)
    M.wanderGoal = goal
end

local function Preload()
    if preloaded then return end
    preloaded = true
    for _, name in ipairs(TEMPLATES) do HostFramework.ResourceManager.LoadPrefabAsync(name, function() end) end
end

local function Enter(name)
    Preload()
    root, step, M.events, M.loaded, M.tapped = name, "exploring", {}, {}, nil
    level = Find(root .. "/Control"):GetComponent(AdventureLevelCtrl)
    level:InitLevel()
    level:SetSwitchScreenPrefabName("Cut_Screen", "Door_201")
    level:SetSwitchScreenParam(24, 320)
    level:SetCameraPosLeftLimitObj(Find(root .. "/LeftLimit"))
    level:SetCameraPosRightLimitObj(Find(root .. "/RightLimit"))
    local start = Find(root .. "/Anchors/Start").transform.position
    level:ResetCameraPos(start)

    local player = World.player
    level:CreateOwnPlayer(player.role.model, 100, player.id, Tr(player.name), start, 0, false, true)
    level.PlayerMoveObj.tag = "Player"
    level:CreatePet("Puddlet", PET_SCALE, player.id, start, true)
    level:SetEventRangeFunc(OnEnter, function() end, OnStay)
    level:SetTapCallbackFunc(OnTap)
    level:AddExcludeOnUIModuleList("UI_DemoBar_Panel")

    for node, length in pairs(RANGES) do
        Find(root .. "/EventRootNode/Range_" .. node):GetComponent(NodeRange):SetRangeLength(length, 0, 0)
    end
    Load("Elder", ELDER, false)
    Load("Emberfox", FOX, true, function() level:LetNodeStartMonsterEvent(FOX) end)
    Load("Sproutle", SPROUTLE, true, Wander)
    EventManager.AddListener("AdventureNpcRandomWalkTargetPos", OnWanderGoal)
end

local function Leave()
    EventManager.RemoveListener("AdventureNpcRandomWalkTargetPos", OnWanderGoal)
    if level then level:ResetAll() end
    root, level, step = nil, nil, nil
end

function M.Open()
    World.GoTo(ALIAS, SCENE, function() Enter("Adventure") end, Leave)
end

--- The test scene enters its own copy of the level as soon as it is shown.
function M.OpenTest()
    World.GoTo(TEST_ALIAS, TEST_SCENE, nil, Leave)
end

function M.AdventureEnter(_, area, clone)
    M.entered = {area, clone}
    Enter("AdventureTest")
end

--- The test scene's keys: each only says that it was pressed.
local function Debug(call, text)
    M.debugCalls = (M.debugCalls or "") .. call .. " "
    Hint(text)
end

function M.ChangeScene(_, scene) Debug("ChangeScene" .. scene, "Scene " .. scene .. "|场景 " .. scene) end
function M.Test() Debug("Test", "Test|测试") end
function M.Test2() Debug("Test2", "Test 2|测试 2") end

--- Places a unit of the table on the spare node, standing or free to move.
function M.DebugLoadNode(actorId, canMove)
    local row = Tables.Row("normal/Unit", actorId)
    if not row or not level then return end
    M.debugShown = row.model
    Load(row.model, GUEST, canMove)
end

function M.DebugShowBossShow(actorId, yOffset, needMask)
    M.DebugLoadNode(actorId, false)
end

return M
