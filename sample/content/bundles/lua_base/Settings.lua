-- The player's settings. The host reads GraphicLevel and LanguageType from the same preference when it starts.
Settings = {}

local cjson = require "cjson"
local KEY = "GameSetting"
local values = cjson.decode(PlayerPrefsX.Get(KEY) or "{}")
local DEFAULTS = {GraphicLevel = 1, MusicVolume = 0.6, SoundVolume = 0.8}

function Settings.Get(name)
    return values[name] or DEFAULTS[name]
end

function Settings.Set(name, value)
    values[name] = value
    -- Stored settings without a level would have the host pick the middle one.
    values.GraphicLevel = Settings.Get("GraphicLevel")
    PlayerPrefsX.Set(KEY, cjson.encode(values))
end

-- The host's built-in texts are Chinese until a language is saved, so a first start saves the one that the string
-- tables were chosen in for this device.
function Settings.SaveFirstLanguage()
    if not values.LanguageType then Settings.Set("LanguageType", Tr("English|Chinese")) end
end
