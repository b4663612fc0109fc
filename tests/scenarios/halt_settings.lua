-- The game's scripts change every setting of the engine that a binding lets them change, some of them ways to a
-- screen without the client's box or to a client that can't show one (a screen of one pixel, a frame a second,
-- shaders that draw nothing): once they are stopped, the client must start afresh with its own settings.
local E = "local E = HostEngine\n"

local cases = {
    {name = "a screen of one pixel", change = E .. "E.Screen.SetResolution(1, 1)", holds = "HostEngine.Screen.width == 1"},
    {name = "a frame a second", change = E .. "E.Application.targetFrameRate = 1",
     holds = "HostEngine.Application.targetFrameRate == 1"},
    {name = "time stopped", change = E .. "E.Time.timeScale = 0", holds = "HostEngine.Time.timeScale == 0"},
    {name = "the quality at its lowest",
     change = E .. [[E.Quality.antiAliasing = 8
         E.Quality.textureLimit = 3
         E.Quality.maximumShaderLod = 0]],
     holds = "HostEngine.Quality.maximumShaderLod == 0 and HostEngine.Quality.textureLimit == 3"},
    {name = "a screen that sleeps", change = E .. "E.Screen.sleepTimeout = 5", holds = "HostEngine.Screen.sleepTimeout == 5"},
    {name = "the sound off", change = E .. "E.AudioListener.volume = 0", holds = "HostEngine.AudioListener.volume == 0"},
    {name = "another easing", change = "Tween.Easing.Tweenable.defaultEaseType = Tween.Easing.EaseType.QuadIn",
     holds = "Tween.Easing.Tweenable.defaultEaseType == Tween.Easing.EaseType.QuadIn"},
    {name = "global properties of the shaders",
     change = E .. [[E.Shader.SetGlobalFloat("_TheirFloat", 1e9)
         E.Shader.SetGlobalColor("_TheirColor", E.Color.red)]],
     holds = "true"},
}

require("support.halt").afresh("halt_settings", cases, {"_TheirFloat", "_TheirColor"})
