return {
    {id = "Lagoon", title = "Under water|水下",
     open = function()
         World.GoTo(2, "Scenes_Lagoon", function() Panel.Open("UI_Lagoon_Panel") end, function() UI_Lagoon_Panel:Close() end)
     end,
     close = World.ReturnToTown},
}
