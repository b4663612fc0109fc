-- What the entries of normal/DialogueBase show. The host calls GL_DialogueCtrl as it walks a stage's steps.
require "Base/Tables"

Dialogue = {}
GL_DialogueCtrl = {}

local Event = {Destroy = 0, NextStep = 1, CloseStage = 2}
local ROBIN, ELDER = 101, 102

-- By stage and step index. A choice is an event with its parameter; an entry with a sound shows nothing.
local ENTRIES = {
    [1] = {
        [101] = {tamer = ELDER, text = "There you are, Robin! Captain Oak has been asking for you all morning.|小罗，你可来了！橡木队长一早上都在找你。"},
        [102] = {tamer = ROBIN, text = "For me? We only borrowed his helmet for a minute.|找我？我们只是借了一下他的头盔。"},
        [103] = {tamer = ELDER, text = "He wants a bout in the arena. Is your Emberfox ready?|他想在竞技场比一场。你的焰狐准备好了吗？", choices = {
            {text = "We were born ready!|早就准备好了！", event = Event.NextStep, to = 4},
            {text = "Let me ask it first.|我先问问它。", event = Event.CloseStage, to = 2}}},
        [104] = {tamer = ELDER, text = "That's the spirit. Mind his Puddlets!|这才像话。小心他的水滴灵！"},
        [204] = {sound = Audio.Sound.Victory},
    },
    [2] = {[101] = {unit = 101, text = "Yip! Yip yip!|嗷！嗷嗷！"}},
    [3] = {[101] = {text = "This is how I look when I speak.|我说话时就是这个样子。"}},
}

local onFinished, preview

--- `finished` is called once this stage, and any that it leads to, is over.
function Dialogue.Play(stageId, finished)
    onFinished, preview = finished, nil
    LuaHelper.GetDialogueMgr():PlayStage(stageId)
end

local function SpeakerOf(entry)
    local row = entry.unit and Tables.Row("normal/Unit", entry.unit) or Tables.Row("normal/Tamer", entry.tamer)
    return {name = row.name, model = row.model, isUnit = entry.unit ~= nil, onRight = entry.tamer == ROBIN, framing = entry.framing}
end

function GL_DialogueCtrl.OnStartCallBack(action)
    local entry = ENTRIES[action.DStageID][action:GetStepInfo().step_index]
    if entry.sound then
        Audio.Play(entry.sound)
        return action:DialogueFireEvent(Event.Destroy)
    end
    Panel.Open("UI_Dialogue_Panel"):Say(SpeakerOf(preview or entry), entry.text, entry.choices, function(choice)
        action:DialogueFireEvent(choice and choice.event or Event.NextStep, choice and choice.to or 0)
    end)
end

function GL_DialogueCtrl.OnEndCallBack(stageId, stepIndex)
    if ENTRIES[stageId][stepIndex].text then UI_Dialogue_Panel:EndLine() end
end

-- A switch between stages closes too, so the panel waits a moment for the next line.
function GL_DialogueCtrl.OnCloseUICallBack()
    Timers.After(0, function()
        if LuaHelper.GetDialogueMgr():GetCurStepActionCount() >= 0 then return end
        local finished = onFinished
        onFinished = nil
        UI_Dialogue_Panel:Close()
        if finished then finished() end
    end)
end

--- The preview scene's entry: plays a stage with one model, framed as the scene says.
function GL_DialogueCtrl.CustomPlayStage(stageId, unitId, x, y, scale, tamerId, size, position, textureRatio, modelPosition, yaw, samples)
    local framing = {scale = scale, size = size, position = position + HostEngine.Vector2.New(x, y), textureRatio = textureRatio,
                     modelPosition = modelPosition, yaw = yaw, samples = samples}
    onFinished, preview = nil, {unit = unitId ~= 0 and unitId or nil, tamer = tamerId, framing = framing}
    LuaHelper.GetDialogueMgr():PlayStage(stageId)
end

-- The host's manager outlives the scripts, and the next ones must not hear of this conversation.
EventManager.AddListener("OnGameClear", function()
    LuaHelper.GetDialogueMgr():OnReset()
    LuaHelper.GetDialogueMgr():Clear()
end)
