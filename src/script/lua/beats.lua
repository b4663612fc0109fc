-- UpdateBeat, LateUpdateBeat and FixedUpdateBeat: the events that the looper raises.
local helpers = ...
local xpcall, traceback, tostring, logError = xpcall, debug.traceback, tostring, helpers.LogError

local Beat = {}
Beat.__index = Beat

-- Adding and removing replace the list, so a beat that is being raised walks the one that it began with.
local function without(listeners, dropped)
    local rest = {}
    for _, listener in ipairs(listeners) do
        if listener ~= dropped then rest[#rest + 1] = listener end
    end
    return rest
end

-- `object`, when given, is the function's argument.
function Beat:Add(func, object)
    if type(func) ~= "function" then error("function expected, got " .. type(func), 2) end
    self.listeners = without(self.listeners, nil)
    self.listeners[#self.listeners + 1] = {func = func, object = object, beat = self}
end

local function drop(listener)
    local beat = listener.beat
    listener.removed = true
    beat.listeners = without(beat.listeners, listener)
end

function Beat:Remove(func, object)
    for _, listener in ipairs(self.listeners) do
        if listener.func == func and listener.object == object then return drop(listener) end
    end
end

function Beat:Clear()
    for _, listener in ipairs(self.listeners) do listener.removed = true end
    self.listeners = {}
end

function Beat:Count() return #self.listeners end

-- A script that raises a beat itself: an error is logged, and the other listeners still run.
function Beat:__call()
    local listeners = self.listeners
    for i = 1, #listeners do
        local listener = listeners[i]
        if not listener.removed then
            local ok, message = xpcall(listener.func, traceback, listener.object)
            if not ok then logError(tostring(message)) end
        end
    end
end

-- The host raises a beat with a call of its own for each listener, so that each has the whole time limit to itself:
-- the helper named after the pass gives the list that the raise walks, CallListener calls one entry of it and tells
-- whether there was one, and DropListener takes out an entry that the time limit stopped.
for _, pass in ipairs({"Update", "LateUpdate", "FixedUpdate"}) do
    local beat = setmetatable({listeners = {}}, Beat)
    _G[pass .. "Beat"] = beat
    helpers[pass] = function() return beat.listeners end
end

function helpers.CallListener(listeners, i)
    local listener = listeners[i]
    if listener == nil then return false end
    if not listener.removed then listener.func(listener.object) end
    return true
end

function helpers.DropListener(listeners, i)
    if listeners[i] and not listeners[i].removed then drop(listeners[i]) end
end
