require "Base/Battle"
require "Base/Dialogue"

local DIALOGUE_TEST_ALIAS = 41

local function StopDialogue() LuaHelper.GetDialogueMgr():OnReset() end

return {
    {id = "Battle", title = "Arena battle|竞技场战斗", open = Battle.Enter, close = World.ReturnToTown},
    {id = "Dialogue", title = "Story dialogue|剧情对话", open = function() Dialogue.Play(1, Demos.Close) end, close = StopDialogue},
    {id = "DialogueTest", title = "Dialogue preview|对话预览", close = World.ReturnToTown, open = function()
        World.GoTo(DIALOGUE_TEST_ALIAS, "Scenes_DialogueTest", nil, function()
            StopDialogue()
            SceneSchedulerNative.ClearScene(DIALOGUE_TEST_ALIAS)
        end)
    end},
    {id = "Tutorial", title = "Tutorial|新手引导", panel = "UI_Tutorial_Panel"},
}
