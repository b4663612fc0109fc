-- The roads of the update against the sample's file server, for the scenarios that pick a phone and a package: the
-- patch of a first launch, a visit with nothing to fetch, maintenance, and the forced update of a client that the
-- server no longer knows.
local game = require "support.game"
local roads = {}

--- The bundles that patches have fetched so far.
local function fetched()
    local count = 0
    for _, line in ipairs(drive.log()) do
        if line:find(">>>CheckNeedLoadOtherAB", 1, true) then count = count + 1 end
    end
    return count
end

local function logged(part)
    for _, line in ipairs(drive.log()) do
        if line:find(part, 1, true) then return true end
    end
    return false
end

local function read(path) return assert(game.readFile(path), path) end

--- Replaces a file of the server's tree whole, as an operator's upload would.
local function serve(path, text)
    local file = assert(io.open("server/" .. path .. ".part", "wb"))
    file:write(text)
    file:close()
    assert(os.rename("server/" .. path .. ".part", "server/" .. path))
end

local function waitUntilShown(path, seconds)
    drive.wait(function() return drive.exists(path) end, seconds)
    drive.frames(2)
end

--- Shows what the screen says while `seen` holds, or fails after `seconds` with a picture of what it shows instead.
local function capture(seen, file, seconds)
    local ok, failure = pcall(drive.wait, seen, seconds)
    if not ok then
        drive.screenshot("instead_of_" .. file)
        error(failure, 2)
    end
    drive.frames(1)
    drive.screenshot(file)
end

--- Plays every road on the phone that the scenario's settings describe. `packing` is how its package holds the
--- bundles: "plain", "zipped" (unpacked on the first run) or "mini" (a mini client, which downloads nearly all).
function roads.play(platform, packing)
    local store = "data/rivod/assets/" .. platform .. "/"
    local notices = read("server/g1/notice.json")
    if packing == "mini" then
        -- The operator asks before a download of a megabyte or more.
        serve("g1/notice.json", notices:gsub("^%s*%[", [=[[{"type": 2, "show": 1, "messagebox": 1, "stringconst": 0},]=]))
    end

    -- A first launch unpacks a packed package, then patches 1.0.0 to 1.0.1.
    waitUntilShown("UI_Logo_Panel", 1)
    waitUntilShown("UI_ResUpdate_Panel", 5)
    if packing ~= "plain" then
        capture(function() return game.shows("解压") end, "unpacking.png", 30)
    end
    if packing == "mini" then
        capture(function() return game.shows("MB") and drive.exists("Button_OK") end, "size_prompt.png", 30)
        drive.tap("Button_OK")
        capture(function() return game.shows("/s") end, "downloading.png", 60)
        serve("g1/notice.json", notices)
    end
    game.waitForScripts()
    drive.screenshot("patched.png")
    assert(drive.eval("return Client.Version") == "1.0.1")
    assert(drive.eval([[return (require "ContentVersion")]]) == "1.0.1", "the patched scripts do not run")
    assert(logged("CheckNeedLoadOtherAB lua Loaded"), "the scripts were not patched")
    assert(read(store .. "files_verify.txt") == read("server/g1/assets/" .. platform .. "/files.txt"))
    if packing == "plain" then
        assert(not io.open(store .. "shaders", "rb"), "a bundle of the package was copied into the store")
    else
        assert(io.open(store .. "shaders", "rb"), "the package was not unpacked into the store")
    end
    if packing == "mini" then
        assert(logged("CheckNeedLoadOtherAB scenes_town Loaded"), "the mini client did not fetch what it lacks")
        assert(not logged("CheckNeedLoadOtherAB shaders Loaded"), "the mini client fetched what its package holds")
    end

    -- At the server's version the second visit loads what it has.
    local patched = fetched()
    game.logout()
    assert(fetched() == patched, "the second visit fetched bundles again")
    assert(drive.eval("return Client.Version") == "1.0.1")

    -- Maintenance holds the launch until the operator withdraws the notice.
    serve("g1/notice.json", [=[[{"type": 1, "show": 1, "title": "Maintenance", "btntext": "Try again",
                                 "content": "The servers are being looked after. Please come back soon."}]]=])
    drive.eval("LoginManager.Instance:Logout()")
    capture(function() return game.shows("being looked after") end, "maintenance.png", 20)
    drive.tap("Goto")
    capture(function() return game.shows("being looked after") end, "maintenance_again.png", 20)
    serve("g1/notice.json", notices)
    drive.tap("Goto")
    game.waitForLogin()
    assert(fetched() == patched)

    -- A client newer than the newest version that the server offers is sent to the application's store.
    local servers = read("server/g1/server_list.json")
    serve("g1/server_list.json", (servers:gsub([["version_max": "1.0.1"]], [["version_max": "1.0.0"]])))
    serve("g1/notice.json", [=[[{"type": 4, "show": 1, "stringconst": 0}]]=])
    drive.eval("LoginManager.Instance:Logout()")
    capture(function() return game.shows("[1.0.1]") end, "forced_update.png", 20)
    drive.tap("Goto")
    assert(logged("Opening http://127.0.0.1:7000/store"), "the store page did not open")
    drive.frames(120)
    assert(not drive.exists("UI_Login_Panel") and drive.exists("UI_ResUpdate_Panel"), "the forced update let the client on")
    assert(fetched() == patched)
    -- A mini client's store has no manifest before its first patch.
    game.finish(packing == "mini" and "DPath LocalManifestFile%[.*%] can't find" or nil)
end

return roads
