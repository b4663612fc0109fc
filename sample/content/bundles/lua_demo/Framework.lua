local Playground = require "Demo/Playground"

return {
    {id = "Settings", title = "Settings|设置", panel = "UI_Settings_Panel"},
    {id = "Services", title = "Daily life|日常", panel = "UI_Services_Panel"},
    {id = "Resources", title = "Resources|资源", panel = "UI_Resources_Panel"},
    {id = "Playground", title = "Tap anything|点点看", open = Playground.Open, close = Playground.Close},
}
