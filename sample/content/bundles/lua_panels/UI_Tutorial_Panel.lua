-- A short lesson in the town: two buttons, a sign in the world, and a walk.
local P = Panel.Define("UI_Tutorial_Panel")

local Object = HostEngine.Object

local MENU_BUTTON, MENU_CLOSE = "UI_Hud_Panel/Button_Menu", "UI_Menu_Panel/Window/Close"
local ARROW = "Tutorial_PathArrow"
local GUILD_ANCHOR, CAPTAIN = 12, "Npc_root/Npc_3"
local SEARCH_SECONDS, POLL_SECONDS, ARRIVED_DISTANCE = 10, 0.1, 2.4

function P:OnOpen()
    self.helper = self.root:GetComponent(TutorialHelper)
    self:OnClick("Hint/Button_Skip", self.Close)
    self:OpenTheMenu()
end

function P:OnClose()
    self.step = nil
    self:HidePath()
end

function P:Begin(step, hint)
    self.step = step
    self.helper.AnyClickAction = nil
    self:SetText("Hint/Text", hint)
    self:Highlight(nil)
end

function P:Highlight(object, letClicksThrough)
    for _, name in ipairs({"Dim", "Proxy", "Arrow"}) do self:Find(name):SetActive(object ~= nil) end
    if not object then return self.helper:ReleaseFollow() end
    self.helper:SetTarget(object.transform, letClicksThrough == true)
    self.helper:ArrowFollow(ElementSide.Bottom)
end

--- Gives the lesson up when the object does not appear.
function P:WhenFound(path, delay, onFound)
    self.helper.FindAction = function(object)
        if object then onFound(object) else self:Close() end
    end
    self.helper:FindGameObject(path, delay, SEARCH_SECONDS)
end

function P:When(holds, next)
    self.helper:Wait(POLL_SECONDS, function()
        if holds() then next(self) else self:When(holds, next) end
    end)
end

-- The mask takes every click, and the block over the button hands its own on.
function P:OpenTheMenu()
    self:Begin("menu", "Everything starts at the menu. Tap it!|一切都从菜单开始，点一下吧！")
    self:WhenFound(MENU_BUTTON, 0, function(button)
        self:Highlight(button)
        self.helper:CoypBatch({"UI_Hud_Panel/Player"}, self:Find("Copies").transform)
        self:Find("Block"):SetActive(true)
        self.helper:ForwardEvent(button)
        self.helper.EventAction = function()
            Util.ClearChild(self:Find("Copies").transform)
            self:Find("Block"):SetActive(false)
            self:CloseTheMenu()
        end
    end)
end

function P:CloseTheMenu()
    self:Begin("close", "There is plenty to try later. Close it for now.|这里的内容以后再试，先关上它。")
    self:WhenFound(MENU_CLOSE, 0, function(button)
        self:Highlight(button, true)
        self:When(function() return not UI_Menu_Panel.opened end, self.ReadTheSign)
    end)
end

function P:ReadTheSign()
    self:Begin("sign", "Signs tell you what is inside. Tap anywhere.|招牌会告诉你里面是什么。点击任意位置继续。")
    local _, sign = LuaHelper.GetGameTownSceneControl():GetSceneBubbleInfo(GUILD_ANCHOR, nil)
    self:Highlight(sign.UIRootObj)
    self.helper.AnyClickAction = function() self:WalkThere() end
end

function P:WalkThere()
    self:Begin("walk", "Now follow the arrows to Captain Oak.|现在跟着箭头去找橡木队长。")
    local player, captain = LuaHelper.GetGameTownSceneControl().OwnPlayerObj.transform, HostEngine.SceneObject.Find(CAPTAIN).transform
    TutorialNav.Instance.Distance = 0.9
    TutorialNav.Instance:SetTarget(ARROW, CAPTAIN)
    self.pointer = Object.Instantiate(self:Find("Templates/Pointer"), player):GetComponent(TutorialLookAt)
    self.pointer:ResetTransform()
    self.pointer:LookAt(CAPTAIN)
    self:When(function() return (player.position - captain.position).magnitude < ARRIVED_DISTANCE end, self.Finish)
end

function P:Finish()
    self:Begin("done", "Well done! The town is yours.|做得好！去镇上逛逛吧。")
    self:HidePath()
    Audio.Play(Audio.Sound.Confirm)
    self.helper:Wait(2, function() self:Close() end)
end

function P:HidePath()
    if not self.pointer then return end
    TutorialNav.Instance:Hide()
    if not Object.IsNull(self.pointer) then Object.Destroy(self.pointer.sceneObject) end
    self.pointer = nil
end
