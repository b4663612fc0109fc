-- Calls one member with fitting arguments, and again with each argument in turn replaced by each bad value.
-- `Sweep` is the test's own library. A parameter is {kind = name, type = id, comesBack = boolean}.
local Object, Vector3 = HostEngine.Object, HostEngine.Vector3
local NAN, NIL = 0 / 0, {}

local function destroyed(value)
    Object.DestroyImmediate(value)
    return value
end

-- No parameter but "any" takes this, whatever its kind.
local ALIEN = coroutine.create(print)
local BAD = {
    NIL, ALIEN, true, "", "sweep", "\255{", 0, -1, 2 ^ 31, -2 ^ 31, 1e300, 1 / 0, NAN, {}, {NAN, {}}, io.stdout,
    Vector3.New(), HostEngine.Space.Self, System.DateTime.New(), destroyed(HostEngine.SceneObject.New()),
}

-- Objects that members gave, for classes that scripts can't make.
local found = {}

-- Objects whose "New" needs arguments, or that have none.
local function samples()
    local texture = HostEngine.Texture2D.New(4, 4)
    local shader = HostEngine.Shader.Find("Unlit")
    local node = HostEngine.SceneObject.New()
    local animation = node:AddComponent(HostEngine.Animation)
    animation:AddClip(Sweep.Clip(), "sweep")
    animation:Play("sweep")
    local list = {
        animation:GetState("sweep"), System.Action_int(function() end), typeof(HostEngine.Transform),
        texture, shader, HostEngine.Material.New(shader), HostEngine.Sprite.New(texture),
        HostEngine.RenderTexture.New(4, 4, 0), HostEngine.Mesh.Of(HostEngine.Primitive.Cube),
        HostEngine.AudioClip.Create("sweep", 100, 1, 8000, false, function() end), HostEngine.Curve.Linear(0, 0, 1, 1),
        HostEngine.Ray.New(Vector3.zero, Vector3.one), HostEngine.Bounds.New(Vector3.zero, Vector3.one),
        HostEngine.UI.Padding.New(1, 1, 1, 1), System.TimeSpan.FromDays(1), node.scene,
        node:AddComponent(HostEngine.UI.Text).font,
        AnimationCtrl.New(node:AddComponent(HostActorCtrl)),
        Tween.Easing.ActionTask.New(function() end), Tween.Easing.TweenHandle_int.New(0, 9, 1, print),
        Tween.Easing.TweenHandle.New(0, 9, 1, print),
    }
    for _, name in ipairs({"Vector2", "Vector3", "Vector4", "Quaternion", "Color", "Color32", "Rect"}) do
        list[#list + 1] = Tween.Easing.TweenHandle.New(HostEngine[name].New(), HostEngine[name].New(1, 1), 1, print)
    end
    return list
end

local function firstOf(values, typeId)
    for _, value in ipairs(values) do
        if Sweep.IsLiving(value, typeId) then return value end
    end
end

local unobtainable = {}

local function objectOf(typeId)
    local value = firstOf(found, typeId)
    if value or unobtainable[typeId] then return value end
    value = Sweep.Make(typeId) or firstOf(samples(), typeId)
    found[#found + 1], unobtainable[typeId] = value, not value
    return value
end

local FITTING = {
    boolean = function() return true end,
    number = function() return 1 end,
    string = function() return "sweep" end,
    any = function() return 1 end,
    list = function() return {} end,
    table = function() return {} end,
    callback = function() return function() return 1 end end,
    type = function() return HostEngine.Transform end,
    engineObject = function() return HostEngine.SceneObject.New() end,
    enum = function(typeId) return Sweep.Enum(typeId, 1) end,
    record = function(typeId) return Sweep.ClassTable(typeId).New(1, 1, 1, 1) end,
    object = objectOf,
}

-- Bad values that pass the check of the parameter's own kind, and so reach the member.
local function sneaky(parameter)
    local kind, typeId = parameter.kind, parameter.type
    if kind == "enum" then return {Sweep.Enum(typeId, 99), Sweep.Enum(typeId, -1), Sweep.Enum(typeId, 2 ^ 31 - 1)} end
    if kind == "callback" then return {function() error("the callback fails") end} end
    if kind == "list" then return {{1, 1e300, NAN, -1}, {"", "sweep"}, {Vector3.New(NAN, NAN, NAN)}} end
    if kind == "record" then
        local new = Sweep.ClassTable(typeId).New
        return {new(0, 0, 0, 0), new(NAN, NAN, NAN, NAN), new(1e300, -1e300, 1e300, 1e300), new(1e30, -1e30, 1e30, 1e30)}
    end
    local made = kind == "object" and Sweep.Make(typeId)
    return {made and pcall(destroyed, made) and made or nil}
end

local function keep(ok, ...)
    for i = 1, ok and select("#", ...) or 0 do
        local result = select(i, ...)
        if Sweep.IsNewKind(result) then found[#found + 1] = result end
    end
    return ok
end

local function attempt(call, parameters, position, value)
    local arguments = {}
    for i, parameter in ipairs(parameters) do arguments[i] = FITTING[parameter.kind](parameter.type) end
    if position then arguments[position] = value ~= NIL and value or nil end
    return keep(pcall(call, unpack(arguments, 1, #parameters)))
end

-- Gives the number of calls made, and whether any returned.
-- `letTimePass` runs a frame, in which a stored bad value may do its harm.
local function sweep(call, parameters, letTimePass)
    local calls, returned = 1, attempt(call, parameters)
    for position, parameter in ipairs(parameters) do
        for _, values in ipairs({BAD, sneaky(parameter)}) do
            for _, value in ipairs(values) do
                calls = calls + 1
                if attempt(call, parameters, position, value) then
                    assert(value ~= ALIEN or parameter.kind == "any" or parameter.comesBack,
                           "argument " .. position .. " is not checked")
                    returned = true
                    letTimePass()
                end
            end
        end
        attempt(call, parameters)
    end
    return calls, returned
end

-- The largest values of each kind, largest first: a member is called with the first of them that its checks let
-- through, as often as it takes them, and what it gives is kept.
local LONG, AT_BOUND = ("s"):rep(2 ^ 20), ("n"):rep(4096)
local MANY = {}
for i = 1, 100000 do MANY[i] = i end
local MANY_KEYS = {}
for i = 1, 100000 do MANY_KEYS["k" .. i] = i end
local MANY_TEXTS = {}
for i = 1, 1000 do MANY_TEXTS[i] = AT_BOUND end
local LARGEST = {
    number = {2 ^ 31 - 1, 2 ^ 24, 2 ^ 20, 65536, 8192, 4096, 1024, 256, 16},
    string = {LONG, AT_BOUND},
    any = {LONG, 2 ^ 31 - 1, 8192},
    list = {MANY, MANY_TEXTS},
    table = {MANY_KEYS, MANY},
}
-- How often a member that takes its largest values is called again, keeping what each call gives.
local REPEATS = 16

local function refused(message)
    message = tostring(message)
    return message:find("not enough memory", 1, true) or message:find("ran for more than", 1, true)
end

local function arguments(parameters, chosen)
    local values = {}
    for i, parameter in ipairs(parameters) do
        if chosen[i] ~= nil then
            values[i] = chosen[i]
        else
            values[i] = FITTING[parameter.kind](parameter.type)
        end
    end
    return values
end

-- Puts what a call gave where the frames use it: a picture or a material on the canvas, a mesh on a renderer with a
-- collider, a text on a label. What does not fit a place is left.
local function use(result)
    local E = HostEngine
    local canvas = E.SceneObject.Find("canvas")
    if not canvas then return end
    local function place(component, set)
        local node = E.SceneObject.New("used", canvas.transform)
        if not pcall(set, node:AddComponent(component)) then Object.Destroy(node) end
    end
    if type(result) == "string" then
        place(E.UI.Text, function(label) label.text = result end)
    elseif type(result) == "userdata" then
        place(E.UI.RawImage, function(image) image.texture = result end)
        place(E.UI.Image, function(image) image.material = result end)
        place(E.MeshRenderer, function(renderer)
            renderer.mesh = result
            renderer.sceneObject:AddComponent(E.MeshCollider)
        end)
    end
end

-- Gives the number of calls made. `kept` holds what the calls gave until the member's sweep ends; the frames after it
-- are the host's, outside any call of the scripts.
local function heavy(call, parameters)
    local calls, chosen, kept = 0, {}, {}
    for position, parameter in ipairs(parameters) do
        for _, value in ipairs(LARGEST[parameter.kind] or {}) do
            local made, values = pcall(arguments, parameters, chosen)
            if not made then break end
            values[position] = value
            calls = calls + 1
            local ok, message = pcall(call, unpack(values, 1, #parameters))
            -- A refusal for memory or time is the value's passing its checks.
            if ok or refused(message) then
                chosen[position] = value
                break
            end
        end
    end
    -- At the ceiling the sweep's own code meets the machine's refusal too.
    pcall(function()
        -- 0 and -1, which a size or a count may take for "all" or turn into its largest unsigned value.
        for position, parameter in ipairs(parameters) do
            if parameter.kind == "number" then
                for _, value in ipairs({0, -1}) do
                    local values = arguments(parameters, chosen)
                    values[position] = value
                    calls = calls + 1
                    local results = {pcall(call, unpack(values, 1, #parameters))}
                    if results[1] then kept[#kept + 1] = results end
                end
            end
        end
        local values = arguments(parameters, chosen)
        for _ = 1, REPEATS do
            calls = calls + 1
            local results = {pcall(call, unpack(values, 1, #parameters))}
            if not results[1] then break end
            kept[#kept + 1] = results
            for i = 2, #results do use(results[i]) end
        end
    end)
    return calls, true, kept
end

return {
    Heavy = heavy,
    Function = function(class, name) return class[name] end,
    Getter = function(class, name, isStatic)
        return function(object) return (isStatic and class or object)[name] end
    end,
    Setter = function(class, name, isStatic)
        if isStatic then return function(value) class[name] = value end end
        return function(object, value)
            -- A plain table would take any assignment.
            assert(type(object) == "userdata" or getmetatable(object) == class)
            object[name] = value
        end
    end,
    Harvest = function(call) keep(pcall(call)) end,
    Sweep = sweep,
}
