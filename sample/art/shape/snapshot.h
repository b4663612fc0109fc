#pragma once

#include "paint/picture.h"
#include "shape/mesh.h"

namespace rivod::art {

struct Shot {
    Vec3 eye;
    Vec3 target;
    /// From the picture's top to its bottom.
    float fieldOfView = 35;

    Vec3 towardsSun{0.5f, 0.75f, 0.6f};
    Color sunlight{0.46f, 0.4f, 0.27f, 1};
    Color ambient{0.66f, 0.69f, 0.79f, 1};
    /// Shadows are cast within this distance of the target.
    float shadowRange = 25;

    /// A light that casts no shadows, and whose colour is its strength close by.
    Vec3 lampPosition{};
    Color lamplight = kBlack;

    /// With an alpha of 0 the air is clear.
    Color haze = kWhite.Alpha(0);
    float hazeDistance = 90;
};

/// Photographs a mesh over what the picture holds: for portraits and backdrops that match the models.
void DrawSnapshot(Picture& picture, const Mesh& mesh, const Shot& shot);

}  // namespace rivod::art
