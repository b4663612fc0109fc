-- Taps on the scene, answered by a pooled effect.
local Playground = {}

local Object = HostEngine.Object
local Resources = HostFramework.ResourceManager
local NAME, SPARKLE_SECONDS = "Playground", 0.8
local SOUNDS = {Chest = Audio.Sound.Chest, Emberfox = Audio.Sound.Fire, Crystal = Audio.Sound.Heal}

local root, loading, free

local function Recycle(sparkle)
    sparkle:SetActive(false)
    table.insert(free, sparkle)
    return true
end

local function OnTap(object)
    if not SOUNDS[object.name] then return end
    Audio.Play(SOUNDS[object.name])
    local sparkle = table.remove(free) or Object.Instantiate(Util.Child(root, "Sparkle"), root.transform)
    sparkle.transform.position = object.transform.position + HostEngine.Vector3.New(0, 0.9, 0.5)
    sparkle:SetActive(true)
    local control = sparkle:GetComponent(GameBase.PoolCtrl)
    control:SetReleaseFunc(Recycle)
    control:Initialize()
    control:Release(SPARKLE_SECONDS)
end

function Playground.Open()
    loading = Resources.LoadPrefabAsync(NAME, function(template)
        root, free = Object.Instantiate(template), {}
        root.name = NAME
        TapLoomForLua.SetMainCamera(Util.Child(root, "Camera"))
        TapLoomForLua.AddClick(NAME, OnTap)
    end)
end

function Playground.Close()
    if not root then return Resources.CloseCallBack(loading) end
    TapLoomForLua.RemoveClick(NAME)
    root:SetActive(false)
    Object.Destroy(root)
    root, free = nil, nil
    Resources.ReleaseResource(NAME)
end

return Playground
