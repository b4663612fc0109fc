-- The town's rules: who lives here, and what a tap means.
Town = {}

local Vector3 = HostEngine.Vector3

-- The host's numbers for anchors and for what a tap has hit.
local Anchor = {Born = 1, Home = 3, Arena = 4, BossDoor = 6, Island = 7, EndlessCity = 9, AirShip = 10,
                Institute = 12, Npc = 20}
local Hit = {Ground = 1, Point = 2, Area = 3, OwnPlayer = 4, OtherPlayer = 6}

-- Each building opens an entry of the menu.
local PLACES = {
    [Anchor.Home] = {title = "Home|家园", demo = "Home"},
    [Anchor.Institute] = {title = "Guild|公会", demo = "Guild"},
    [Anchor.EndlessCity] = {title = "Adventure map|冒险地图", demo = "AdventureMap"},
    [Anchor.BossDoor] = {title = "Adventure|冒险", demo = "Adventure"},
    [Anchor.Arena] = {title = "Arena|竞技场", demo = "Battle"},
    [Anchor.Island] = {title = "Island|海岛", demo = "Island"},
    [Anchor.AirShip] = {title = "World map|世界地图", demo = "Map"},
}
local NPCS = {
    {model = "Elder", name = "Elder Moss|苔藓长老",
     lines = {"Welcome to Riverdell!|欢迎来到河谷镇！", "Emberfox likes you.|焰狐很喜欢你。", "Try touching the statue.|摸摸那座雕像吧。"}},
    {model = "Merchant", name = "Pip|皮皮", lines = {"Fresh apples!|新鲜的苹果！", "For you, half price.|给你算半价。"}},
    {model = "Guard", name = "Captain Oak|橡木队长", lines = {"All quiet today.|今天平安无事。", "The arena is behind me.|竞技场就在我身后。"}},
}
local VISITORS = {
    {id = -101, model = "Guard", name = "Wren|小鹪", pet = "Puddlet", x = 4.2, z = 0.6},
    {id = -102, model = "Hero", name = "Juniper|杜松", pet = "Sproutle", x = -4.4, z = 0.4},
    {id = -103, model = "Merchant", name = "Clover|苜蓿", x = 8, z = -7, robot = true},
    {id = -104, model = "Hero", name = "Fern|小蕨", pet = "Emberfox", x = -8, z = -5, robot = true},
}
local SIGN = "UI_BubbleSign_Item"
local TEMPLATES = {"Hero", "Elder", "Merchant", "Guard", "Emberfox", "Sproutle", "Puddlet", "Ui_Arrow_02", SIGN}
local PET_SCALE, BUBBLE_HEIGHT, WORD_SECONDS, GO_HOME_SECONDS = 70, 190, 3, 1.6
-- The host lowers an NPC's words by 100; its name is a bubble of its spot.
local NPC_WORD_HEIGHT = 320
-- How far from an NPC the player stops to talk.
local TALKING_DISTANCE = 1.7

local control, tapped, wentHome, visited
local pendingTemplates

--- The templates stay for as long as the game runs, so that the town is complete whenever it is shown.
function Town.Preload()
    if pendingTemplates then return end
    pendingTemplates = #TEMPLATES
    local function Loaded() pendingTemplates = pendingTemplates - 1 end
    for _, name in ipairs(TEMPLATES) do HostFramework.ResourceManager.LoadPrefabAsync(name, Loaded) end
    Panel.Open("UI_Hud_Panel")
end

function Town.IsPreloaded()
    return pendingTemplates == 0
end

local function ObjectOf(anchor)
    return select(2, control:GetSceneObj(anchor, nil))
end

local function PositionOf(anchor)
    return select(2, control:GetSceneObjPos(anchor, nil))
end

local function BubbleOf(anchor)
    return select(2, control:GetSceneBubbleInfo(anchor, nil))
end

local function Populate()
    local player, born = World.player, PositionOf(Anchor.Born)
    control:CreateOwnPlayer(player.role.model, 100, player.id, Tr(player.name), born, false, true, BUBBLE_HEIGHT)
    control:CreatePet("Emberfox", PET_SCALE, player.id, born, true)
    -- Beside its master, where the camera can see it.
    control:GetPetObj(player.id).transform.position = born + Vector3.New(1.5, 0, 0.3)
    for _, visitor in ipairs(VISITORS) do
        local position = Vector3.New(visitor.x, 0, visitor.z)
        control:CreateOtherPlayer(visitor.model, 100, visitor.id, Tr(visitor.name), position, false,
                                  visitor.robot == true, BUBBLE_HEIGHT)
        if visitor.pet then control:CreatePet(visitor.pet, PET_SCALE, visitor.id, position, false) end
    end
    for id, npc in ipairs(NPCS) do
        control:CreateNPC(npc.model, 100, id, "", NPC_WORD_HEIGHT)
        BubbleOf(Anchor.Npc + id):SetText(Tr(npc.name), "")
    end
    for anchor, place in pairs(PLACES) do
        BubbleOf(anchor):Create3DUIByCustomPrefab("Sign_" .. place.demo, SIGN, true, function(sign)
            sign:GetComponentInChildren(HostEngine.UI.Text).text = Tr(place.title)
        end)
    end
end

local function Talk(id)
    local npc = NPCS[id]
    npc.said = (npc.said or 0) % #npc.lines + 1
    control:SetOneNPCHeadWord(id, Tr(npc.lines[npc.said]), WORD_SECONDS, true)
    control:LetNPCPlayAni(id, AnimType.WAVE)
end

local function GoHome()
    wentHome = true
    control:SetHomeDoorObstacleState(false)
    control:TryPlayGoHome(GO_HOME_SECONDS, function() Demos.Open(PLACES[Anchor.Home].demo) end)
end

local function WalkTo(point, object)
    control:SetOwnPlayerTargetObj(object)
    if control:OwnPlayerGoto(point) then control:CreateGroundEffect(point) end
end

local function Approach(anchor)
    local point = PositionOf(anchor)
    if NPCS[anchor - Anchor.Npc] then
        point = point + Vector3.New(point.x < 0 and 1 or -1, 0, -0.5).normalized * TALKING_DISTANCE
    elseif anchor == Anchor.Home then
        point = PositionOf(Anchor.Born)
    end
    WalkTo(point, ObjectOf(anchor))
end

-- A tap reports everything along its ray, nearest first. Areas are invisible, so the first other thing is meant.
function Town:OnHit(kind, point, _, id)
    if kind ~= Hit.Area then tapped = tapped or {kind = kind, point = point, id = id} end
end

function Town:OnTapEnd()
    local hit = tapped or {}
    tapped = nil
    if hit.kind == Hit.Ground then
        WalkTo(Vector3.New(hit.point.x, 0, hit.point.z), nil)
    elseif hit.kind == Hit.Point then
        Approach(hit.id)
    elseif hit.kind == Hit.OwnPlayer then
        control:SetOwnHeadWord(Tr("What a fine day!|天气真好！"), WORD_SECONDS, true)
    elseif hit.kind == Hit.OtherPlayer then
        control:SetOnePlayerHeadWord(hit.id, Tr("Hello!|你好！"), WORD_SECONDS, true)
    end
end

function Town:OnArrived(object)
    control:SetOwnPlayerTargetObj(nil)
    local anchor = select(2, control:ChangeGameObjectNameToSceneObjEnum(object.name, nil)):ToInt()
    if anchor == Anchor.Home then
        GoHome()
    elseif PLACES[anchor] then
        Demos.Open(PLACES[anchor].demo)
    elseif NPCS[anchor - Anchor.Npc] then
        Talk(anchor - Anchor.Npc)
    end
end

--- Only the statue has a delayed action: it lights up, or goes dark again.
function Town:OnActionDelayOver(_, object)
    local statue, shaders = object:GetComponent(HighLightHelper).highlight_obj, LuaHelper.GetGameTownShaderControl()
    self.statueGlows = not self.statueGlows
    if self.statueGlows then shaders:AddHologramMaterial(statue) else shaders:RemoveHologramMaterial(statue) end
end

function Town.Enter()
    control = LuaHelper.GetGameTownSceneControl()
    control:SetClickObjCallbackLuaFunc(Town, Town.OnHit, Town.OnTapEnd, Town.OnArrived, nil, Town.OnActionDelayOver)
    control:SetLoadModelOkFunc(function(id)
        if id == World.player.id then control:ResetModelShadowCaster() end
    end)
    control:SetPanCheckMoveValue(12, 0.3)
    -- A tap on the empty part of the joystick's corner is meant for the town.
    control:AddExcludeOnUIModuleList("UI_Hud_Panel")
    Populate()
    Audio.PlayMusic(Audio.Music.Town)

    local function Entered() Town.entered = true end
    if not visited then
        control:EnterTownWithFirstEnterTownAni(Entered)
    elseif wentHome then
        control:EnterTownWithLeaveHomeAni(Entered)
    else
        control:EnterTownWithNoAni()
        control:SetHomeDoorObstacleState(true)
        control:SetCanUseJoyStick(true)
        Entered()
    end
    visited, wentHome = true, false
end

function Town.Leave()
    Town.entered = false
    control:Release()
end
