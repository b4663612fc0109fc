local P = Panel.Define("UI_Effects_Panel")

local Vector3 = HostEngine.Vector3

local HOLD_SECONDS, FLIGHT_SECONDS = 0.5, 0.7
local THROW_HEIGHT = Vector3.New(0, 200, 0)
local REWARD_ARRIVAL = 1

function P:OnOpen()
    self.coins = 0
    self:OnClick("Window/Buttons/Claim", self.Claim)
    self:OnClick("Window/Buttons/Feed", self.Feed)
    self:OnClick("Window/Buttons/Pat", self.Pat)
    self:OnClick("Window/Buttons/Asleep", function(_, _, isOn) self:SetAsleep(isOn) end)
    self:SetAsleep(false)
end

function P:SetAsleep(asleep)
    self.asleep = asleep
    UITools.SetGrayImageGo(self.root, asleep, "Window/Pet")
    UITools.SetButtonGray(self:Find("Window/Buttons/Feed"), asleep)
end

function P:Claim()
    self:Find("Window/Reward", EffectPlayer):PlayEffect(0, 0, 0, FLIGHT_SECONDS, HOLD_SECONDS)
    -- A new claim restarts the flight, and by its id the wait too.
    self.coins = self.coins + 1
    self.root:GetComponent(DelayTimeRemove):SetDelayCallBackById(HOLD_SECONDS + FLIGHT_SECONDS, function()
        self:SetText("Window/Purse/Count", self.coins)
    end, REWARD_ARRIVAL)
end

local function ShowUntilFinished(tween)
    tween.sceneObject:SetActive(true)
    tween:WhenFinished(function() tween.sceneObject:SetActive(false) end)
end

function P:Feed()
    if self.asleep then return end
    local from, to = self:Find("Window/Tree").transform.localPosition, self:Find("Window/Pet").transform.localPosition
    local throw = Glide.TweenBezier.Begin(self:Find("Window/Apple"), true, FLIGHT_SECONDS)
    throw:SetPath(from, (from + to) / 2 + THROW_HEIGHT, to)
    ShowUntilFinished(throw)
end

function P:Pat()
    ShowUntilFinished(Glide.TweenGameObjectTranslate.Begin(self:Find("Window/Heart"), self:Find("Window/Buttons/Pat"),
                                                           self:Find("Window/Pet"), FLIGHT_SECONDS))
end
