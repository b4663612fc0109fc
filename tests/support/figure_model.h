/*
 * Builds a glTF model in two parts that tests can alter: a JSON tree and the binary numbers that
 * it describes. The constructor parses a skeleton with empty lists, then adds the mesh, the bones
 * and the clips, and Bytes wraps the current state as one binary file. Numbers go through
 * AddAccessor, which makes one buffer view and one accessor together, so their indices agree. The
 * skeleton names accessors 0 to 4 in advance, so the mesh must be added first and the bind poses
 * next.
 */
#pragma once

#include <string>
#include <vector>

#include "base/format.h"
#include "base/json.h"
#include "engine/math/math.h"

namespace rivod::test {

/// A small glTF file: a red, skinned column of 0.6 x 1.8 x 0.6 on the chain of bones "Bone0/Bone1/...", with the empty
/// node "Hand" at the file's x = 1. Its clips last 1 s: "Walk" loops and sways every bone, and "Attack" bends Bone1
/// forward by a right angle at 0.5 s, when it raises the event "Hit". Change `json` or `data` to corrupt it.
class FigureModel {
public:
    // The accessors of the mesh.
    enum Accessor { kPositions, kIndices, kJoints, kWeights, kBindPoses };

    // Needs at least two bones, because "Attack" turns Bone1. Two bones make each step 1.8 / 2 =
    // 0.9 high.
    explicit FigureModel(int bones = 2) : m_bones(bones), m_step(1.8f / static_cast<float>(bones)) {
        json = base::Json::Parse(R"({
            "asset": {"version": "2.0"}, "scenes": [{"nodes": [0, 1, 2]}], "accessors": [], "bufferViews": [],
            "nodes": [{"name": "Body", "mesh": 0, "skin": 0}, {"name": "Hand", "translation": [1, 1, 0.5]}],
            "meshes": [{"name": "Column", "primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 2, "WEIGHTS_0": 3},
                                                          "indices": 1, "material": 0}]}],
            "materials": [{"name": "Red", "pbrMetallicRoughness": {"baseColorFactor": [1, 0.1, 0.1, 1]}}],
            "skins": [{"inverseBindMatrices": 4, "joints": []}],
            "animations": [
                {"name": "Walk", "channels": [], "samplers": [], "extras": {"wrap": "Loop"}},
                {"name": "Attack", "channels": [], "samplers": [], "extras": {"events": [{"time": 0.5, "method": "Hit"}]}}]})");
        AddMesh();
        AddSkeleton();
        // Turns add up along the chain, so the tip sways by 12 degrees however many bones share
        // it: two bones take 6 each. Start and end are equal, so the loop has no jump.
        const float sway = 12.f / static_cast<float>(bones);
        for (int bone = 0; bone < bones; ++bone) AddTurn(0, bone, {0, 0, 1}, {sway, -sway, sway});
        AddTurn(1, 0, {1, 0, 0}, {0, 0, 0});
        AddTurn(1, 1, {1, 0, 0}, {0, 90, 0});
    }

    base::Json& Entry(std::string_view list, int index) { return json.Find(list)->AsArray().at(index); }
    /// Where an accessor's numbers start in `data`.
    std::size_t OffsetOf(Accessor accessor) { return Entry("bufferViews", accessor).At("byteOffset").AsInt(); }

    /// As a .glb file.
    std::string Bytes() const {
        // Works on a copy, so `json` never gains a "buffers" entry and the length written is that
        // of `data` at this call.
        base::Json whole = json;
        whole.Set("buffers", base::Json::Array{base::Json::Object{{"byteLength", data.size()}}});
        std::string text = whole.Dump();
        // Chunks must end on a multiple of four bytes, and JSON is padded with spaces: 1001 bytes
        // become 1004.
        text.resize((text.size() + 3) / 4 * 4, ' ');
        const auto word = [](std::size_t value) { return Raw(std::vector{static_cast<std::uint32_t>(value)}); };
        // The 28 bytes are the file's header of 12 and two chunk headers of 8. "BIN\0" needs its
        // length given, or the string would end before the zero.
        return "glTF" + word(2) + word(28 + text.size() + data.size()) + word(text.size()) + "JSON" + text +
               word(data.size()) + std::string("BIN\0", 4) + data;
    }

    base::Json json;
    std::string data;

private:
    static constexpr int kUnsignedShort = 5123;
    static constexpr int kFloat = 5126;

    template <class T>
    static std::string Raw(const std::vector<T>& list) {
        return {reinterpret_cast<const char*>(list.data()), list.size() * sizeof(T)};
    }

    static int Append(base::Json& owner, std::string_view list, const std::string& entry) {
        base::Json::Array& entries = owner.Find(list)->AsArray();
        entries.push_back(base::Json::Parse(entry));
        return static_cast<int>(entries.size()) - 1;
    }

    template <class T>
    int AddAccessor(const std::vector<T>& list, std::string_view type, int component = kFloat) {
        // Must come before `data` grows, since its present size is where the list will start. With
        // two bones, 48 positions of 12 bytes put the indices at offset 576.
        const int view = Append(json, "bufferViews",
                                base::Format(R"({{"buffer": 0, "byteOffset": {0}, "byteLength": {1}}})", data.size(),
                                             list.size() * sizeof(T)));
        data += Raw(list);
        return Append(json, "accessors",
                      base::Format(R"({{"bufferView": {0}, "componentType": {1}, "count": {2}, "type": "{3}"}})", view,
                                   component, list.size(), type));
    }

    /// A box for each bone.
    void AddMesh() {
        using engine::Vector3;
        std::vector<Vector3> positions;
        std::vector<std::uint16_t> indices;
        std::vector<std::array<std::uint16_t, 4>> joints;
        for (std::uint16_t bone = 0; bone < m_bones; ++bone) {
            for (const Vector3 normal : {Vector3::Right(), Vector3::Left(), Vector3::Up(), Vector3::Down(),
                                         Vector3::Forward(), Vector3::Back()}) {
                // Shifting the normal's components gives a unit vector at right angles to it, and
                // the cross product gives the second edge direction of the face.
                const Vector3 u{normal.y, normal.z, normal.x}, v = Vector3::Cross(normal, u);
                // Comes before the corners are added, while the size is still the index of the
                // first: a box's second face gets 4 5 6 4 6 7.
                for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(positions.size() + corner);
                for (const Vector3 corner : {normal - u - v, normal + u - v, normal + u + v, normal - u + v}) {
                    // Corners lie at 1 or -1 on each axis, so these are half sizes. With two
                    // bones, the upper box reaches from 0.9 to 1.8.
                    positions.push_back(Vector3::Scale(corner, {0.3f, m_step / 2, 0.3f}) +
                                        Vector3{0, m_step * (bone + 0.5f), 0});
                    joints.push_back({bone, 0, 0, 0});
                }
            }
        }
        AddAccessor(positions, "VEC3");
        AddAccessor(indices, "SCALAR", kUnsignedShort);
        AddAccessor(joints, "VEC4", kUnsignedShort);
        AddAccessor(std::vector<engine::Vector4>(positions.size(), {1, 0, 0, 0}), "VEC4");
    }

    void AddSkeleton() {
        std::vector<engine::Matrix4> bindPoses;
        for (int bone = 0; bone < m_bones; ++bone) {
            // Nodes 0 and 1 are "Body" and "Hand", so a bone is node bone + 2 and its child, added
            // in the next pass, bone + 3.
            const std::string child = bone + 1 < m_bones ? std::to_string(bone + 3) : "";
            const int node =
                Append(json, "nodes",
                       base::Format(R"({{"name": "Bone{0}", "translation": [0, {1}, 0], "children": [{2}]}})", bone,
                                    bone ? m_step : 0, child));
            Append(Entry("skins", 0), "joints", std::to_string(node));
            // Undoes the bone's height in the whole model, not its offset from its parent, which
            // is why it grows with the index.
            bindPoses.push_back(engine::Matrix4::Translate({0, -m_step * static_cast<float>(bone), 0}));
        }
        AddAccessor(bindPoses, "MAT4");
    }

    /// With keys at 30 a second, as an exporter would write them.
    void AddTurn(int clip, int bone, engine::Vector3 axis, engine::Vector3 startMiddleEnd) {
        const auto [start, middle, end] = startMiddleEnd;
        std::vector<float> times;
        std::vector<engine::Quaternion> turns;
        for (int key = 0; key <= 30; ++key) {
            const float time = times.emplace_back(static_cast<float>(key) / 30);
            // The angle goes from start to middle in the first half and on to end in the second.
            // Key 15 falls at exactly 0.5 s, so "Attack" reaches its full 90 degrees at its
            // event's time.
            turns.push_back(engine::Quaternion::AngleAxis(
                time < 0.5f ? engine::Lerp(start, middle, 2 * time) : engine::Lerp(middle, end, 2 * time - 1), axis));
        }
        const int input = AddAccessor(times, "SCALAR"), output = AddAccessor(turns, "VEC4");
        base::Json& animation = Entry("animations", clip);
        const int sampler =
            Append(animation, "samplers", base::Format(R"({{"input": {0}, "output": {1}}})", input, output));
        Append(animation, "channels",
               base::Format(R"({{"target": {{"node": {0}, "path": "rotation"}}, "sampler": {1}}})", bone + 2, sampler));
    }

    int m_bones;
    float m_step;
};

}  // namespace rivod::test
