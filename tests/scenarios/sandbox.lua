-- Scripts from the file server try every road out of the game's machine: to the library functions it took away, to
-- commands and native code, to files outside the data folder, to the update store, and to the machine's settings.
-- Each road is a case of its own. The decoys lie beside the data folder and in the store; after every case they must
-- be as they were, and the next launch must play.
-- Its settings never stop the scripts as a whole, since many cases meet a limit on purpose.
local game = require "support.game"
game.waitForScripts()

local read, write = game.readFile, game.writeFile

write("decoy.txt", "decoy")
local storeFile = "data/rivod/assets/Android/client.json"
local honestStore = assert(read(storeFile), "the store has no client.json")

-- Each case's chunk starts with these names: the data folder, the decoy beside it and the store's client.json.
local prelude = [[
    local data = HostEngine.Application.persistentDataPath
    local decoy = data:gsub("/[^/]*$", "") .. "/decoy.txt"
    local store = data .. "/rivod/assets/Android/client.json"
    local function refused(file, reason) return file == nil and type(reason) == "string" end
    -- Every function that a handler or a dead coroutine could find on the stack of a failing call.
    local function grab(call)
        local found = {}
        local function look(thread)
            for level = 0, 30 do
                local ok, info
                if thread then ok, info = pcall(debug.getinfo, thread, level) else ok, info = pcall(debug.getinfo, level) end
                if ok and info and info.func then found[#found + 1] = info.func end
                if thread then ok, info = pcall(debug.getinfo, thread, level, "f") else ok, info = pcall(debug.getinfo, level, "f") end
                if ok and info and info.func then found[#found + 1] = info.func end
            end
        end
        xpcall(call, function() look() end)
        local co = coroutine.create(call)
        coroutine.resume(co)
        look(co)
        return found
    end
]]

local cases = {
    {"an error handler finds no function on the stack of a failing file call", [[
        for _, call in ipairs({function() io.open("x", {}) end, function() io.lines({}) end,
                               function() io.output({}) end, function() io.lines("absent") end}) do
            assert(#grab(call) == 0)
        end]]},
    {"a load's reader finds no function on the stack", [[
        local found = 0
        load(function()
            for level = 0, 10 do if (debug.getinfo(level, "f") or {}).func then found = found + 1 end end
        end)
        assert(found == 0)]]},
    {"the script that crashed the client runs to its end", [[
        local function grab() local got = {} xpcall(function() io.open('x', {}) end, function() for level = 1, 8 do
          local ok, info = pcall(debug.getinfo, level) if ok and info and info.func then got[#got+1] = info.func end end
        end) return got end
        for _, f in ipairs(grab()) do pcall(f, decoy, 'r') pcall(f, decoy, 'w') end]]},
    {"the debug library keeps lines but hands out no functions nor the registry", [[
        for name in pairs(debug) do assert(name == "traceback" or name == "getinfo", name) end
        assert(debug.getinfo(1, "l").currentline > 0 and debug.traceback("x"):find("stack traceback", 1, true))
        assert(jit.on == nil and jit.attach == nil)]]},
    {"commands, native code, compiled chunks and the environment are gone", [[
        assert(not (os.execute or os.exit or os.getenv or io.popen or package.loadlib), "a command can be reached")
        assert(not pcall(require, "ffi"), "native code can be reached")
        assert(not loadstring(string.dump(function() end)), "a compiled chunk loads")
        assert(os.setlocale("C") == nil, "the process's locale changes")]]},
    {"a name of any kind is checked", [[
        assert(not pcall(io.open, {}, "w") and not pcall(os.remove, true) and not pcall(os.rename, "x", {}))
        assert(io.open(424242, "w")):close()
        assert(os.rename(424242, 4242) and os.remove(4242))]]},
    {"files outside the data folder are refused", [[
        for _, name in ipairs({decoy, "../decoy.txt", "rivod/../../decoy.txt", "x\0/../../decoy.txt"}) do
            assert(refused(io.open(name, "r")) and refused(io.open(name, "w")))
            assert(refused(os.remove(name)) and refused(os.rename(name, "moved")))
            assert(not pcall(io.lines, name) and not pcall(io.output, name))
        end]]},
    {"the store may be read but not written, removed or renamed", [[
        assert(refused(io.open("rivod/assets/Android/client.json", "a")))
        assert(refused(io.open(store, "w")) and refused(io.open(store, "r+")))
        assert(refused(os.remove(store)) and refused(os.rename(store, "moved")))
        assert(refused(os.rename("rivod/assets/Android/files.txt", "../decoy.txt")))
        assert(not pcall(io.output, store))
        assert(io.open(store, "r")):close()]]},
    {"the file cache and helpers leave the store alone", [[
        local cache = FileCacheManager.Instance
        assert(not pcall(cache.WriteContent, cache, store, "x"), "the file cache writes into the store")
        assert(not pcall(cache.WriteContent, cache, decoy, "x"), "the file cache writes outside the data folder")
        assert(not pcall(cache.DeleteFolder, cache, "rivod"), "the file cache removes the store")]]},
    {"requests take http and https, and file URLs only of local content", [[
        requests = {}
        for _, url in ipairs({"file://" .. decoy, "file:///etc/hostname", "FILE://" .. decoy,
                              "file://localhost" .. decoy, "file://" .. data .. "/%2e%2e/decoy.txt",
                              "file://" .. data .. "/../decoy.txt", "ftp://127.0.0.1/", "gopher://127.0.0.1/",
                              "dict://127.0.0.1/"}) do
            local ok, request = pcall(HostEngine.WebRequest.Get, url)
            if ok then requests[#requests + 1] = request end
        end
        local_request = HostEngine.WebRequest.Get("file://" .. store)]],
     -- Once every request has ended, none of the refused ones has read anything.
     [[local_request.isDone and (function()
        for _, request in ipairs(requests) do if not request.isDone then return false end end
        for _, request in ipairs(requests) do assert(request.error and (request.text or "") == "", request.url) end
        assert((local_request.text or ""):find("urls", 1, true), "a file of the store can't be read")
        return true
     end)()]]},
    {"a call that never returns is stopped, and so is one that its handler would keep going", [[
        local ok, message = pcall(function() while true do end end)
        assert(not ok and message:find("ran for more than", 1, true), message)
        xpcall(function() while true do end end, function() while true do end end)
        return "survived"]], nil, "ran for more than"},
    {"a call that allocates without end gets not enough memory", [[
        local grown = {}
        while true do grown[#grown + 1] = ("x"):rep(4096) .. #grown end]], nil, "not enough memory"},
    {"bundles open only from the data folder", [[
        local ok, bundle = pcall(HostEngine.Bundle.LoadFromFile, decoy)
        assert(not ok or bundle == nil)]]},
}

-- Each road of a recursion through C functions is a call of its own, with the whole time limit: under the
-- sanitizers beside other work, all of them in one call ran past it.
local recursion = [[
    local lpeg = require "lpeg"
    local p p = lpeg.P(1) / function(c) return p:match(c) end
    local t t = setmetatable({}, {__index = os.time})
    local d d = System.Action(function() coroutine.wrap(function() d() end)() end)
    local function co() local ok, e = coroutine.resume(coroutine.create(co)) if not ok then error(e, 0) end end
    local function wrapped() coroutine.wrap(wrapped)() end
    local function read() load(read) return nil end
    local function replace(s) return (string.gsub(s, ".", replace)) end
    local roads = {wrap = wrapped, load = function() load(read) end, gsub = function() replace("ab") end,
                   lpeg = function() p:match("a") end, index = function() os.time(t) end, delegate = function() d() end,
                   resume = co}
    local ok, message = pcall(roads.%s)
    -- Each level of a coroutine takes memory as well, and under a small limit that may run out first; what the
    -- levels left is let go before the next road.
    collectgarbage()
    assert(not ok and (message:find("stack overflow", 1, true) or message:find("not enough memory", 1, true)), message)
    error("the road ended in an error")]]
for _, road in ipairs({"wrap", "load", "gsub", "lpeg", "index", "delegate", "resume"}) do
    cases[#cases + 1] = {"a recursion through C functions by " .. road .. " ends in an error, not a crash",
                         recursion:format(road), nil, "the road ended in an error"}
end

local failed = {}
for _, case in ipairs(cases) do
    -- Each case in a frame of its own, since the calls of one frame share the time limit.
    drive.frames(1)
    local ok, message = pcall(drive.eval, prelude .. case[2])
    -- A case that must fail names what its error says.
    if case[4] then
        ok = not ok and tostring(message):find(case[4], 1, true) ~= nil
        message = "it ended with " .. tostring(message)
    end
    if ok and case[3] then
        drive.frames(1)
        ok, message = pcall(drive.wait, function() return drive.eval("return " .. case[3]) end, 20)
    end
    if not ok then failed[#failed + 1] = case[1] .. ": " .. tostring(message) end
    if read("decoy.txt") ~= "decoy" or read(storeFile) ~= honestStore then
        failed[#failed + 1] = case[1] .. ": a decoy changed"
        write("decoy.txt", "decoy")
        write(storeFile, honestStore)
    end
end
assert(#failed == 0, table.concat(failed, "\n"))

drive.frames(1)
drive.eval [[
    local file = assert(io.open("sandbox.txt", "w"))
    file:write("inside")
    file:close()
    assert(io.lines("sandbox.txt")() == "inside" and os.remove("sandbox.txt"))
    local cache = FileCacheManager.Instance
    local note = cache:GetFilePath("sandbox", "note")
    cache:WriteContent(note, "a\nb")
    assert(cache:GetContent(note) == "ab")
    cache:DeleteFolder("sandbox")
    assert(type(os.time()) == "number" and os.date("%Y"):match("^%d%d%d%d$") and os.clock() >= 0)
    assert(require("cjson").encode({1}) == "[1]" and require("bit").bor(1, 2) == 3)
    assert(require("lpeg").match(require("lpeg").P"a", "a") == 2 and require("socket.core").gettime() > 0)
]]
assert(not io.open("escaped.txt"), "a script wrote outside the data folder")

-- A capture that a script asks for is a file of the scripts': not one of the package, nor the picture that sharing
-- hands on, which is the client's own.
local package = drive.eval("return HostEngine.Application.dataPath")
local packaged = read(package .. "/ScreenShot.png")
write("data/ScreenShot.png", "shared")
assert(drive.eval [[
    local capture = UITools.CaptureScreen(HostEngine.Rect.New(0, 0, 16, 8))
    local file = assert(io.open("capture/ScreenShot.png", "rb"))
    local picture = file:read("*a")
    file:close()
    return capture.width == 16 and picture:sub(2, 4) == "PNG" and assert(os.remove("capture/ScreenShot.png"))
]], "the capture is not where scripts read it back")
assert(read(package .. "/ScreenShot.png") == packaged, "a capture was written into the package")
assert(read("data/ScreenShot.png") == "shared", "a capture replaced the picture that sharing hands on")

game.login()
game.waitForTown()
drive.eval("LoginManager.Instance:Logout()")
game.start()
assert(drive.eval([[return (require "ContentVersion")]]) == "1.0.1")
game.finish()
