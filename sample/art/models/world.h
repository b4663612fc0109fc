/*
 * Declares the builders of ready-made pieces and whole backdrops, grouped by the source that
 * defines them. They return their result by value, so a caller can scale, turn and place its own
 * copy, as the scenery builders do with the pieces.
 */
#pragma once

#include "shape/model.h"
#include "shape/solids.h"

namespace rivod::art {

// buildings.cpp
Mesh House(Color roof);
Mesh Home();
Model Door();
Mesh GuildHall();
Mesh Tower();
Model Windmill();
Mesh Stall();
Mesh Tent();

// stonework.cpp
Mesh Well();
Mesh Fountain();
Mesh Gate();
Mesh Portal();
Mesh Pedestal();
Mesh Statue();
Mesh Wall();
Mesh Pillar();

// nature.cpp
Mesh RoundTree(Color crown);
Mesh PineTree();
Mesh PalmTree();
Mesh Bush();
Mesh Flowers();
Mesh GrassTuft();
Mesh Mushroom();
Mesh Rock();
Mesh BigRock();
Mesh Crystal();
Mesh Coral();
Mesh Seaweed();
Mesh Hill();
Mesh Mountain();
Mesh Cloud();

// props.cpp
Mesh Fence();
Mesh Bridge();
Mesh Dock();
// Comes with the clips "Closed" and "Open", which turn its "Lid" node.
Model Chest();
Mesh Barrel();
Mesh Crate();
Mesh Bench();
Mesh Lamp();
Mesh Signpost();
Mesh Banner(Color cloth);
Mesh Campfire();
Model Scarecrow();
Mesh Boat();
Mesh Airship();

// ground.cpp
Mesh FlatGround(Color color);
Mesh Plaza();
Mesh DirtPath();
Mesh PlankFloor();
Mesh Water();
/// The top is flat out to `radius`.
Mesh Island(float radius, Color top = kGrass);
Mesh Arena();

// scenery.cpp
Mesh MeadowScenery();
Mesh ArenaScenery();
Mesh IslandScenery();
Mesh MapScenery();

}  // namespace rivod::art
