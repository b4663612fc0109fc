#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip_player.h"

namespace rivod::engine {

/// How one clip plays in one Animation. It lasts as long as the clip stays there, so what is written here holds for
/// every later play.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& Name() const { return m_name; }
    const std::shared_ptr<AnimationClip>& Clip() const { return m_clip; }
    float Length() const { return m_clip->Length(); }
    /// The time in lengths; 0 for a clip without length.
    float NormalizedTime() const;
    void SetNormalizedTime(float fraction);

    /// Seconds played. It grows on past the length unless the clip plays once.
    double time = 0;
    /// At 0 the clip stands still and counts as playing.
    float speed = 1;
    /// Higher layers cover lower ones, which run on underneath.
    int layer = 0;
    WrapMode wrapMode = WrapMode::Default;
    float weight = 0;
    /// Whether it is playing.
    bool enabled = false;

private:
    friend class Animation;

    enum class Fade { None, In, Out };

    WrapMode Wrap() const;
    bool HasEnded() const;
    double SecondsLeft() const;
    void StartFade(Fade fade, float seconds);
    void StepFade(float seconds);
    void Stop();

    std::string m_name;
    std::shared_ptr<AnimationClip> m_clip;
    Fade m_fade = Fade::None;
    float m_fadeLeft = 0;
};

/// Which other clips a newly played one replaces.
enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
constexpr auto EnumNames(PlayMode) {
    return Names<PlayMode>({{"StopSameLayer", PlayMode::StopSameLayer}, {"StopAll", PlayMode::StopAll}});
}

/// Plays named clips on its object's tree, in layers and with cross-fades. Disabling it stops them all.
///
/// Playing never touches a clip's time: a clip that is playing goes on, and a stopped one starts where its state says.
/// Playing a name that is not here logs a warning.
class Animation : public ClipPlayer {
public:
    static constexpr float kDefaultFade = 0.3f;

    static void Describe(Fields<Animation>& fields);

    /// Replaces a clip of that name and its state. Throws Error for no clip.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    /// These two give null for an unknown name.
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    std::shared_ptr<AnimationState> State(std::string_view name) const;
    /// In the order of the model or template, then in that of AddClip.
    const std::vector<std::shared_ptr<AnimationState>>& States() const { return m_states; }

    /// The one set, else the first.
    std::shared_ptr<AnimationClip> DefaultClip() const;
    /// Adds the clip under its own name unless it is here.
    void SetDefaultClip(std::shared_ptr<AnimationClip> clip);
    /// Whether the default clip starts whenever this is enabled with nothing playing.
    bool PlaysAutomatically() const { return m_playAutomatically; }
    void SetPlaysAutomatically(bool automatically) { m_playAutomatically = automatically; }

    /// At full weight at once. False when there is no such clip.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    bool PlayDefault();
    /// Fades the clip in, and the ones it replaces out until they stop. At 0 seconds it is Play. A fade that is not a
    /// finite number is refused with a logged error, and nothing changes.
    bool CrossFade(std::string_view name, float seconds = kDefaultFade, PlayMode mode = PlayMode::StopSameLayer);
    /// Cross-fades when the clips it replaces are within `seconds` of their end, which only clips that play once have.
    /// Playing another clip in their place drops the request, as does stopping this one.
    bool CrossFadeQueued(std::string_view name, float seconds = kDefaultFade, PlayMode mode = PlayMode::StopSameLayer);

    /// These two stop and rewind what is playing; the pose stays. A clip that is not playing keeps its time.
    void Stop(std::string_view name);
    void StopAll();
    void Rewind(std::string_view name);

    /// True from the call that starts the clip, and while it fades out.
    bool IsPlaying(std::string_view name) const;
    bool IsPlayingAny() const;

    /// Writes the pose of the enabled states now.
    void Sample();

private:
    struct Queued {
        std::shared_ptr<AnimationState> state;
        float seconds;
        PlayMode mode;
    };
    struct NamedClip {
        static void Describe(Fields<NamedClip>& fields);

        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };

    void OnBeforeWrite() override;
    void OnAfterRead() override;
    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds) override;

    std::shared_ptr<AnimationState> StateToPlay(std::string_view name) const;
    void FadeTo(AnimationState& state, float seconds, PlayMode mode);
    void StartQueued();

    std::shared_ptr<AnimationClip> m_defaultClip;
    bool m_playAutomatically = true;
    // The states as content and clones see them.
    std::vector<std::shared_ptr<AnimationClip>> m_clips;
    std::vector<NamedClip> m_renamedClips;

    std::vector<std::shared_ptr<AnimationState>> m_states;
    std::vector<Queued> m_queue;
    /// Room for Sample, kept so that a frame allocates nothing.
    std::vector<AnimationState*> m_sampled;
};

}  // namespace rivod::engine
