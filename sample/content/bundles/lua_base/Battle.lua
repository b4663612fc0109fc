-- A scripted bout in the arena. A real game's server would say what happens; here Fight does.
require "Base/Tables"

Battle = {}

local Stage, Formation, Resources = HostBattleEngine, HostBattleFormation, HostFramework.ResourceManager
local Vector3 = HostEngine.Vector3

local ALIAS = 40
local SELF, ENEMY = 1, 2
local Look = {EnemyFront = 1, Default = 2, Winners = 4, Tactics = 5}
-- Of the enemy; the player's side is its mirror image. Monsters stand in the front column, the tamer behind them.
local SLOTS = {{x = 2.6, z = -1.7}, {x = 4.6, z = 0}, {x = 2.4, z = 2}, {x = 4.6, z = 1}}
local TAMER_SLOT, ATTACK_DISTANCE = 2, 5
local READY_SECONDS, EVOLVED_SCALE, SHIELD_POINTS = 3, 1.35, 180
local Buff = {AttackUp = 7001, Soaked = 7002, Shielded = 7003}

-- `hit` is the timeline's frame in which the skill lands.
local Skill = {
    Tackle = {timeline = "BSkill_Tackle", title = "Tackle|猛撞", hit = 28},
    WaterShot = {timeline = "BSkill_WaterShot", title = "Water shot|水弹", hit = 35},
    LeafStorm = {timeline = "BSkill_LeafStorm", title = "Leaf storm|飞叶风暴", hit = 42},
    Heal = {timeline = "BSkill_Heal", title = "Mend|治愈", hit = 24},
    Evolve = {timeline = "BSkill_Evolve", title = "Evolution|进化", hit = 72},
    Inferno = {timeline = "BSkill_Inferno", title = "Inferno|烈焰", hit = 45},
    Shield = {timeline = "BBuff_Shield"},
}

-- The living units by side and slot, and the actors of the fallen.
local sides, fallen = {{}, {}}, {}
local fight, pools, paused = nil, {}, false

local function EachUnit(visit)
    for _, side in ipairs(sides) do
        for _, unit in pairs(side) do visit(unit) end
    end
end

--- The host calls this to hide a side, or some slots of it, during a skill.
function Battle.ShowKelvar(force, show, slots)
    for slot, unit in pairs(sides[force]) do
        if not slots or slots:Contains(slot) then unit.actor:Show(show) end
    end
end

function Battle.SetPaused(pause)
    paused = pause
    Stage.Pause(pause)
    EachUnit(function(unit) unit.actor:Pause(pause) end)
    for _, actor in ipairs(fallen) do actor:Pause(pause) end
end

local function WaitUntil(holds)
    while not holds() do Yield(nil) end
end

local function Wait(seconds)
    WaitUntil(function()
        if not paused then seconds = seconds - HostEngine.Time.deltaTime end
        return seconds <= 0
    end)
end

local function ReadLineUp()
    local settings, lineUp = HostEngine.SceneObject.Find("LineUp"):GetComponent(TestBattle), {}
    for force, prefix in ipairs({"Self", "Enemy"}) do
        lineUp[#lineUp + 1] = {force = force, slot = TAMER_SLOT, row = Tables.Row("normal/Tamer", settings[prefix .. "TamerID"])}
        for slot in ipairs(SLOTS) do
            local row = Tables.Row("normal/Unit", settings[prefix .. "KelvarId" .. slot])
            if row then lineUp[#lineUp + 1] = {force = force, slot = slot, row = row, level = settings[prefix .. "KelvarLv" .. slot]} end
        end
    end
    return lineUp
end

local function Preload(lineUp)
    local pending = 0
    pools = {BCommon_Die_01 = PoolRootType.OTHER}
    for _, unit in ipairs(lineUp) do pools[unit.row.model] = PoolRootType.ACTOR end
    for _, skill in pairs(Skill) do pools[skill.timeline] = PoolRootType.SKILL end
    for _ in pairs(pools) do pending = pending + 1 end
    LuaHelper.GetResManager():PreloadPrefabListAsync(pools, function() pending = pending - 1 end)
    WaitUntil(function() return pending == 0 end)
end

local function PlaceOf(force, slot)
    return Vector3.New(force == SELF and -SLOTS[slot].x or SLOTS[slot].x, 0, SLOTS[slot].z)
end

local function LayOutField()
    Stage.PlayerForce = SELF
    Formation.SetPlayerForce(SELF)
    Formation.SetSceneCenter(0, 0, 0)
    Formation.SetFormationSize(2, 2, ATTACK_DISTANCE)
    for force in ipairs(sides) do
        for slot in ipairs(SLOTS) do Formation.SetFormationPos(force, slot, PlaceOf(force, slot):Get()) end
    end
end

local function Spawn(entry)
    local place, facing = PlaceOf(entry.force, entry.slot), entry.force == SELF and 1 or -1
    local unit = {force = entry.force, slot = entry.slot, hp = entry.row.hp, maxHp = entry.row.hp}
    unit.actor = Resources.LoadPrefabSyncAndCreateActorCtrl(entry.slot, entry.force, place.x, 0, place.z, facing, 0, entry.row.model)
    unit.actor:PlayAnim(AnimType.BORN)
    local title = Tr(entry.row.name) .. (entry.level and " Lv" .. entry.level or "")
    unit.bar = UI_Battle_Effects_Panel:AddBar(unit.actor:GetRoot(RootType.NAME_01), title, entry.force == ENEMY)
    sides[entry.force][entry.slot] = unit
end

local function DropShield(unit)
    if not unit.shield then return end
    unit.shield.timeline:StopLoop()
    HostEngine.Object.Destroy(unit.shield.bar)
    unit.shield = nil
end

local function ClearField()
    if fight then StopCoroutine(fight) end
    fight = nil
    Battle.SetPaused(false)
    EachUnit(DropShield)
    Stage.StopAllTimeLine()
    EachUnit(function(unit)
        HostEngine.Object.Destroy(unit.bar)
        unit.actor:Release()
    end)
    for _, actor in ipairs(fallen) do
        if not actor:IsDie() then actor:Release() end
    end
    sides, fallen = {{}, {}}, {}
end

local function SetHp(unit, hp)
    unit.hp = math.max(math.min(hp, unit.maxHp), 0)
    UI_Battle_Effects_Panel:SetFill(unit.bar, unit.hp / unit.maxHp)
end

local function Damage(unit, amount, critical)
    local panel = UI_Battle_Effects_Panel
    local shield = unit.shield
    if shield and amount < shield.points then
        shield.points = shield.points - amount
        panel:SetFill(shield.bar, shield.points / SHIELD_POINTS)
        panel.texts:DisplayImgDefense(panel.SHIELD_ICON, unit.bar)
        return panel.texts:DisplayTexAbsorb(Tr("Absorbed %d|吸收 %d"):format(amount), unit.bar)
    end
    DropShield(unit)
    SetHp(unit, unit.hp - amount)
    if critical then panel.texts:DisplayTexCritical(amount, unit.bar) else panel.texts:DisplayTextDamage(amount, unit.bar) end
    if unit.hp > 0 then return unit.actor:Hurt() end
    sides[unit.force][unit.slot] = nil
    fallen[#fallen + 1] = unit.actor
    unit.bar:GetComponent(HPBarFollow):Delete()
    unit.actor:PlayVoice(VoiceType.Die)
    unit.actor:Die()
end

--- Plays a skill to its end, and calls `onHit` when it lands.
local function Cast(skill, caster, target, onHit)
    local texts = UI_Battle_Effects_Panel.texts
    texts:ResetDamageOffset()
    texts:DisplayTexSkillDescribe(Tr(skill.title), caster.bar)
    local done = false
    local timeline = Stage.PlayTimeLine(skill.timeline, caster.actor.sceneObject, target.actor.sceneObject, PlayTimeLineMode.DEFAULT_MODE)
    timeline.CompleteCallFunc = function() done = true end
    Battle.skill = timeline
    WaitUntil(function() return done or timeline:GetCurrentFrame() > skill.hit end)
    onHit()
    WaitUntil(function() return done end)
    Battle.skill = nil
    Wait(0.3)
end

local function RaiseShield(unit)
    local model = unit.actor.sceneObject
    unit.actor:PlayAnim(AnimType.SKILL1)
    Wait(0.7)
    unit.shield = {points = SHIELD_POINTS, bar = UI_Battle_Effects_Panel:AddShieldBar(model),
                   timeline = Stage.PlayTimeLine(Skill.Shield.timeline, model, model, PlayTimeLineMode.DEFAULT_MODE)}
    UI_Battle_Effects_Panel.texts:DisplayTexBuffBenefit(Buff.Shielded, unit.bar)
    Wait(1)
end

local function GetReady()
    Stage.CameraLookAtPos(Look.Tactics, true)
    Stage.ActiveBattleCamera(false)
    Stage.ActiveTouchCamera(true)
    local count = UI_Battle_Panel:ShowReady(READY_SECONDS)
    WaitUntil(function() return count.m_countNumber <= 0 end)
    UI_Battle_Panel:Show("Button_Pause")
    Stage.ActiveTouchCamera(false)
    Stage.ActiveBattleCamera(true)
end

local function Fight(lineUp)
    for _, entry in ipairs(lineUp) do Spawn(entry) end
    local fox, hero, turtle = sides[SELF][1], sides[SELF][TAMER_SLOT], sides[SELF][3]
    local nearFoe, captain, farFoe = sides[ENEMY][1], sides[ENEMY][TAMER_SLOT], sides[ENEMY][3]
    local texts = UI_Battle_Effects_Panel.texts
    GetReady()

    Stage.CameraLookAtPos(Look.EnemyFront)
    Wait(0.6)
    RaiseShield(captain)
    Stage.CameraLookAtPos(Look.Default)
    Wait(0.7)
    Cast(Skill.Tackle, fox, nearFoe, function() Damage(nearFoe, 135) end)
    Stage.CameraLookAtPos(Look.Default)
    Wait(0.6)
    Cast(Skill.WaterShot, farFoe, fox, function()
        Damage(fox, 310, true)
        texts:DisplayTexBuffHarmful(Buff.Soaked, fox.bar)
    end)
    Cast(Skill.LeafStorm, turtle, nearFoe, function()
        for _, foe in pairs(sides[ENEMY]) do Damage(foe, 62) end
        Wait(0.35)
        for _, foe in ipairs({nearFoe, farFoe}) do Damage(foe, 58) end
    end)
    Cast(Skill.Heal, hero, fox, function()
        SetHp(fox, fox.hp + 220)
        texts:DisplayTextRecover(220, fox.bar)
    end)
    Stage.CameraLookAtActor(fox.actor, true)
    Cast(Skill.Evolve, fox, nearFoe, function() fox.actor.transform.localScale = Vector3.one * EVOLVED_SCALE end)
    Stage.CameraLookAtPos(Look.Default)
    texts:DisplayTexBuffBenefit(Buff.AttackUp, fox.bar)
    Wait(1.1)
    Cast(Skill.Inferno, fox, nearFoe, function()
        Damage(nearFoe, 764, true)
        Wait(0.12)
        Damage(farFoe, 815, true)
        Wait(0.12)
        Damage(captain, 999, true)
    end)

    Wait(0.8)
    Stage.CameraLookAtPos(Look.Winners)
    Wait(0.6)
    Audio.Play(Audio.Sound.Victory)
    EachUnit(function(unit)
        unit.actor:PlayAnim(AnimType.WIN2)
        unit.bar:SetActive(false)
    end)
    UI_Battle_Panel:Show("Victory")
end

function Battle.Restart()
    ClearField()
    fight = StartCoroutine(function()
        local lineUp = ReadLineUp()
        if not next(pools) then Preload(lineUp) end
        WaitUntil(function() return UI_Battle_Panel.opened and UI_Battle_Effects_Panel.opened end)
        Fight(lineUp)
    end)
end

local function Arrive()
    Stage.GetBattleCameraRoot()
    LuaHelper.GetGameManager():GetGameModule("CameraModule"):CreateBlackCamera()
    Stage.CameraLookAtPos(Look.Tactics, true)
    LayOutField()
    Audio.PlayMusic(Audio.Music.Battle)
    Panel.Open("UI_Battle_Effects_Panel")
    Panel.Open("UI_Battle_Panel")
    Battle.Restart()
end

local function Leave()
    ClearField()
    UI_Battle_Panel:Close()
    UI_Battle_Effects_Panel:Close()
    LuaHelper.GetResManager():ClearPoolByList(pools)
    pools, Battle.skill = {}, nil
end

function Battle.Enter()
    -- The camera and the sun are in a scene of their own, which a skill's black stage leaves on.
    SceneSchedulerNative.AddScene(ALIAS, "Scenes_BattleRig")
    World.GoTo(ALIAS, "Scenes_Battle", Arrive, Leave)
end
