-- Two actors on a stage, the kinds of bubble, and a camera that glides between three views.
local P = Panel.Define("UI_Stage_Panel")

local Resources = HostFramework.ResourceManager
local Find = HostEngine.SceneObject.Find

local CAST = {hero = {model = "Hero", x = -1.5, facing = 1}, monster = {model = "Emberfox", x = 1.5, facing = -1}}
local VIEWS = {"Whole", "Near", "Above"}
local DEATH_EFFECT, REVIVAL_SECONDS = "BCommon_Die_01", 2.2

function P:Spawn(role)
    local part = CAST[role]
    self[role] = Resources.LoadPrefabSyncAndCreateActorCtrl(1, 1, part.x, 0, -0.5, part.facing, -0.8, part.model)
    self[role]:PlayAnim(AnimType.BORN)
end

--- Calls `action(self)` on a tap, unless an actor is missing or dying.
function P:OnOrder(button, action)
    self:OnClick(button, function()
        if self.hero and self.monster then action(self) end
    end)
end

function P:Turn(step)
    self.view = (self.view - 1 + step) % #VIEWS + 1
    self.arrived = false
    self.mover:MoveTo(Find("Stage/Views/" .. VIEWS[self.view]).transform)
end

function P:OnOpen()
    local visit = {}
    self.visit, self.view, self.paused, self.locked = visit, 1, false, false
    Resources.LoadPrefabAsyncAndCreatePool(DEATH_EFFECT, nil)
    for role, part in pairs(CAST) do
        Resources.LoadPrefabAsyncAndCreatePool(part.model, function()
            if self.visit == visit then self:Spawn(role) end
        end)
    end
    Find("Stage/Marker"):GetComponent(BubbleInfo):Create3DUIByCustomPrefab("Marker_Icon", "UI_BubbleIcon_Item", true, nil)

    self.mover = Find("Stage/Rig/Camera"):GetComponent(LerpMoveCamera)
    self.mover.OnMoveFinished = function() self.arrived = true end
    self.mover.OnPanFinished = function(way) self:Turn(way.x < 0 and 1 or -1) end
    self:OnClick("View", function() self:Turn(1) end)

    self:OnOrder("Attack", function() self.hero:PlayAnim(AnimType.ATTACK) end)
    self:OnOrder("Skill", function()
        self.monster:PlayAnim(AnimType.SKILL1)
        self.monster:RandomPlayVoice(VoiceType.Skill1, VoiceType.Skill2)
    end)
    self:OnOrder("Hurt", function() self.monster:Hurt() end)
    self:OnOrder("Die", self.Fall)
    self:OnOrder("Pause", function() self:Pause(not self.paused) end)
    self:OnClick("Lock", function()
        self.locked = not self.locked
        for _, name in ipairs({"Portal", "Scarecrow"}) do Find("Stage/" .. name):GetComponent(BubbleInfo):SetTitleGray(self.locked) end
    end)
end

function P:Pause(paused)
    self.paused = paused
    self.hero:Pause(paused)
    self.monster:Pause(paused)
end

function P:Fall()
    local visit = self.visit
    self:Pause(false)
    self.monster:PlayVoice(VoiceType.Die)
    self.monster:Die()
    self.monster = nil
    Timers.After(REVIVAL_SECONDS, function()
        if self.visit == visit then self:Spawn("monster") end
    end)
end

function P:OnClose()
    self.visit = nil
    self.mover.OnMoveFinished, self.mover.OnPanFinished = nil, nil
    for role, part in pairs(CAST) do
        if self[role] then self[role]:Release() end
        self[role] = nil
        Resources.ReleaseResource(part.model)
    end
    Resources.ReleaseResource(DEATH_EFFECT)
end
