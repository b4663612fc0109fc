-- Every road of the update on an Android phone whose package holds its bundles as they are.
require("support.roads").play("Android", "plain")
