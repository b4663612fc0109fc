-- The three ways to show a model in a panel: the player's own, one on each side, and one drawn into an image.
local P = Panel.Define("UI_Models_Panel")

local Vector3 = HostEngine.Vector3
local Display = LuaHelper.GetShowUIModel()

local PORTRAITS = {"Puddlet", "Sproutle", "Emberfox"}
local LEFT, RIGHT, PORTRAIT_LIGHT = 1, 2, 101
local BRIGHT, DIM, ABOVE_THE_PANEL = 0.55, 0.05, 1000

function P:ShowPortrait()
    local turner, image = self.root:GetComponent(KelvarRotateController), self:Find("Portrait/Image", HostEngine.UI.RawImage)
    self.shown = self.shown % #PORTRAITS + 1
    self.node = nil
    self.portrait = Display:CreateUIModelRT(LEFT, PORTRAITS[self.shown], true, 100, Vector3.New(0, -0.62, 2.5),
                                            Vector3.New(0, 160, 0), nil, 480, 540, image, true, function(node)
        self.node, turner.rotateGameObject, turner.RTTextureObj = node, node, image.sceneObject
        -- One that was still loading when the panel closed can be removed only now.
        if not self.opened then Display:ClearAllModeDoll() end
    end)
    Display:ModifyLight(PORTRAIT_LIGHT, BRIGHT, 0)
end

--- The toon shader's own light for panels, in place of the sides' lights.
function P:UsePanelLight(flat)
    self.flat = flat
    for _, id in ipairs({self.left, self.right}) do
        local model = Display:GetModelObj(id)
        local actor = model and model:GetComponent(HostActorCtrl)
        if actor and flat then
            actor:OrthoGraphicMode("Window", ABOVE_THE_PANEL)
        elseif actor then
            actor:PerspectiveMode()
        end
    end
end

function P:OnOpen()
    LuaHelper.GetShowCharacterModel():ShowPlayerModel("Hero", 100, "Player", self:Find("Player").transform)

    local root = self:Find("Pair/Root").transform
    self.left = Display:CreateUIModel(LEFT, "Emberfox", 45, -105, 150, root)
    self.right = Display:CreateUIModel(RIGHT, "Sproutle", 45, 125, 150, root)
    for side, yaw in pairs({[LEFT] = -30, [RIGHT] = 30}) do
        Display:ModifyLight(side, BRIGHT, 0)
        Display:ModifyLightRotation(side, Vector3.New(35, yaw, 0))
    end

    self.shown, self.dim, self.flat = 0, false, false
    self:ShowPortrait()

    self:OnClick("Attack", function()
        Display:ModelPlayAnimation(self.left, AnimType.ATTACK)
        Display:ModelPlayAnimation(self.right, AnimType.HURT)
    end)
    self:OnClick("Dim", function()
        self.dim = not self.dim
        Display:ModifyLight(LEFT, self.dim and DIM or BRIGHT, 0)
    end)
    self:OnClick("Flat", function() self:UsePanelLight(not self.flat) end)
    self:OnClick("Next", function()
        if not self.node then return end
        Display:RemoveModelDoll(self.portrait)
        self:ShowPortrait()
    end)
end

function P:OnClose()
    LuaHelper.GetShowCharacterModel():HidePlayerModel()
    Display:ClearAllModeDoll()
end
