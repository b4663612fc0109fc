require "Base/Home"
require "Base/Guild"
require "Base/Island"
require "Base/WorldMap"
require "Base/GL_AdventureLevelCtrl"
require "Base/AdventureMap"

return {
    {id = "Home", title = "Home|家园", open = Home.Open, close = World.ReturnToTown},
    {id = "Guild", title = "Guild|公会", open = Guild.Open, close = World.ReturnToTown},
    {id = "Island", title = "Island|海岛", open = Island.Open, close = World.ReturnToTown},
    {id = "Map", title = "World map|世界地图", open = WorldMap.Open, close = World.ReturnToTown},
    {id = "Adventure", title = "Adventure|冒险", open = GL_AdventureLevelCtrl.Open, close = World.ReturnToTown},
    {id = "AdventureMap", title = "Adventure map|冒险地图", open = AdventureMap.Open, close = World.ReturnToTown},
    {id = "AdventureTest", title = "Adventure test|冒险测试", open = GL_AdventureLevelCtrl.OpenTest, close = World.ReturnToTown},
    {id = "Lagoon", title = "Under water|水下",
     open = function()
         World.GoTo(2, "Scenes_Lagoon", function() Panel.Open("UI_Lagoon_Panel") end, function() UI_Lagoon_Panel:Close() end)
     end,
     close = World.ReturnToTown},
}
