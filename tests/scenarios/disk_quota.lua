-- Scripts from the file server try to fill the disk: by writes of every kind past the scripts' share of the data folder
-- (32 MB here), by the host's functions that write files for them, by entries of the push record and by rounds of long
-- lines to the log. Each try must end with the full disk's answer, the client's folder (data, store and log) must stay
-- far below what was tried, and the game then logs in and reaches the town.
local game = require "support.game"
game.waitForScripts()

local data = drive.eval("return HostEngine.Application.persistentDataPath")

--- Kilobytes that the client's folder takes on the disk.
local function folderKilobytes()
    local du = assert(io.popen("du -sk '" .. data .. "'"))
    local kilobytes = tonumber(du:read("*a"):match("^(%d+)"))
    du:close()
    return kilobytes
end

local before = folderKilobytes()
-- Each try gives the text of how it ended.
local tries = {
    {"one handle, pieces of 1 MB", [[
        local file = assert(io.open("fill_a", "w"))
        for i = 1, 1e4 do
            local ok, reason = file:write(("a"):rep(2^20))
            if not ok then file:close() return reason end
        end]]},
    {"a write far past the end", [[
        local file = assert(io.open("fill_b", "w"))
        file:seek("set", 2^40)
        local _, reason = file:write("b")
        file:close()
        return reason]]},
    {"the default output", [[
        io.output("fill_c")
        for i = 1, 1e4 do
            local ok, reason = io.write(("c"):rep(2^20))
            if not ok then io.output():close() return reason end
        end]]},
    -- A hundred files a call, since under the sanitizers beside other work a thousand took up to 6 s, and the 8,192
    -- that fill the share more than the time limit.
    {"many files", function()
        for first = 1, 1e5, 100 do
            drive.frames(1)
            local reason = drive.eval(([[
                for i = %d, %d do
                    local file, reason = io.open("many_" .. i, "w")
                    if not file then return reason end
                    file:close()
                end]]):format(first, first + 99))
            if reason then return reason end
        end
    end},
    {"the file cache", [[
        local cache = FileCacheManager.Instance
        local text = ("d"):rep(2^20)
        for i = 1, 1e4 do
            local ok, reason = pcall(cache.WriteContent, cache, cache:GetFilePath("fill", "d" .. i), text)
            if not ok then return reason end
        end]]},
}

local failed = {}
for _, try in ipairs(tries) do
    local ok, reason = pcall(type(try[2]) == "function" and try[2] or drive.eval, try[2])
    reason = tostring(reason)
    if not reason:find("No space left on device", 1, true) then
        failed[#failed + 1] = try[1] .. ": it ended with " .. reason
    end
    print(("%s: %s; the folder holds %d MB"):format(try[1], reason:match("[^\n]*"), math.floor(folderKilobytes() / 1024)))
    -- Each try meets the limit by its own road.
    -- A frame between the calls of the clean-up, since the calls of one frame share the time limit.
    drive.frames(1)
    drive.eval([[for _, name in ipairs({"fill_a", "fill_b", "fill_c"}) do os.remove(name) end]])
    for first = 1, 1e5, 100 do
        drive.frames(1)
        local removal = "for i = %d, %d do if not os.remove('many_' .. i) then return false end end return true"
        if not drive.eval(removal:format(first, first + 99)) then break end
    end
    drive.frames(1)
    drive.eval([[FileCacheManager.Instance:DeleteFolder("fill")]])
    drive.collect()
end

-- Entries of the push record, which scripts write and the client keeps: each keeps a line of the log, and the record
-- starts again when full, keeping one older file. Unbounded, these would write 400 MB.
-- Twenty entries a call, since under the sanitizers each one takes a good part of a second.
for round = 0, 9 do
    drive.frames(1)
    drive.eval(([[
        local push = HostFramework.LuaHelper.GetPushManager()
        push:DisableDebug(false)
        local text = ("p"):rep(2^20)
        for i = 1, 20 do push:ShowNotifyDelay(%d + i, 60, 8, 22, text, text) end]]):format(20 * round))
end
local pushed = drive.eval([[
    local held = 0
    for _, name in ipairs({"push_log.txt", "push_log.1.txt"}) do
        local file = io.open(name, "r")
        if file then held = held + file:seek("end") file:close() end
    end
    return held]])
print(("200 entries of 2 MB in the push record: it holds %d kB"):format(math.floor(pushed / 1024)))
if pushed == 0 or pushed > 2 * 2^20 then failed[#failed + 1] = "the push record holds " .. pushed .. " bytes" end

-- Rounds of long lines: each is cut, and the file starts again at its size.
for round = 1, 3 do
    drive.frames(1)
    drive.eval([[
        local line = ("L"):rep(50 * 2^20)
        print(line)
        for i = 1, 200 do print(line:sub(1, 2^17)) end]])
    print(("round %d of long lines: the folder holds %d MB"):format(round, math.floor(folderKilobytes() / 1024)))
end
assert(#failed == 0, table.concat(failed, "\n"))

-- The scripts' share, the log's four files of 16 MB, the push record's two of 1 MB and what the client held before.
local bound = before + 32 * 1024 + 4 * 16 * 1024 + 2 * 1024 + 1024
local held = folderKilobytes()
print(("the client's folder: %d kB before, %d kB after, at most %d kB"):format(before, held, bound))
assert(held <= bound, "the client's folder holds " .. held .. " kB")
assert(held < 1536 * 1024)

game.login()
game.waitForTown()
game.finish()
