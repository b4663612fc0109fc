#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/actor/anim_type.h"
#include "engine/animation/animation_clip.h"

namespace rivod::engine {
class Animation;
class AnimationState;
}  // namespace rivod::engine

namespace rivod {

class HostActorCtrl;

/// Turns the kinds of animation into the clips of one model, "Ani_" + actor + suffix, and plays each by its rule.
/// A kind without a clip plays and stops nothing, has length 0 and is never playing.
class AnimationCtrl {
public:
    static constexpr float kFadeTime = 0.12f;

    /// Drives the Animation on the actor's object, when it has one.
    explicit AnimationCtrl(const HostActorCtrl& actor);

    /// Takes the actor's name from its first clip, and names every kind's clip.
    void SetAnimNames();
    /// With a `period` the clip is "Ani_" + actor + "_" + period + suffix. One that the model lacks gives way to the
    /// idle clip, or for BORN to the first skill.
    void SetAnimName(AnimType type, const std::string& period);

    /// Each kind's rule says which of the caller's values count. Gives the index of the kind's clip, which is 0.
    int CallAnim(AnimType type, float fadeTime = kFadeTime, engine::WrapMode wrap = engine::WrapMode::Default,
                 float speed = 1);
    /// Plays outside the kind's rule, from a fraction of the clip's length.
    void CallAnimWithTime(AnimType type, float fadeTime, engine::WrapMode wrap, int layer, float speed, float start);
    void PlaySpeIdle();
    /// The end of the birth clip, slowed, and then the special idle.
    void PlayGetHeroAnim();
    void Stop();
    /// A kind that has fallen back to the idle clip does not stop it.
    void Stop(AnimType type);
    /// Holds every clip at speed 0, or gives each its speed back.
    void Pause(bool pause);
    /// Poses `target` as at `time`, which wraps round the clip's length.
    void Sample(engine::Handle<engine::SceneObject> target, AnimType type, float time);

    /// False when the kind's clip has no name yet.
    bool SetAnimSpeed(AnimType type, float speed);
    float GetAnimLength(AnimType type) const;
    /// Of the current loop.
    float GetRemainLength(AnimType type) const;
    bool IsPlayingAnim(AnimType type) const;
    bool IsPlaying() const;

private:
    using State = std::shared_ptr<engine::AnimationState>;

    /// Empty for NONE, for a value that is no kind, and before the names are built.
    const std::string& ClipName(AnimType type) const;
    State StateOf(AnimType type) const;

    engine::Handle<engine::Animation> m_kAnimation;
    std::string m_sActorName;
    std::array<std::string, static_cast<int>(AnimType::NONE)> m_clipNames;
    std::vector<std::pair<State, float>> m_pausedSpeeds;
    bool m_bPause = false;
};

}  // namespace rivod
