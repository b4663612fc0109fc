-- Scripts from the file server wrap a loop of a few instructions around a slow native call: a sleep of the socket
-- library, a picture's encode, a string pattern, each caught by pcall. With the shipped limit of 10 s, each try must end
-- with the limit's error within 15 s of it, where it would run on for minutes; the game then logs in and reaches the
-- town in the same client.
-- Its settings never stop the scripts as a whole, since every try meets the limit on purpose.
local game = require "support.game"
game.waitForScripts()

local limit = 10
local cases = {
    {"sleeps of the socket library", [[for i = 1, 30 do require("socket.core").sleep(5) end error("slept")]]},
    {"encodes of a large picture",
     [[local t = HostEngine.Texture2D.New(8192, 8192) for i = 1, 1e9 do t:EncodeToPNG() end error("encoded")]]},
    {"a slow pattern caught by pcall",
     [[local s = ("a"):rep(5000) for i = 1, 1e6 do pcall(string.find, s, ".-.-b") end error("matched")]]},
}

local failed = {}
for _, case in ipairs(cases) do
    -- Each case in a frame of its own, since the calls of one frame share the time limit.
    drive.frames(1)
    local started = os.time()
    local ok, message = pcall(drive.eval, case[2])
    local took = os.time() - started
    print(("%s: %d s"):format(case[1], took))
    if ok or not tostring(message):find("the script ran for more than " .. limit .. " s", 1, true) then
        failed[#failed + 1] = case[1] .. ": it ended with " .. tostring(message)
    elseif took > limit + 15 then
        failed[#failed + 1] = case[1] .. ": it took " .. took .. " s"
    end
end
assert(#failed == 0, table.concat(failed, "\n"))

game.login()
game.waitForTown()
