-- The file server's patch brings a Main.lua that never returns. The client stops it at the script time limit with its
-- error and traceback, shows the box of a failed start, and that box's OK leads back to the launch, which fetches and
-- starts the scripts that the operator has mended meanwhile. Past its memory limit a script gets "not enough memory".
local game = require "support.game"

-- This runs in the scenario's folder of the build, before the client's first frame.
local sources = debug.getinfo(1, "S").source:sub(2):gsub("tests/scenarios/[^/]*$", "")
local build = "../../"

local function run(command)
    local status = os.execute(command)
    assert(status == 0 or status == true, "failed: " .. command)
end

--- Packs the sample's patch into the served tree, as the operator's build would, with the files of `overlay` on top.
local function publish(overlay)
    local command = ("'%sbin/rivod-pack' '%ssample/content' server/g1/assets --overlay '%ssample/generated'"
        .. " --overlay '%ssample/string_tables' --overlay '%ssample/patch'"):format(build, sources, build, build, sources)
    if overlay then command = command .. " --overlay " .. overlay end
    run(command .. " --patch >>pack.log 2>&1")
end

local write = game.writeFile
local function read(path) return assert(game.readFile(path), path) end

local function logged(part)
    local lines = {}
    for _, line in ipairs(drive.log()) do
        if line:find(part, 1, true) then lines[#lines + 1] = line end
    end
    return lines
end

--- Waits for the box of a failed start, the built-in text 108 in whichever language the built-in texts are in
--- before the scripts have chosen one.
local function waitForBox()
    drive.wait(function()
        return game.shows("Can't update, try again please?") or game.shows("不能更新资源,是否重试?")
    end, 60)
    drive.frames(2)
end

run("mkdir -p endless/bundles/lua mended/bundles/lua_config_client")
write("endless/bundles/lua/Main.lua", "function Main() while true do end end\n")
publish("endless")

waitForBox()
local failures = logged("the scripts failed to start")
assert(#failures > 0)
for _, failure in ipairs(failures) do
    assert(failure:find("the script ran for more than 2 s without returning\nstack traceback:\n\tlua/Main.lua:1:", 1, true),
        failure)
end
drive.screenshot("failed_start.png")

-- Its OK goes back to the launch, which meets the same scripts.
drive.tap("Button_OK")
drive.wait(function() return drive.exists("UI_ResUpdate_Panel") end, 20)
drive.wait(function() return #logged("the scripts failed to start") > #failures end, 60)
waitForBox()

-- The operator mends the scripts in a new release, and the next OK plays it.
write("mended/bundles/lua_config_client/client.json",
    (read(sources .. "sample/patch/bundles/lua_config_client/client.json"):gsub("1%.0%.1", "1.0.2")))
write("server/g1/server_list.json", (read("server/g1/server_list.json"):gsub('"version_max": "1%.0%.1"', '"version_max": "1.0.2"')))
publish("mended")
drive.tap("Button_OK")
game.waitForScripts()
assert(drive.eval("return Client.Version") == "1.0.2")

-- The machine's memory limit holds too, and the game goes on past it. The growth is in pieces of 4 KB: a million small
-- tables took a second under the sanitizers beside other work, half the time limit that the endless start is given.
local grew, failure = pcall(drive.eval, "local t = {} while true do t[#t + 1] = ('x'):rep(4096) .. #t end")
assert(not grew and failure:find("not enough memory", 1, true), failure)
assert(drive.eval("return Game.running and collectgarbage('count') < 16 * 1024"))
game.finish("the scripts failed to start", "the game's script calls of one frame ran for more than",
            "^the script ran for more than 2 s without returning")
