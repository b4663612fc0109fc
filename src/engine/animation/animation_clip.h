#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "engine/core/asset.h"
#include "engine/core/fields.h"
#include "engine/math/math.h"

namespace rivod::engine {

class SceneObject;

/// What happens at a clip's end. The numbers are those that scripts pass.
enum class WrapMode {
    /// A state then takes its clip's mode, and a clip plays once.
    Default = 0,
    /// Shows the last pose, stops and rewinds.
    Once = 1,
    /// The time grows on.
    Loop = 2,
    PingPong = 4,
    /// Holds the last pose and stays playing.
    ClampForever = 8,
};
constexpr auto EnumNames(WrapMode) {
    return Names<WrapMode>({{"Default", WrapMode::Default},
                            {"Once", WrapMode::Once},
                            {"Loop", WrapMode::Loop},
                            {"PingPong", WrapMode::PingPong},
                            {"ClampForever", WrapMode::ClampForever},
                            {"Clamp", WrapMode::ClampForever}});
}

/// How one property of one object changes over time.
struct AnimationTrack {
    enum class Interpolation { Linear, Step, Smooth };
    struct Key {
        float time = 0;
        /// As many numbers as the property has; a rotation is a quaternion.
        Vector4 value;
    };
    struct Tangents {
        Vector4 in;
        Vector4 out;
    };

    /// From the animated object; empty for that object itself.
    std::string path;
    /// "position", "rotation", "scale", "fieldOfView" and the others of docs/content.md.
    std::string property;
    Interpolation interpolation = Interpolation::Linear;
    /// In order of time.
    std::vector<Key> keys;
    /// For Smooth: one for each key, or none to have them worked out.
    std::vector<Tangents> tangents;

    /// Holds the first and last value outside the keys. Only for the tracks of a clip, which has checked them.
    Vector4 Evaluate(float time) const;
};

/// When a playing clip passes `time`, the components of the animated object get the message `method`.
struct AnimationEvent {
    static void Describe(Fields<AnimationEvent>& fields);

    float time = 0;
    std::string method;
    base::Json argument;
};

/// A piece of motion, from a model or a .clip file. It never changes once made.
class AnimationClip : public Asset {
public:
    /// Lasts until the last key or event, and at least `length`. Throws Error for keys that are missing, out of order
    /// or not finite, and for an unknown property.
    explicit AnimationClip(std::vector<AnimationTrack> tracks, WrapMode wrap = WrapMode::Default,
                           std::vector<AnimationEvent> events = {}, float length = 0);
    /// Reads the content of a .clip file. Throws Error.
    static std::shared_ptr<AnimationClip> FromJson(const base::Json& json);

    float Length() const { return m_length; }
    WrapMode Wrap() const { return m_wrap; }
    const std::vector<AnimationTrack>& Tracks() const { return m_tracks; }
    const std::vector<AnimationEvent>& Events() const { return m_events; }

    /// Poses the object and its tree as at `time`, held within the clip. It needs no player and raises no events.
    void Sample(Handle<SceneObject> object, float time) const;

    /// The place within the clip after it has played for `time`.
    float WrapTime(double time, WrapMode wrap) const;
    /// Whether playing from `from` up to `to`, in either direction, passes the event.
    bool Passes(const AnimationEvent& event, double from, double to, WrapMode wrap) const;

private:
    std::vector<AnimationTrack> m_tracks;
    std::vector<AnimationEvent> m_events;
    WrapMode m_wrap;
    float m_length;
};

/// A reference, or the clip itself: the content of a .clip file with a "name".
template <>
struct FieldKind<std::shared_ptr<AnimationClip>> {
    static void Read(std::shared_ptr<AnimationClip>& clip, const base::Json& json, ReadContext& context);
};

}  // namespace rivod::engine
