-- What scripts may reach of the standard libraries. They arrive from file servers, so they run no commands, no native
-- code and no compiled chunks, never end the process, and open, remove or rename files only inside the folder that
-- the host gives them (helpers.FilePath, which says no to everything until the host names one).
local helpers = ...
local type, select, unpack, error, load = type, select, unpack, error, load
local filePath = helpers.FilePath

os.execute, os.exit, os.tmpname = nil, nil, nil
io.popen, io.tmpfile = nil, nil
package.loadlib, package.cpath = nil, ""
-- The foreign-function interface calls any native function, and the compiler's inspector hands out addresses.
package.preload.ffi, package.preload["jit.util"] = nil, nil
package.loaded.ffi, package.loaded["jit.util"] = nil, nil

-- The rest of the debug library reaches every upvalue and the registry, and so the functions replaced here.
debug = {traceback = debug.traceback, getinfo = debug.getinfo}
package.loaded.debug = debug

-- Wraps a library function whose first `paths` arguments, when they are names, must lie in the folder. A function
-- that `raises` its failures raises this one too; the others give nil and the reason.
local function inFolder(library, name, paths, raises)
    local call = library[name]
    library[name] = function(...)
        local arguments, count = {...}, select("#", ...)
        for i = 1, paths do
            if type(arguments[i]) == "string" then
                local path, reason = filePath(arguments[i])
                if not path then
                    if raises then error(reason, 2) end
                    return nil, reason
                end
                arguments[i] = path
            end
        end
        return call(unpack(arguments, 1, count))
    end
end
inFolder(io, "open", 1, false)
inFolder(io, "lines", 1, true)
inFolder(io, "input", 1, true)
inFolder(io, "output", 1, true)
inFolder(os, "remove", 1, false)
inFolder(os, "rename", 2, false)

-- The compiler trusts compiled chunks, so bytes made to break it would run as native code.
function loadstring(text, name) return load(text, name, "t") end
_G.load = function(chunk, name, _, environment) return load(chunk, name, "t", environment) end
