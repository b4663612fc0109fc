-- The game's life: the host calls OnInitOK once the scripts are loaded, and Clear before it closes the machine.
Game = {}

function Game.OnInitOK()
    Settings.SaveFirstLanguage()
    Audio.Init()
    Game.running = true
    Debug.Log("the game is running")
end

function Game.Clear()
    Game.running = false
    EventManager.OnGlobalEvent("OnGameClear")
    Demos.Close()
    ShowUIModel.GetInst():ClearAllModeDoll()
    BubbleInfo.ReleaseAllSubNode()
    Audio.Clear()
    LuaHelper.GetGameManager():SetTimeScale(1)
end
