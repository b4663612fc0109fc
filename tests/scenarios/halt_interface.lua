-- The game's scripts reach the client's own interface and what draws it, and cover it with things of their own, each
-- a way to a screen without the client's box once they are stopped: the client must start its world afresh and show
-- its box all the same.
local game = require "support.game"
local files = require "support.files"

-- A bundle of the scripts' own with a scene whose camera covers the screen.
local cover = '{"objects": [{"name": "Cover", "components": [{"type": "Camera", "clearFlags": "SolidColor", '
    .. '"backgroundColor": "#c03020", "depth": 100, "cullingMask": []}]}]}'
local E = "local E = HostEngine\n"
local find = "HostEngine.SceneObject.Find"

local cases = {
    {name = "the interface's canvas switched off",
     change = E .. [[E.SceneObject.Find("UICanvas"):GetComponent(E.Canvas).enabled = false]],
     holds = find .. [[("UICanvas"):GetComponent(HostEngine.Canvas).enabled == false]]},
    {name = "the interface's scaler made to fit a screen of one pixel",
     change = E .. [[E.SceneObject.Find("UICanvas"):GetComponent(E.UI.CanvasScaler).referenceResolution =
         E.Vector2.New(1, 1)]],
     holds = find .. [[("UICanvas"):GetComponent(HostEngine.UI.CanvasScaler).referenceResolution.x == 1]]},
    {name = "the panels' root moved far away and shrunk to nothing",
     change = E .. [[local root = E.SceneObject.Find("GUIRoot").transform
         root.localPosition = E.Vector3.New(1e6, 1e6, 0)
         root.localScale = E.Vector3.zero]],
     holds = find .. [[("GUIRoot").transform.localPosition.x > 1e5]]},
    {name = "the panels' root put under an object of the scripts",
     change = E .. [[E.SceneObject.Find("GUIRoot").transform:SetParent(E.SceneObject.New("Theirs").transform)]],
     holds = find .. [[("GUIRoot").transform.parent.sceneObject.name == "Theirs"]]},
    {name = "the interface camera drawing into a large texture of the scripts, looking elsewhere",
     change = E .. [[local camera = E.SceneObject.Find("UICamera"):GetComponent(E.Camera)
         camera.targetTexture = E.RenderTexture.New(4096, 4096, 24)
         camera.cullingMask = 0
         camera.depth = -100]],
     holds = find .. [[("UICamera"):GetComponent(HostEngine.Camera).targetTexture ~= nil]]},
    {name = "the camera that clears the screen clearing it white",
     change = E .. [[E.SceneObject.Find("SafeCamera"):GetComponent(E.Camera).backgroundColor = E.Color.white]],
     holds = find .. [[("SafeCamera"):GetComponent(HostEngine.Camera).backgroundColor.g == 1]]},
    {name = "the interface's events switched off",
     change = E .. [[theirEvents = E.EventSystems.EventSystem.current
         theirEvents.enabled = false]],
     holds = "theirEvents.enabled == false"},
    {name = "a camera of the scripts over everything, kept across loads",
     change = E .. [[local camera = E.SceneObject.New("TheirCamera"):AddComponent(E.Camera)
         camera.clearFlags = E.CameraClearFlags.SolidColor
         camera.backgroundColor = E.Color.blue
         camera.depth = 1000
         E.Object.KeepAcrossLoads(camera.sceneObject)]],
     holds = find .. [[("/TheirCamera") ~= nil]]},
    {name = "a canvas of the scripts over everything, kept across loads",
     change = E .. [[local canvas = E.SceneObject.New("TheirCanvas"):AddComponent(E.Canvas)
         canvas.sortingOrder = 32000
         local image = E.SceneObject.New("TheirImage", canvas.transform):AddComponent(E.UI.Image)
         image.color = E.Color.green
         image.rectTransform.sizeDelta = E.Vector2.New(5000, 5000)
         E.Object.KeepAcrossLoads(canvas.sceneObject)]],
     holds = find .. [[("/TheirCanvas/TheirImage") ~= nil]]},
    {name = "a scene of the scripts' own bundle that covers the screen, kept across loads",
     change = E .. [[local file = assert(io.open("cover.zip", "rb"))
         coverBundle = E.Bundle.LoadFromMemory(file:read("*a"))
         file:close()
         E.SceneManagement.SceneManager.LoadScene("Cover", E.SceneManagement.SceneLoadMode.Additive)
         E.Object.KeepAcrossLoads(E.SceneObject.Find("/Cover"))]],
     holds = find .. [[("/Cover") ~= nil]]},
    {name = "loads of the scene still waiting to be let in",
     change = E .. [[theirLoads = {}
         for i = 1, 4 do
             theirLoads[i] = E.SceneManagement.SceneManager.LoadSceneAsync("Cover", E.SceneManagement.SceneLoadMode.Additive)
             theirLoads[i].allowActivation = false
         end]],
     holds = "not theirLoads[4].isDone"},
    {name = "the interface's root switched off",
     change = E .. [[E.SceneObject.Find("UICanvas"):SetActive(false)]],
     holds = find .. [[("UICanvas") == nil]]},
}

require("support.halt").afresh("halt_interface", cases, {}, function()
    game.writeFile(drive.eval("return HostEngine.Application.persistentDataPath") .. "/cover.zip",
        files.storedArchive({{"bundle.json", '{"name": "cover"}'}, {"Cover.scene", cover}}))
end)
