/*
 * Builds a model as a list of nodes and gives its mesh at rest or posed. The constructor puts the
 * body at index 0, where the other methods expect it. AddBone merges parts into that body under
 * their bone's index, and Posed follows the index up through the parents.
 */
#include "shape/model.h"

#include <glm/common.hpp>
#include <numbers>
#include <stdexcept>

namespace rivod::art {

Model::Model(std::string name, Mesh body, std::string shader)
    : name(std::move(name)), nodes{{.name = "Body", .mesh = std::move(body), .shader = std::move(shader)}} {}

void Model::AddBone(std::string boneName, std::string parent, Vec3 position, Mesh part) {
    // The node isn't in the list yet, so the size is the index it will get: 1 for the first bone.
    for (Triangle& triangle : part.triangles) triangle.bone = static_cast<int>(nodes.size());
    nodes.push_back({std::move(boneName), std::move(parent), position});
    nodes.front().mesh += part;
    nodes.front().skinned = true;
}

int Model::IndexOf(const std::string& nodeName) const {
    const auto found = std::ranges::find(nodes, nodeName, &Node::name);
    if (found == nodes.end()) throw std::invalid_argument(name + " has no node " + nodeName);
    return static_cast<int>(found - nodes.begin());
}

Mesh Model::AtRest() const {
    Mesh whole;
    for (const Node& node : nodes) whole += node.mesh;
    return whole;
}

Mesh Model::Posed(const std::string& clipSuffix, float progress) const {
    const auto clip = std::ranges::find_if(clips, [&](const Clip& each) { return each.name.ends_with(clipSuffix); });
    if (clip == clips.end()) throw std::invalid_argument(name + " has no clip " + clipSuffix);
    Pose pose = clip->poseAt(progress);

    // Parts of their own that hang under a bone move with it.
    Mesh body = nodes.front().mesh;
    for (const Node& node : nodes) {
        if (&node == &nodes.front() || node.parent.empty() || node.mesh.triangles.empty()) continue;
        Mesh part = node.mesh;
        for (Triangle& triangle : part.triangles) triangle.bone = IndexOf(node.parent);
        body += part;
    }
    for (Triangle& triangle : body.triangles) {
        // Positions are at rest in the model's space, so the nearest bone must move the corner
        // first and its parents after it.
        for (const Node* node = &nodes[triangle.bone];; node = &nodes[IndexOf(node->parent)]) {
            // A node that the clip leaves out gets a fresh entry, which changes nothing: no
            // offset, no turn, a scale of 1.
            const NodePose& moved = pose[node->name];
            for (Corner& corner : triangle.corners) {
                const Vec3 local = (corner.position - node->position) * moved.scale;
                corner.position = node->position + moved.offset + Rotation(moved.angles) * local;
            }
            if (node->parent.empty()) break;
        }
    }
    return body;
}

// Needs at least one key, in order of progress. From (0, 0) to (1, 10), a progress of 0.25 gives
// 1.56.
float Keyed(float progress, std::initializer_list<Vec2> keys) {
    Vec2 before = *keys.begin();
    if (progress <= before.x) return before.y;
    for (const Vec2 key : keys) {
        if (progress <= key.x) return glm::mix(before.y, key.y, glm::smoothstep(before.x, key.x, progress));
        before = key;
    }
    return before.y;
}

float Swing(float progress, float cycles, float phase) {
    // The phase counts in cycles, so 0.25 starts at the peak.
    return std::sin(2 * std::numbers::pi_v<float> * (progress * cycles + phase));
}

}  // namespace rivod::art
