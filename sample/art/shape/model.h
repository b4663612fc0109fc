#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "shape/mesh.h"

namespace rivod::art {

/// How a node differs from its rest.
struct NodePose {
    Vec3 offset{};
    Vec3 angles{};
    Vec3 scale{1};
};

/// By node name.
using Pose = std::map<std::string, NodePose>;

struct Clip {
    std::string name;
    float seconds;
    /// "Once", "Loop" or "Clamp".
    std::string wrap;
    std::function<Pose(float progress)> poseAt;
};

struct Node {
    std::string name;
    /// Empty at the top. A parent comes before its children.
    std::string parent;
    /// This and the mesh are in the model's space, at rest.
    Vec3 position{};
    Mesh mesh;
    std::string shader = "Lit";
    bool skinned = false;
};

struct Model {
    /// With a "Body" node that holds the mesh.
    explicit Model(std::string name, Mesh body = {}, std::string shader = "Lit");

    /// Adds a node, and to the body a part that follows it.
    void AddBone(std::string boneName, std::string parent, Vec3 position, Mesh part = {});
    int IndexOf(const std::string& nodeName) const;

    /// All its meshes as one.
    Mesh AtRest() const;
    /// The body with the parts under its bones, as it stands at a moment of the clip whose name ends in `clipSuffix`.
    Mesh Posed(const std::string& clipSuffix, float progress) const;

    void WriteGlb(const std::filesystem::path& file) const;

    std::string name;
    std::vector<Node> nodes;
    std::vector<Clip> clips;
};

/// Eases from key to key, each a (progress, value) pair, and holds the ends.
float Keyed(float progress, std::initializer_list<Vec2> keys);
/// A sine that runs through whole cycles as the progress goes from 0 to 1.
float Swing(float progress, float cycles = 1, float phase = 0);

}  // namespace rivod::art
