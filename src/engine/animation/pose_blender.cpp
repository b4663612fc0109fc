/*
 * Mixes clips, added layer by layer, into one value for each animated property and then writes the
 * results to the components. Add gathers weighted sums in channels that clips share, and Apply
 * divides, writes and empties them. Earlier layers take precedence, as later ones get only the
 * weight that is left. The bindings from clips to channels are looked up once and kept until
 * Forget.
 */
#include "engine/animation/pose_blender.h"

#include "engine/core/scene_object.h"

namespace rivod::engine {
namespace {

constexpr float kNoWeight = 1e-4f;

Vector4 RotationOfAngles(Vector4 angles) {
    const Quaternion rotation = Quaternion::Euler(angles.XYZ());
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

}  // namespace

void PoseBlender::Channel::Mix(Vector4 value, float share) {
    // A quaternion and its negative are one rotation, and only those on the same side may be added up.
    const bool opposed = property.isRotation && Vector4::Dot(sum, value) < 0;
    sum += value * (opposed ? -share : share);
    weight += share;
}

void PoseBlender::Add(const AnimationClip& clip, float time, float weight) {
    for (const BoundTrack& bound : Bind(clip).tracks) {
        Channel& channel = m_channels[bound.channel];
        // At a channel's first track in a new layer, the weight so far is frozen as `covered`, so
        // clips within one layer don't take from each other. After a layer of weight 0.75, a clip
        // of weight 1 gets a share of 0.25.
        if (std::exchange(channel.layer, m_layer) != m_layer) channel.covered = channel.weight;
        const float share = weight * (1 - channel.covered);
        if (!(share > kNoWeight)) continue;
        const Vector4 value = bound.track->Evaluate(time);
        channel.Mix(bound.isEuler ? RotationOfAngles(value) : value, share);
    }
}

void PoseBlender::Apply() {
    NextLayer();
    // By index: activating an object runs callbacks, which may play further clips.
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        Channel& channel = m_channels[i];
        if (channel.weight == 0) continue;
        const AnimatedProperty& property = channel.property;
        Component* component = property.component.Get();
        // Weight that the clips leave over goes to the property's present value, so a lone clip at
        // 0.25 moves it a quarter of the way.
        if (component && channel.weight < 1 - kNoWeight) {
            channel.Mix(property.get(*component, property.shaderProperty), 1 - channel.weight);
        }
        // The sums are emptied even when the component is gone, or they would leak into the next
        // round.
        const Vector4 value = std::exchange(channel.sum, {}) / std::exchange(channel.weight, 0.f);
        if (component) property.set(*component, property.shaderProperty, value);
    }
}

void PoseBlender::Forget(const AnimationClip& clip) {
    std::erase_if(m_bindings, [&](const Binding& binding) { return binding.clipId == clip.InstanceId(); });
}

// Tracks whose node or component is not found are left out, and stay so until Forget drops the
// binding. A binding points to the clip's own tracks, so it must not be used after they are gone.
const PoseBlender::Binding& PoseBlender::Bind(const AnimationClip& clip) {
    const auto known = std::ranges::find(m_bindings, clip.InstanceId(), &Binding::clipId);
    if (known != m_bindings.end()) return *known;

    Binding binding{clip.InstanceId(), {}};
    for (const AnimationTrack& track : clip.Tracks()) {
        const Handle<Transform> target = m_root->GetTransform()->Find(track.path);
        if (!target) continue;
        const AnimatedProperty property = AnimatedProperty::Find(*target->Object(), track.property);
        if (!property.component) continue;
        const std::size_t channel = std::ranges::find(m_channels, property, &Channel::property) - m_channels.begin();
        if (channel == m_channels.size()) m_channels.push_back({property});
        binding.tracks.push_back({&track, channel, track.property == AnimatedProperty::kEulerAngles});
    }
    return m_bindings.emplace_back(std::move(binding));
}

}  // namespace rivod::engine
