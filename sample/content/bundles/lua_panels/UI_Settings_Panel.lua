local P = Panel.Define("UI_Settings_Panel")

local Slider, Toggle = HostEngine.UI.Slider, HostEngine.UI.Toggle
local LEVELS = {"High", "Medium", "Low"}

function P:OnOpen()
    self:BindVolume("Window/Music", "MusicVolume", Audio.SetMusicVolume)
    self:BindVolume("Window/Sound", "SoundVolume", Audio.SetSoundVolume)
    self:OnClick("Window/Town", function() Audio.PlayMusic(Audio.Music.Town) end)
    self:OnClick("Window/Battle", function() Audio.PlayMusic(Audio.Music.Battle) end)

    for level, name in ipairs(LEVELS) do
        self:BindChoice("Window/Graphics/" .. name, level == Settings.Get("GraphicLevel"), function()
            Settings.Set("GraphicLevel", level)
            DeviceTool.ApplyGraphicLevel(level)
        end)
    end
    local saved = Settings.Get("LanguageType")
    for _, language in ipairs({"English", "Chinese"}) do
        self:BindChoice("Window/Language/" .. language, language == saved, function() Settings.Set("LanguageType", language) end)
    end

    self:Find("Window/PowerSave", Toggle).isOn = HostEngine.Application.targetFrameRate < HostFramework.AppConst.GameFrameRate
    self:OnClick("Window/PowerSave", function(_, _, isOn) DeviceTool.PowerSaveMode(isOn) end)

    local probe = self.root:GetComponent(REZuzodova)
    probe.RefreshAction = function()
        self:SetText("Window/Device", ("%d × %d     %.0f FPS     %.0f MB"):format(
            DeviceTool.RealWidth, DeviceTool.RealHeight, probe.FPS, REZuzodova.TotalUsedMemory))
    end
end

function P:BindVolume(path, setting, apply)
    self:Find(path, Slider).value = Settings.Get(setting)
    self.behaviour:AddValueChange(self:Find(path), function(_, volume)
        Settings.Set(setting, volume)
        apply(volume)
    end)
end

function P:BindChoice(path, chosen, choose)
    if chosen then self:Find(path, Toggle).isOn = true end
    self:OnClick(path, function(_, _, isOn)
        if isOn then choose() end
    end)
end
