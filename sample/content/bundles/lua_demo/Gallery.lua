-- Portraits on a ring: a swipe turns it, and a tap on the nearest one greys it out or brings it back.
local Gallery = {}

local ALIAS, SCENE = 60, "Scenes_Gallery"
local PORTRAITS = {"Hero", "Emberfox", "Sproutle", "Puddlet", "Elder"}

local function SetUp()
    local ring, gray = HostEngine.SceneObject.Find("Scenes_Gallery/Gallery"):GetComponent(EnhancedScrollView), {}
    for _, name in ipairs(PORTRAITS) do ring:SetPageGrayState(name, false) end
    ring.CenterFunc = function(_, settled)
        if settled then Audio.Play(Audio.Sound.Click) end
    end
    ring.ClickFunc = function(portrait)
        gray[portrait.name] = not gray[portrait.name]
        ring:SetPageGrayState(portrait.name, gray[portrait.name])
    end
    ring:InitScroll(PORTRAITS, 1)
    Gallery.ring = ring
end

function Gallery.Open()
    World.GoTo(ALIAS, SCENE, SetUp, function() Gallery.ring = nil end)
end

return Gallery
