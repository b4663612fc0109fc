-- The guild's yard: its members wander between the landmarks, and a tap on one sends the player there.
Guild = {}

local Vector3 = HostEngine.Vector3

local ALIAS, SCENE = 11, "Scenes_Guild"
local BUBBLE_HEIGHT, WORD_SECONDS = 190, 3
local MEMBERS = {
    {id = -201, model = "Guard", name = "Wren|小鹪", x = -3, z = -2},
    {id = -202, model = "Merchant", name = "Clover|苜蓿", x = 4, z = -3},
    {id = -203, model = "Elder", name = "Moss|苔藓", x = -5, z = 3},
}
local LANDMARKS = {
    Fountain = "The fountain.|喷泉。", Well = "The old well.|老井。", Stall = "Guild supplies.|公会补给。",
    Banner = "Our banner!|我们的旗帜！",
}

local control
local points = {}

local function Say(word)
    control:SetOnePlayerHeadWord(World.player.id, Tr(word), WORD_SECONDS, true)
end

local function OnClick(name)
    Guild.tapped = name
    if not LANDMARKS[name] then return end
    local landmark = SceneSchedulerNative.Find("Guild/Yard/Landmarks/" .. name).transform.position
    local found, goal = GameGuildSceneControl.RandomPoint(landmark, nil)
    if found then control:OnePlayerGoto(World.player.id, goal) end
    Say(LANDMARKS[name])
end

local function Arrive()
    control = LuaHelper.GetGuildSceneControl()
    control.GetClickObjFun = OnClick
    control:AddExcludeOnUIModuleList("UI_DemoBar_Panel")
    local landmarks = SceneSchedulerNative.Find("Guild/Yard/Landmarks").transform
    for i = 0, landmarks.childCount - 1 do control:SetSceneObjPos(i + 1, landmarks:GetChild(i)) end

    local player = World.player
    control:CreateOtherPlayer(player.role.model, 100, player.id, Tr(player.name), Vector3.New(0, 0, -6), false,
                              BUBBLE_HEIGHT, true)
    for _, member in ipairs(MEMBERS) do
        control:CreateOtherPlayer(member.model, 100, member.id, Tr(member.name), Vector3.New(member.x, 0, member.z),
                                  true, BUBBLE_HEIGHT, false)
    end
    Say("Hello, everyone!|大家好！")
end

local function Leave()
    if not control then return end
    control:Release()
    control.GetClickObjFun = nil
    control, Guild.tapped = nil, nil
end

function Guild.Open()
    World.GoTo(ALIAS, SCENE, Arrive, Leave)
end

return Guild
