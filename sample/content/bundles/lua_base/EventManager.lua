-- Named events, which the host and the scripts raise. The host runs this file again after the start, so the listeners
-- of the first run are kept.
EventManager = EventManager or {listeners = {}}

local function Without(listeners, unwanted)
    local kept = {}
    for _, listener in ipairs(listeners or {}) do
        if listener ~= unwanted then kept[#kept + 1] = listener end
    end
    return kept
end

-- A list is replaced, never changed, so a listener may add and remove others.
function EventManager.AddListener(event, listener)
    local listeners = Without(EventManager.listeners[event], listener)
    listeners[#listeners + 1] = listener
    EventManager.listeners[event] = listeners
end

function EventManager.RemoveListener(event, listener)
    EventManager.listeners[event] = Without(EventManager.listeners[event], listener)
end

function EventManager.OnGlobalEvent(event, ...)
    for _, listener in ipairs(EventManager.listeners[event] or {}) do listener(...) end
end

Debug.Log("the events are ready")
