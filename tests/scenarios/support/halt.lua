-- What the scenarios of games whose scripts keep meeting their limits share. Each sets a road going in the game's
-- machine that meets the limit on every frame for good; the client must stop calling the game's scripts as a whole,
-- say so in its log and in a box of its own, keep its frames short, and quit cleanly from the box with its store as
-- it was.
local game = require "support.game"
local halt = {}

local STORE = "data/rivod/assets/Android/files.txt"
local BOX = "The game's scripts kept running past their limits"
local LINE = "the game's scripts were stopped, and the client calls them no more"

--- Runs `road` in the game's machine once its scripts run, and checks the halt that must follow within two minutes.
--- `why` is a part of the reason that the error line must give; `ceilingMb`, the process's memory ceiling, which the
--- client must be well under once the scripts' things are gone (2048 MB unless given).
function halt.check(name, road, why, ceilingMb)
    game.waitForScripts()
    local store = assert(game.readFile(STORE), STORE)
    -- What the scripts make and leave behind must go with them: an object kept across loads, a label over the
    -- screen; and the client's own input and time, which they switch off, must come back for its box.
    drive.eval([[
        local E = HostEngine
        local probe = E.SceneObject.New("HaltProbe")
        E.Object.KeepAcrossLoads(probe)
        local canvas = E.SceneObject.New("HaltCover"):AddComponent(E.Canvas)
        canvas.sortingOrder = 30000
        E.Object.KeepAcrossLoads(canvas.sceneObject)
        local label = E.SceneObject.New("HaltLabel", canvas.transform):AddComponent(E.UI.Text)
        label.text = "A LABEL OF THE SCRIPTS"
        E.EventSystems.EventSystem.current.enabled = false]])
    assert(drive.exists("/HaltProbe"), "the probe was not made")
    local started = os.time()
    drive.eval(road)
    -- Frames pass in engine time, which a frame that the limit stops moves as little as any other; the two minutes
    -- are real time.
    drive.wait(function() return game.logged(LINE) > 0 or os.time() - started > 150 end, 1e6)
    local took = os.time() - started
    print(("%s: the scripts were stopped after %d s"):format(name, took))
    assert(game.logged(LINE) == 1, "the scripts were not stopped within " .. took .. " s")
    assert(took <= 120, "the scripts were stopped only after " .. took .. " s")
    local line
    for _, logged in ipairs(drive.errors()) do
        if logged:find(LINE, 1, true) then line = logged end
    end
    assert(line:find(why, 1, true), line)

    drive.wait(function() return game.shows(BOX) end, 20)
    drive.frames(2)
    drive.screenshot(name .. ".png")
    assert(not drive.exists("/HaltProbe"), "an object of the scripts was left")
    assert(not game.shows("A LABEL OF THE SCRIPTS"), "a label of the scripts was left")
    local resident = tonumber(assert(game.readFile("/proc/self/status")):match("VmRSS:%s*(%d+) kB"))
    print(("%s: the client holds %d MB once the scripts are stopped"):format(name, math.floor(resident / 1024)))
    if not game.sanitized() then
        assert(resident < (ceilingMb or 2048) * 1024 * 3 / 4, "the client holds " .. resident .. " kB")
    end
    -- Nothing runs in the game's machine any more, and every frame is short.
    local ok, message = pcall(drive.eval, "return 1")
    assert(not ok and tostring(message):find("the game's scripts are not running", 1, true), tostring(message))
    local longest = drive.frames(120)
    print(("%s: the longest of 120 frames after the stop took %.3f s"):format(name, longest))
    assert(longest < 0.1, "a frame took " .. longest .. " s")
    assert(game.shows(BOX), "the box went")
    assert(game.logged(LINE) == 1, "the stop was logged again")

    assert(not drive.quitting())
    drive.tap("Button_OK")
    assert(drive.quitting(), "the box's button did not quit")
    assert(game.readFile(STORE) == store, "the store changed")
end

return halt
