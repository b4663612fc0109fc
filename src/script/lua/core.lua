-- The bridge's own functions that are better written in Lua, and the globals that every machine has.
local helpers = ...
local globals, require, tostring, select, type, unpack = _G, require, tostring, select, type, unpack
local collectgarbage, pcall, error = collectgarbage, pcall, error

-- The __index and __newindex of a class's objects. What the tables lack, the host looks up and enters in them.
function helpers.NewLookups(getters, functions, find, setters, assign)
    local function index(object, key)
        local found = functions[key]
        if found then return found end
        return (getters[key] or find)(object, key)
    end
    local function newindex(object, key, value)
        local setter = setters[key]
        if setter then return setter(object, value) end
        return assign(object, key, value)
    end
    return index, newindex
end

function helpers.Get(from, key) return from[key] end
function helpers.Set(into, key, value) into[key] = value end
function helpers.NewTable() return {} end
function helpers.CollectGarbage() collectgarbage() end
function helpers.Require(name) return require(name) end

function helpers.Global(path)
    local value = globals
    for name in (path .. "."):gmatch("(.-)%.") do
        if type(value) ~= "table" then return nil end
        value = value[name]
    end
    return value
end

-- Scripts come from the host's file reader only, never from the disk or from native modules lying on it.
local loadScript = helpers.LoadScript
local loaders = package.loaders
loaders[3], loaders[4] = nil, nil
loaders[2] = function(name)
    local path = name:gsub("%.lua$", ""):gsub("%.", "/")
    return loadScript(path) or ("\n\tno script '" .. path .. "'")
end

function loadfile(name)
    local ok, chunk = pcall(loadScript, name)
    if ok and chunk then return chunk end
    return nil, ok and ("cannot open " .. tostring(name) .. ": no such script") or chunk
end

function dofile(name)
    local chunk = loadScript(name) or error("cannot open " .. tostring(name) .. ": no such script", 2)
    return chunk()
end
helpers.DoFile = dofile

function helpers.OpenNativeLibrary(name, open)
    package.preload[name] = open or function()
        error("the native library '" .. name .. "' is not built into this client", 0)
    end
    if open then
        -- Opening the library again would make a new table of its functions, without the checks that the host puts in
        -- them once it is loaded: asked again, it gives the one table.
        local library = require(name)
        package.preload[name] = function() return library end
    end
end

-- The host joins the texts, and copies no more of them than the log keeps.
local function logger(write)
    return function(...)
        local texts, count = {...}, select("#", ...)
        for i = 1, count do texts[i] = tostring(texts[i]) end
        write(unpack(texts, 1, count))
    end
end

print = logger(helpers.Log)
Debug = {Log = print, LogWarning = logger(helpers.LogWarning), LogError = logger(helpers.LogError)}
typeof = helpers.TypeOf
