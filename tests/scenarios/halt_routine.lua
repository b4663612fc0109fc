-- A coroutine that waits a frame, starts another like itself, and then never returns: each resumption is a new
-- callback of the host's wait.
require("support.halt").check("halt_routine", [[
    local function run() Yield() StartCoroutine(run) while true do end end
    StartCoroutine(run)]], "the script ran for more than 2 s")
