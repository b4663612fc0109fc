-- A script from the file server opens files and sockets until it is refused and keeps them all; the game then logs in,
-- reaches the town, and after a logout patches and plays again.
local game = require "support.game"
game.waitForScripts()

local held = drive.eval [[
    local socket = require "socket.core"
    heldFiles, heldSockets = {}, {}
    local refusedFile, refusedSocket
    for i = 1, 2000 do
        local file, reason = io.open("held" .. i % 8, "w")
        if not file then refusedFile = reason break end
        heldFiles[i] = file
    end
    for i = 1, 2000 do
        local made, reason = socket.tcp()
        if not made then refusedSocket = reason break end
        -- Bound, so that each takes its descriptor now. The loops stop at 2000, well inside what the process may open.
        assert(made:bind("127.0.0.1", 0))
        heldSockets[i] = made
    end
    assert(refusedFile and refusedFile:find("too many open files"), refusedFile)
    assert(refusedSocket and refusedSocket:find("too many sockets"), refusedSocket)
    return #heldFiles + #heldSockets
]]
assert(held > 0 and held < 1000, "the script held " .. held)

game.login()
game.waitForTown()
assert(drive.eval [[
    assert(io.type(heldFiles[1]) == "file" and heldSockets[1]:getsockname())
    return io.open("one more", "w") == nil and require("socket.core").tcp() == nil
]], "the held files and sockets were let go of")
drive.eval("LoginManager.Instance:Logout()")
game.start()
assert(drive.eval([[return (require "ContentVersion")]]) == "1.0.1")
game.finish()
