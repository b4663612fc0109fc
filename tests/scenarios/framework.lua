-- The framework's services, as a player meets them in the sample.
local game = require "support.game"

--- The marks that the sample's start scripts log, in the order logged.
local function startMarks()
    local marks = {}
    for _, line in ipairs(drive.log()) do
        for _, mark in ipairs({"the scripts start", "the events are ready", "the shared scripts are loaded", "the game is running"}) do
            if line:find(mark, 1, true) then marks[#marks + 1] = mark end
        end
    end
    return table.concat(marks, ", ")
end
-- Main, then PreLoad (which requires Base/EventManager), Base/Game_C with Game.OnInitOK, and Base/EventManager again.
local ONE_START = "the scripts start, the events are ready, the shared scripts are loaded, the game is running, the events are ready"

game.start()
assert(startMarks() == ONE_START, startMarks())

-- The classes that no panel below uses.
drive.eval([[
    local home = LuaHelper.GetGameManager().sceneObject
    assert(home:GetComponent(HostFramework.ThreadManager) and home:GetComponent(Manager) and home:GetComponent(Base))
    assert(UI_Hud_Panel.root:GetComponent(View) == UI_Hud_Panel.behaviour and LuaHelper.GetInputManager())
    assert(LuaHelper.GetPanelManager() and LuaHelper.GetNetConnectingControl() and Util.GetUICamera())
    assert(LuaHelper.GetLuaManager():CallFunction("Tr", "a|b")[0] == "a" and GM_GAMECLIENT ~= nil)
    assert(DeviceTool.MemoryLevel == DeviceLevel.High and PoolRootType.OTHER:ToInt() == 2 and VoiceType.Die:ToInt() == 3)
    GameModule.New():OnUpdate()
    DelayLuaFun.SetNow()
    assert(DelayLuaFun.IsInCountDown())
    assert(not pcall(require, "Base/Rules_S"))]])

-- A script's error is logged with the bundle and file that it came from, as the packer names them.
drive.eval([[LuaHelper.GetLuaManager():CallFunction("Tr", nil)]])
local SCRIPT_ERROR = "lua_base/Panel%.lua:13: attempt to index local 'text'"
local named = false
for _, line in ipairs(drive.errors()) do
    named = named or (line:find(SCRIPT_ERROR) and line:find("lua_base/Panel%.lua:13: in function") and true)
end
assert(named, "the script error does not name its bundle and file")

-- The town's follow camera rides a Bezier curve of three points.
assert(drive.exists("Control/CurveRoot/Point_02") and not drive.exists("Control/CurveRoot/Point_03"))

game.demo("Services")
drive.tap("Window/Note")
drive.type("you idiot 笨蛋")
drive.frames(2)
assert(game.shows("you ***** **"))

drive.frames(15)
drive.tap("Window/GiftIcon")
drive.frames(15)
assert(game.shows("Your gift: Gem × 5"), "a tap on the icon is forwarded to the button")
drive.tap("Window/Gift")
drive.tap("Window/Glass")
drive.frames(2)
assert(game.shows("The next gift comes in") and game.shows("The tap went through"))

local x, y = drive.point("Window/Count")
drive.touch(0, "down", x, y)
drive.frames(60)
drive.touch(0, "up", x, y)
local count = tonumber(drive.eval("return UI_Services_Panel:Find('Window/CountText', HostEngine.UI.Text).text"))
assert(drive.eval("return UI_Services_Panel:Find('Window/Count', LongPressEventTrigger).IsRepeat"))
assert(count >= 6 and count <= 8, count)

drive.tap("Window/Bell")
drive.frames(100)
assert(not game.shows("Ding!"))
drive.wait(function() return game.shows("Ding!") end, 1)
assert(drive.exists("Window/Tip"))
drive.screenshot("services.png")
game.closeDemo()
game.demo("Services")
assert(game.shows("you ***** **"), "the note comes back from the file cache")

game.demo("Settings")
drive.tap("Window/Battle")
game.waitFor([[(function()
    local sources = HostEngine.SceneObject.Find("GameManager/AudioSource"):GetComponentsInChildren(HostEngine.AudioSource)
    for i = 0, #sources - 1 do
        if sources[i].isPlaying and sources[i].clip.name == "bgm_battle" and sources[i].volume > 0.4 then return true end
    end
end)()]])
drive.frames(60)
drive.screenshot("settings.png")
drive.tap("Window/Graphics/Low")
drive.frames(70)
assert(game.shows("801 × 450"))
drive.tap("Window/Graphics/High")
drive.frames(2)
assert(drive.eval("return DeviceTool.RealHeight") == 750)

game.demo("Playground")
drive.wait(function() return drive.exists("Playground/Chest") end, 10)
assert(not drive.exists("Playground/Flowers"), "the flowers come up two seconds later")
drive.frames(2)
-- Taps go through "Air", a trigger round the islet on the layer that rays ignore.
local function tapOn(name)
    drive.tap(drive.eval(([[
        local root = HostEngine.SceneObject.Find("Playground")
        local camera = Util.Child(root, "Camera"):GetComponent(HostEngine.Camera)
        local point = camera:WorldToScreenPoint(Util.Child(root, %q).transform.position + HostEngine.Vector3.New(0, 0.4, 0))
        return point.x, point.y]]):format(name)))
    drive.frames(12)
    assert(drive.exists("Playground/Sparkle(Clone)"))
end
tapOn("Chest")
drive.screenshot("playground.png")
drive.frames(60)
assert(not drive.exists("Playground/Sparkle(Clone)"))
local objects = drive.eval("return HostEngine.SceneObject.Find('Playground').transform.childCount")
tapOn("Crystal")
assert(drive.eval("return HostEngine.SceneObject.Find('Playground').transform.childCount") == objects)
drive.wait(function() return drive.exists("Playground/Flowers") and drive.exists("Playground/Mushroom") end, 2)
drive.screenshot("playground_later.png")
game.closeDemo()

-- A logout closes the machine; the next login starts a new one, which knows nothing of the old.
drive.eval("Leftover = true")
game.logout()
game.start()
assert(startMarks() == ONE_START .. ", " .. ONE_START, startMarks())
assert(drive.eval("return Leftover") == nil)

game.finish(SCRIPT_ERROR)
