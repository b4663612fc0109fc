-- The host runs this first, then PreLoad, Base/Game_C, Game.OnInitOK and Base/EventManager.
function Main()
    math.randomseed(HostFramework.Util.GetTime())
    Debug.Log("the scripts start")
end
