#pragma once

#include <vector>

#include "engine/animation/animated_property.h"
#include "engine/animation/animation_clip.h"

namespace rivod::engine {

/// Mixes clips onto one object's tree: Add those of the highest layer, call NextLayer, and so on down; then Apply.
/// Each property is covered on its own, so a clip that moves only an arm leaves the legs to the layers below.
class PoseBlender {
public:
    explicit PoseBlender(Handle<SceneObject> root) : m_root(root) {}

    /// The weights of one layer must add up to 1 at most.
    void Add(const AnimationClip& clip, float time, float weight);
    void NextLayer() { ++m_layer; }
    /// Writes the properties that were touched. Weight that no clip took stays with the present value, so a clip that
    /// fades in from nothing starts at the pose that is there.
    void Apply();

    /// Gives back what was kept about the clip's objects.
    void Forget(const AnimationClip& clip);

private:
    struct Channel {
        AnimatedProperty property;
        Vector4 sum;
        float weight = 0;
        /// The weight that the layers above `layer` took.
        float covered = 0;
        unsigned layer = 0;

        void Mix(Vector4 value, float share);
    };
    struct BoundTrack {
        const AnimationTrack* track;
        std::size_t channel;
        bool isEuler;
    };
    struct Binding {
        int clipId;
        std::vector<BoundTrack> tracks;
    };

    const Binding& Bind(const AnimationClip& clip);

    Handle<SceneObject> m_root;
    std::vector<Channel> m_channels;
    std::vector<Binding> m_bindings;
    unsigned m_layer = 1;
};

}  // namespace rivod::engine
