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

--- A road that meets the time limit on every frame, for the scenarios below, whose settings make a few such stops the
--- last: a component of the client's calls a function that never returns by name, whatever the time scale.
local RUNAWAY = [[
    Runaway = {Update = function() while true do end end}
    HostEngine.SceneObject.New("Runaway"):AddComponent("UI_Loading_Update")]]

--- The share of samples of a part of the screen that must show a part of the box: its text lies over the panel.
local SEEN = 0.7

local function bright(r, g, b) return r > 200 and g > 190 and b > 150 end
local function dark(r, g, b) return math.max(r, g, b) < 60 end

--- Changes, in turn, each of `cases` ({name, change, holds}: a chunk for the game's machine, and an expression there
--- that is true once the change has taken) in one client, then has the scripts stopped as a whole, and checks that
--- the client starts afresh: its box is seen where it should lie, in the middle of a screen of the client's own size,
--- its button lies on the screen and quits when the screen is tapped there, and the engine's settings are what the
--- client started with. `globals` names global properties of the shaders that the cases set; `prepare`, when given,
--- runs once the scripts run, before the first case. Call it first thing, since the client's start-up changes settings
--- of its own that the fresh start must find as they were at the client's start.
function halt.afresh(name, cases, globals, prepare)
    globals = globals or {}
    local own = drive.settings(unpack(globals))
    local startHeap = drive.heap()
    game.waitForScripts()
    if prepare then prepare() end
    local store = assert(game.readFile(STORE), STORE)
    for _, case in ipairs(cases) do
        drive.eval(case.change)
        drive.frames(1)
        assert(game.holds(case.holds), name .. ": the change did not take: " .. case.name)
    end
    drive.frames(2)
    drive.screenshot(name .. "_changed.png")
    local changedHeap = drive.heap()

    drive.eval(RUNAWAY)
    drive.wait(function() return game.logged(LINE) > 0 end, 120)
    drive.wait(function() return game.shows(BOX) end, 20)
    drive.frames(2)
    drive.screenshot(name .. ".png")
    -- The old world's memory is back once the box shows: the heap holds about what the client held at its start. A
    -- sanitizer's allocator keeps no count of the heap that the driver can read.
    local heap = drive.heap()
    if game.sanitized() then
        print("a sanitizer is loaded, so the heap is not compared")
    else
        print(("%s: the heap held %d MB at the start, %d MB with the changes, %d MB once the box shows"):format(
            name, startHeap / 2^20, changedHeap / 2^20, heap / 2^20))
        assert(changedHeap > startHeap, name .. ": the heap is not measured")
        assert(heap < startHeap + 64 * 2^20, name .. ": the heap holds " .. heap .. " bytes after the stop")
    end

    local now = drive.settings(unpack(globals))
    for key, value in pairs(own) do
        if key ~= "globals" then
            assert(now[key] == value, ("%s: %s is %s after the stop, and was %s"):format(name, key, now[key], value))
        end
    end
    for _, global in ipairs(globals) do
        assert(now.globals[global] == own.globals[global], name .. ": the shaders' global " .. global .. " stayed")
    end

    -- The box's panel, 680 x 340 at the reference size, in the middle of the screen, and the shade around it.
    local width, height = now.screenWidth, now.screenHeight
    local scale = height / 750
    local middleX, middleY = math.floor(width / 2), math.floor(height / 2)
    local seen, samples = 0, 0
    for dx = -300, 300, 50 do
        for dy = -40, 140, 30 do
            samples = samples + 1
            if bright(drive.pixel(middleX + math.floor(dx * scale), middleY + math.floor(dy * scale))) then
                seen = seen + 1
            end
        end
    end
    print(("%s: %d of %d samples of the box's panel show it"):format(name, seen, samples))
    assert(seen >= SEEN * samples, name .. ": the box is not seen where it lies")
    for _, corner in ipairs({{8, 8}, {width - 9, 8}, {8, height - 9}, {width - 9, height - 9}}) do
        assert(dark(drive.pixel(corner[1], corner[2])), name .. ": the screen around the box is not its shade")
    end

    local x, y = drive.point("Button_OK")
    assert(x > 0 and x < width and y > 0 and y < height, ("%s: the button lies at %g, %g"):format(name, x, y))
    assert(math.abs(x - middleX) < 20 * scale and y < middleY, ("%s: the button lies at %g, %g"):format(name, x, y))
    local r, g, b = drive.pixel(math.floor(x - 80 * scale), math.floor(y))
    assert(g > r + 30 and g > b + 30, ("%s: the button is not seen: %d, %d, %d"):format(name, r, g, b))
    assert(game.logged(LINE) == 1, "the stop was logged again")
    assert(not drive.quitting())
    drive.tap(x, y)
    assert(drive.quitting(), name .. ": a tap on the box's button did not quit")
    assert(game.readFile(STORE) == store, "the store changed")
end

return halt
