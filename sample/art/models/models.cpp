/*
 * Passes the finished actors and world models to an Output under fixed names. AddActors forwards
 * what AllActors returns to the art_actors group. AddWorldModels calls the builders one by one and
 * puts the results in art_world. The strings given here, not the function names, become the model
 * names, and they are written to be distinct.
 */
#include "models/models.h"

#include "models/actor.h"
#include "models/world.h"

namespace rivod::art {

void AddActors(Output& output) {
    for (const Model& actor : AllActors()) output.AddModel("art_actors", actor);
}

void AddWorldModels(Output& output) {
    // Wraps a plain mesh in a Model that has only a name and a shape.
    const auto add = [&](const char* name, const Mesh& mesh) { output.AddModel("art_world", Model(name, mesh)); };
    // These builders already return a Model, with its own name, so they bypass add. The list
    // compiles only while all of them have the same signature.
    for (const auto build : {Door, Windmill, Chest, Scarecrow}) output.AddModel("art_world", build());

    add("HouseRed", House(kRed));
    add("HouseBlue", House(kBlue));
    // The name says green, but the roof is teal.
    add("HouseGreen", House(kTeal));
    add("Home", Home());
    add("GuildHall", GuildHall());
    add("Tower", Tower());
    add("Stall", Stall());
    add("Tent", Tent());
    add("Well", Well());
    add("Fountain", Fountain());
    add("Gate", Gate());
    add("Portal", Portal());
    add("Statue", Statue());
    add("Pedestal", Pedestal());
    add("Wall", Wall());
    add("Pillar", Pillar());

    add("TreeRound", RoundTree(kLeaf));
    // The same tree as TreeRound; only the crown's colour differs.
    add("TreeBlossom", RoundTree(kPink));
    add("TreePine", PineTree());
    add("TreePalm", PalmTree());
    add("Bush", Bush());
    add("Flowers", Flowers());
    add("Grass", GrassTuft());
    add("Mushroom", Mushroom());
    add("Rock", Rock());
    add("RockBig", BigRock());
    add("Crystal", Crystal());
    add("Coral", Coral());
    add("Seaweed", Seaweed());
    add("Hill", Hill());
    add("Mountain", Mountain());
    add("Cloud", Cloud());

    add("Fence", Fence());
    add("Bridge", Bridge());
    add("Dock", Dock());
    add("Barrel", Barrel());
    add("Crate", Crate());
    add("Bench", Bench());
    add("Lamp", Lamp());
    add("Signpost", Signpost());
    add("Banner", Banner(kRed));
    add("Campfire", Campfire());
    add("Boat", Boat());
    add("Airship", Airship());

    add("GroundGrass", FlatGround(kGrass));
    add("GroundSand", FlatGround(kSand));
    add("Plaza", Plaza());
    add("Path", DirtPath());
    add("Floor", PlankFloor());
    add("Water", Water());
    // The two radii fall on either side of Island's limit of 8, so Islet gets fewer sides and a
    // narrower beach.
    add("Island", Island(16));
    add("Islet", Island(4));
    add("Arena", Arena());

    add("SceneryMeadow", MeadowScenery());
    add("SceneryArena", ArenaScenery());
    add("SceneryIsland", IslandScenery());
    add("SceneryMap", MapScenery());
}

}  // namespace rivod::art
