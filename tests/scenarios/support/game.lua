-- What scenarios share.
local game = {}

local START_SECONDS, PANEL_SECONDS = 120, 20

--- A file's bytes, or nil when there is no such file.
function game.readFile(path)
    local file = io.open(path, "rb")
    if not file then return nil end
    local text = file:read("*a")
    file:close()
    return text
end

--- Whether the driver runs under a sanitizer, whose memory and speed no bound of the shipped client's holds.
function game.sanitized()
    return drive.sanitized()
end

--- The driver's resident high-water mark, which is the client's: both run in one process.
function game.peakKilobytes()
    return tonumber(assert(game.readFile("/proc/self/status")):match("VmHWM:%s*(%d+) kB"))
end

--- Prints the client's peak and fails past `megabytes`; not under a sanitizer, whose shadow memory no bound of the
--- shipped client's holds.
function game.expectPeakBelow(megabytes)
    local peak = game.peakKilobytes()
    print(("the client's peak: %d MB"):format(math.floor(peak / 1024)))
    if game.sanitized() then
        print("a sanitizer is loaded, so the peak is not compared")
    else
        assert(peak < megabytes * 1024, "the client held " .. peak .. " kB")
    end
end

--- Replaces a file's bytes.
function game.writeFile(path, text)
    local file = assert(io.open(path, "wb"))
    file:write(text)
    file:close()
end

--- Whether an expression is true in the game's machine; false while there is none.
function game.holds(expression)
    local ok, result = pcall(drive.eval, "return not not (" .. expression .. ")")
    return ok and result
end

function game.waitFor(expression, seconds)
    drive.wait(function() return game.holds(expression) end, seconds or PANEL_SECONDS)
end

--- Waits until a panel's script has opened it, and for the frame that lays it out.
function game.waitForPanel(name)
    game.waitFor(name .. " and " .. name .. ".opened")
    drive.frames(2)
end

--- Waits until the scripts run.
function game.waitForScripts()
    game.waitFor("Game and Game.running", START_SECONDS)
end

--- Waits until no scene switch is waiting, running or fading.
function game.waitForScene()
    game.waitFor("not World.IsBusy()", START_SECONDS)
end

--- Waits until the town is shown and its entry sequence is over.
function game.waitForTown()
    game.waitFor("Town and Town.entered and not World.IsBusy()", START_SECONDS)
    game.waitForPanel("UI_Hud_Panel")
end

--- Waits until an object is shown and the waiting indicator lets touches through to it.
function game.waitToTap(path, seconds)
    drive.wait(function() return drive.exists(path) and not drive.exists("UI_NetConnecting_Panel") end, seconds or PANEL_SECONDS)
    drive.frames(2)
end

--- Waits until the login panel is free to be tapped, and puts its notice away.
function game.waitForLogin()
    game.waitToTap("Button_Start", START_SECONDS)
    if drive.exists("UI_ServerNotice2_Panel") then drive.tap("UI_ServerNotice2_Panel/Window/Goto") end
end

--- Taps through the login panel and, for an account without a role, through role creation.
function game.login()
    game.waitForLogin()
    local started, created = false, false
    drive.wait(function()
        if drive.exists("UI_NetConnecting_Panel") then return false end
        if drive.exists("UI_ServerNotice2_Panel") then
            drive.frames(2)
            drive.tap("UI_ServerNotice2_Panel/Window/Goto")
        elseif not started then
            drive.tap("Button_Start")
            started = game.holds("Client.Zone > 0") and not drive.exists("UI_ServerNotice2_Panel")
        elseif not created and drive.exists("Button_Create") then
            drive.frames(2)
            drive.tap("Button_Create")
            created = true
        end
        return game.holds("Player.me")
    end, START_SECONDS)
end

--- Leaves the game, and waits until the update check has led back to the login panel.
function game.logout()
    drive.eval("LoginManager.Instance:Logout()")
    game.waitForLogin()
end

--- Plays from the launch to the point where the player stands in the town.
function game.start()
    game.waitForScripts()
    game.login()
    game.waitForTown()
end

--- Opens an entry of the menu by its id, and waits for its panel when it has one.
function game.demo(id)
    drive.eval(("Demos.Open(%q)"):format(id))
    local panel = drive.eval("return Demos.current and Demos.current.panel")
    if panel then game.waitForPanel(panel) else drive.frames(2) end
end

function game.closeDemo()
    drive.eval("Demos.Close()")
    drive.frames(2)
end

-- How near the ray of a tap on the world another player or a pet may stand, and how tall one is, in metres: a doll's
-- collider is 0.5 m round and 1.7 m tall, and a visitor walks some 0.25 m while a tap goes down and up. A visitor
-- rests 5 to 10 s at each place it wanders to, and may rest in the way.
local CLEARANCE, DOLL_HEIGHT, WAY_SECONDS = 0.8, 2, 60

--- Whether no other player or pet stands between the main camera and a point of the world, where it would take a tap
--- meant for that point: the town's visitors wander at random.
function game.wayIsClear(x, y, z)
    return drive.eval(([[
        local target, root = HostEngine.Vector3.New(%f, %f, %f), HostEngine.SceneObject.Find("OtherHeroRoot")
        local camera = HostEngine.Camera.main.transform.position
        if not root or target.y >= %f then return true end
        -- The ray's stretch low enough to meet a doll, seen from above: from (fromX, fromZ) by (alongX, alongZ).
        local share = math.max(0, (camera.y - %f) / (camera.y - target.y))
        local fromX, fromZ = camera.x + (target.x - camera.x) * share, camera.z + (target.z - camera.z) * share
        local alongX, alongZ = target.x - fromX, target.z - fromZ
        local length = alongX ^ 2 + alongZ ^ 2
        root = root.transform
        for i = 0, root.childCount - 1 do
            local doll = root:GetChild(i).position
            local t = length > 0 and ((doll.x - fromX) * alongX + (doll.z - fromZ) * alongZ) / length or 0
            t = math.max(0, math.min(1, t))
            local offX, offZ = fromX + alongX * t - doll.x, fromZ + alongZ * t - doll.z
            if offX ^ 2 + offZ ^ 2 < %f then return false end
        end
        return true]]):format(x, y, z, DOLL_HEIGHT, DOLL_HEIGHT, CLEARANCE ^ 2))
end

--- Taps where the main camera shows a point of the world, once the last tap's debounce is over and, when
--- `clearOfVisitors`, nobody stands in the way. The check is coarse, so a point beside a visitor who stands still
--- would wait in vain.
function game.tapWorld(x, y, z, clearOfVisitors)
    drive.frames(15)
    if clearOfVisitors then drive.wait(function() return game.wayIsClear(x, y, z) end, WAY_SECONDS) end
    drive.tap(drive.eval(([[local point = HostEngine.Camera.main:WorldToScreenPoint(HostEngine.Vector3.New(%f, %f, %f))
                            return point.x, point.y]]):format(x, y, z)))
end

--- Taps a point of the world until `done()` holds, trying again when a tap has not done it within `every` seconds
--- of game time (2 by default), `tries` times at most (4 by default). A wandering visitor who stands in the tap's way
--- takes the tap for himself, as the town rightly does, and moves on within seconds.
function game.tapWorldUntil(x, y, z, done, every, tries)
    every, tries = every or 2, tries or 4
    for _ = 1, tries do
        game.tapWorld(x, y, z)
        if pcall(drive.wait, done, every) then return end
    end
    local seconds = every * tries
    error(("a tap at %.1f, %.1f, %.1f did not do its work within %d s"):format(x, y, z, seconds), 2)
end

--- Whether a visible text holds `part`.
function game.shows(part)
    for _, text in ipairs(drive.texts()) do
        if text:find(part, 1, true) then return true end
    end
    return false
end

--- How many lines of the log so far hold `part`.
function game.logged(part)
    local count = 0
    for _, line in ipairs(drive.log()) do
        if line:find(part, 1, true) then count = count + 1 end
    end
    return count
end

--- Fails when an error was logged that matches none of the Lua patterns, which may also come as one list.
function game.finish(...)
    local expected = type((...)) == "table" and (...) or {...}
    for _, line in ipairs(drive.errors()) do
        local known = false
        for _, pattern in ipairs(expected) do known = known or line:find(pattern) end
        if not known then error("an error was logged: " .. line, 2) end
    end
end

--- Plays each of a list of tries, `{name, ...}`: `play(try)` gives whether it ended as it should and its message,
--- within a minute; `cleanUp()` then lets go of what it made. Prints each with its time and the client's peak, and
--- fails at the end with every try that went wrong.
function game.playTries(tries, play, cleanUp)
    local failed = {}
    for _, try in ipairs(tries) do
        local started = os.time()
        local ok, passed, message = pcall(play, try)
        message = tostring(ok and message or passed)
        if not (ok and passed) then failed[#failed + 1] = try[1] .. ": it ended with " .. message end
        if os.time() - started > 60 then failed[#failed + 1] = try[1] .. ": it took " .. os.time() - started .. " s" end
        -- The clean-up in a frame after the try's, which may have used up its frame's time.
        drive.frames(1)
        cleanUp()
        print(("%s: %s after %d s, peak %d MB"):format(try[1], message:match("[^\n]*"), os.time() - started,
                                                     math.floor(game.peakKilobytes() / 1024)))
    end
    assert(#failed == 0, table.concat(failed, "\n"))
end

return game
