/*
 * Checks and completes a clip's tracks once, in the constructor, and then answers questions about
 * time. Evaluate relies on that work: it needs at least one key, keys in order, and tangents for
 * each key of a Smooth track. WrapTime turns played time into a place within the clip, whereas
 * Passes takes the unwrapped times, because it has to see the rounds between them.
 */
#include "engine/animation/animation_clip.h"

#include "engine/animation/pose_blender.h"

namespace rivod::engine {
namespace {

using Interpolation = AnimationTrack::Interpolation;

void Check(const AnimationTrack& track) {
    const auto fail = [&](std::string_view what) {
        throw base::Error("track \"{0}\" of \"{1}\": {2}", track.property, track.path, what);
    };
    if (!AnimatedProperty::IsKnown(track.property)) fail("unknown property");
    if (track.keys.empty()) fail("no keys");
    if (!track.tangents.empty() && track.tangents.size() != track.keys.size())
        fail("tangents and keys differ in number");
    for (const auto& [time, value] : track.keys) {
        if (!IsFinite(time) || !IsFinite(value)) fail("a key is not a finite number");
    }
    for (const auto& [in, out] : track.tangents) {
        if (!IsFinite(in) || !IsFinite(out)) fail("a tangent is not a finite number");
    }
    // Two keys may share a time, which makes the value jump there.
    if (!std::ranges::is_sorted(track.keys, {}, &AnimationTrack::Key::time)) fail("the keys are out of order");
}

/// Puts each quaternion on the side of the one before, so that mixing neighbours takes the short way.
void AlignRotations(AnimationTrack& track) {
    for (std::size_t i = 1; i < track.keys.size(); ++i) {
        // A quaternion and its negative are the same rotation, so the flip changes only the path
        // between keys. Going in order matters, since each key is compared with one already
        // aligned.
        if (Vector4::Dot(track.keys[i - 1].value, track.keys[i].value) < 0) track.keys[i].value *= -1;
    }
}

/// Flat at the ends and wherever a number turns back or rests, so that the curve never swings past a key.
void WorkOutTangents(AnimationTrack& track) {
    track.tangents.resize(track.keys.size());
    for (std::size_t i = 1; i + 1 < track.keys.size(); ++i) {
        const AnimationTrack::Key &previous = track.keys[i - 1], &key = track.keys[i], &next = track.keys[i + 1];
        // A jump has no slope, and its gap of zero would be a divisor below.
        if (previous.time == key.time || key.time == next.time) continue;
        const Vector4 before = (key.value - previous.value) / (key.time - previous.time);
        const Vector4 after = (next.value - key.value) / (next.time - key.time);
        Vector4 slope;
        for (int axis = 0; axis < 4; ++axis) {
            const float product = before[axis] * after[axis];
            // The harmonic mean leans towards the gentler slope: 1 and 3 give 1.5. A positive
            // product means equal signs, so the sum cannot be zero.
            if (product > 0) slope[axis] = 2 * product / (before[axis] + after[axis]);
        }
        track.tangents[i] = {slope, slope};
    }
}

/// Whether [from, to), or (to, from] when going backwards, holds `moment` plus some multiple of `period`.
bool PassesRepeating(double moment, double period, double from, double to) {
    // Counted in periods from the moment, the span must hold a whole number. Moment 0.5 and period
    // 2 turn 2 to 3 into 0.75 to 1.25, which holds 1. An empty span holds none.
    const double start = (from - moment) / period, end = (to - moment) / period;
    return from < to ? std::ceil(start) < end : std::floor(start) > end;
}

}  // namespace

Vector4 AnimationTrack::Evaluate(float time) const {
    // The negated test also sends a NaN time to the first value.
    if (!(time >= keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const Key* to =
        std::upper_bound(keys.data(), &keys.back(), time, [](float t, const Key& key) { return t < key.time; });
    // The last key at or before the time, so at a jump the later of the two keys counts. The next
    // key is strictly later, which keeps the span above zero.
    const Key* from = to - 1;
    if (interpolation == Interpolation::Step) return from->value;

    const float span = to->time - from->time;
    const float t = (time - from->time) / span, rest = 1 - t;
    if (interpolation == Interpolation::Linear) return Vector4::LerpUnclamped(from->value, to->value, t);
    const Tangents* slopes = &tangents[from - keys.data()];
    // A cubic Hermite curve. The first part joins the keys with flat ends and the second bends it
    // to the tangents, scaled by the span because they are per second. The second part is zero at
    // t = 0 and t = 1, so the keys are met.
    return Vector4::LerpUnclamped(from->value, to->value, SmoothStep(0, 1, t)) +
           (slopes[0].out * rest - slopes[1].in * t) * (span * t * rest);
}

void AnimationEvent::Describe(Fields<AnimationEvent>& fields) {
    fields.Add("time", &AnimationEvent::time)
        .Add("method", &AnimationEvent::method)
        .Add("argument", &AnimationEvent::argument);
}

AnimationClip::AnimationClip(std::vector<AnimationTrack> tracks, WrapMode wrap, std::vector<AnimationEvent> events,
                             float length)
    : m_tracks(std::move(tracks)), m_events(std::move(events)), m_wrap(wrap), m_length(std::max(0.f, length)) {
    for (AnimationTrack& track : m_tracks) {
        Check(track);
        // Set before the Smooth test below, so an activity track gets no tangents worked out.
        if (track.property == AnimatedProperty::kActive) track.interpolation = Interpolation::Step;
        // Must precede WorkOutTangents, whose slopes depend on the signs. Tangents that were
        // supplied belong to the keys as given, so those keys are not flipped.
        if (track.property == AnimatedProperty::kRotation && track.tangents.empty()) AlignRotations(track);
        if (track.interpolation == Interpolation::Smooth && track.tangents.empty()) WorkOutTangents(track);
        m_length = std::max(m_length, track.keys.back().time);
    }
    for (const AnimationEvent& event : m_events) {
        if (!(event.time >= 0)) throw base::Error("event \"{0}\" lies before the start", event.method);
        m_length = std::max(m_length, event.time);
    }
    // An event at infinity passes the test above and is caught here through the length.
    if (!IsFinite(m_length)) throw base::Error("the clip's length is not a finite number");
    // Stable, so events at the same time keep their given order.
    std::ranges::stable_sort(m_events, {}, &AnimationEvent::time);
}

void AnimationClip::Sample(Handle<SceneObject> object, float time) const {
    PoseBlender blender(object);
    blender.Add(*this, time, 1);
    blender.Apply();
}

float AnimationClip::WrapTime(double time, WrapMode wrap) const {
    if (m_length == 0) return 0;
    // Rounding down also brings negative times into the period: -0.5 with period 2 gives 1.5.
    const auto repeat = [time](double period) { return time - std::floor(time / period) * period; };
    if (wrap == WrapMode::Loop) time = repeat(m_length);
    // A round is there and back. With length 2, time 3 lies 1 past the turn and gives 1.
    if (wrap == WrapMode::PingPong) time = m_length - std::abs(repeat(2.0 * m_length) - m_length);
    return static_cast<float>(Clamp(time, 0, m_length));
}

bool AnimationClip::Passes(const AnimationEvent& event, double from, double to, WrapMode wrap) const {
    if (m_length > 0 && wrap == WrapMode::Loop) {
        // An event at the very end belongs to the end of a round, not to the start of the first.
        if (event.time == m_length && from == 0 && to >= 0 && to <= m_length) return false;
        return PassesRepeating(event.time, m_length, from, to);
    }
    if (m_length > 0 && wrap == WrapMode::PingPong) {
        // Each round meets an event on the way out and again on the way back. With length 2, an
        // event at 0.5 comes at 0.5 and 3.5, the latter being -0.5 plus one round of 4.
        return PassesRepeating(event.time, 2.0 * m_length, from, to) ||
               PassesRepeating(-event.time, 2.0 * m_length, from, to);
    }
    // In both directions the start counts and the end does not, so steps laid end to end meet an
    // event once.
    return from < to ? from <= event.time && event.time < to : to < event.time && event.time <= from;
}

}  // namespace rivod::engine
