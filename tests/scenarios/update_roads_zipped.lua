-- Every road of the update on an iPhone whose package holds its bundles packed, to be unpacked on the first run.
require("support.roads").play("iOS", "zipped")
