-- Every road of the update on an Android phone with a mini client, whose package holds hardly a bundle.
require("support.roads").play("Android", "mini")
