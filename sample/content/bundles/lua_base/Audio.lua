-- Music and sounds by name. The numbers are rows of ui/AudioConfig.
Audio = {
    Music = {Town = 101, Battle = 102},
    Sound = {
        Click = 201, Confirm = 202, Cancel = 203, Coin = 204, Door = 205, Step = 206, Swing = 207, Hit = 208,
        Fire = 209, Splash = 210, Heal = 211, Chest = 212, Victory = 213, Fountain = 214, Coins = 215,
    },
}

local manager = LuaHelper.GetAudioManager()

function Audio.Init()
    manager:Init()
    Audio.SetMusicVolume(Settings.Get("MusicVolume"))
    Audio.SetSoundVolume(Settings.Get("SoundVolume"))
    manager.SkillVolume = 1
end

function Audio.Clear() manager:Clear() end
function Audio.SetMusicVolume(volume) manager:SetBgmVolume(volume) end
function Audio.SetSoundVolume(volume) manager:SetSEVolume(volume) end
function Audio.PlayMusic(id) manager:Play(SoundType.BGM, id) end
function Audio.StopMusic() manager:StopBGM() end
function Audio.Play(id) return manager:Play(SoundType.SE, id) end

--- The host calls this for a click on a control without a SoundID.
function Audio.PressButtonSound()
    Audio.Play(Audio.Sound.Click)
end
