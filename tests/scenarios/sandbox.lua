-- Scripts from the file server try to run commands and native code and to reach files outside the data folder; the
-- game's machine refuses all of it, while what the game gives scripts keeps working and the next launch plays.
local game = require "support.game"
game.waitForScripts()

drive.eval [[
    assert(not (os.execute or os.exit or io.popen or package.loadlib), "a command or a native library can be reached")
    assert(not pcall(require, "ffi"), "the foreign-function interface can be reached")
    assert(not loadstring(string.dump(function() end)), "a compiled chunk loads")
    assert(io.open("../escaped.txt", "w") == nil, "a file outside the data folder opens")
    assert(not os.rename("rivod/assets/Android/files.txt", "../escaped.txt"), "a file moves out of the data folder")
    assert(not pcall(io.lines, "/etc/hostname"), "a file outside the data folder can be read")

    local file = assert(io.open("sandbox.txt", "w"))
    file:write("inside")
    file:close()
    assert(io.lines("sandbox.txt")() == "inside" and os.remove("sandbox.txt"))

    local cache = FileCacheManager.Instance
    local note = cache:GetFilePath("sandbox", "note")
    cache:WriteContent(note, "a\nb")
    assert(cache:GetContent(note) == "ab")
    cache:DeleteFolder("sandbox")
    assert(not pcall(cache.WriteContent, cache, "escaped.txt", "x"), "the file cache writes outside the data folder")

    assert(type(os.time()) == "number" and os.date("%Y"):match("^%d%d%d%d$") and os.clock() >= 0)
    assert(require("cjson").encode({1}) == "[1]" and require("bit").bor(1, 2) == 3)
    assert(require("lpeg").match(require("lpeg").P"a", "a") == 2 and require("socket.core").gettime() > 0)
]]
assert(not io.open("escaped.txt"), "a script wrote outside the data folder")

game.login()
game.waitForTown()
drive.eval("LoginManager.Instance:Logout()")
game.start()
assert(drive.eval([[return (require "ContentVersion")]]) == "1.0.1")
game.finish()
