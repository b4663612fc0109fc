// The commands that act on a unit's model: its animation, its voice and its materials.

#include "battle/timeline/host_cmt_base.h"
#include "characters/actor/evolution_material.h"
#include "engine/core/core.h"
#include "engine/render/mesh_renderer.h"
#include "framework/audio/audio_manager.h"

namespace rivod {
namespace {

using engine::Handle;

/// Plays one of a unit's animations.
class HostCmtAnimation : public HostCmtBase {
public:
    static void Describe(engine::Fields<HostCmtAnimation>& fields) {
        fields.Include<HostCmtBase>()
            .Add("m_Anim", &HostCmtAnimation::m_anim)
            .Add("FadeToNone", &HostCmtAnimation::m_fadeToNone)
            .Add("PlayForTarget", &HostCmtAnimation::m_playForTarget);
    }

    void Play() override {
        HostCmtBase::Play();
        // This also applies when m_anim is HURT itself, which is then stopped and asked for again.
        if (AnimTarget().IsPlayingAnim(AnimType::HURT)) AnimTarget().StopAnim(AnimType::HURT);
        AnimTarget().PlayAnim(m_anim);
    }

    void Stop(bool force) override {
        HostCmtBase::Stop(force);
        // Relies on the order of AnimType: whatever lies between SHOW1 and SHOW3 is stopped as
        // well. Other animations get no stop from here, only NONE in their place when m_fadeToNone
        // is set.
        if (m_anim >= AnimType::SHOW1 && m_anim <= AnimType::SHOW3) AnimTarget().StopAnim(m_anim);
        if (m_fadeToNone) AnimTarget().PlayAnim(AnimType::NONE);
    }

private:
    // Looked up at each use and not kept from Play, so Play and Stop each ask for the unit anew.
    HostActorCtrl& AnimTarget() const { return m_playForTarget ? Target() : Owner(); }

    AnimType m_anim = AnimType::IDLE;
    bool m_fadeToNone = false;
    bool m_playForTarget = false;
};

/// Freezes the acting unit in its idle pose.
class HostCmtPauseAnimation : public HostCmtBase {
public:
    void Play() override {
        HostCmtBase::Play();
        // Idle has to be asked for before the pause, so that it is the pose being held.
        Owner().PlayAnim(AnimType::IDLE);
        Owner().PauseAnime(true);
    }

    void Stop(bool force) override {
        HostCmtBase::Stop(force);
        Owner().PauseAnime(false);
    }

    // Showing pauses the unit and hiding lets it go, as Play and Stop do, but no animation is
    // chosen here.
    void Show(bool show) override { Owner().PauseAnime(show); }
};

/// Whether a sound's pitch follows the time scale at its start.
enum class AudioTimeScaleState { TRUE, FALSE };

// The unnamed parameter only picks the overload for this enum; its value is never read.
constexpr auto EnumNames(AudioTimeScaleState) {
    return engine::Names<AudioTimeScaleState>(
        {{"TRUE", AudioTimeScaleState::TRUE}, {"FALSE", AudioTimeScaleState::FALSE}});
}

/// Plays a clip, or a voice of the acting unit in its place. Without a clip it is silent either way.
class HostCmtAudio : public HostCmtBase {
public:
    // The strings are names apart from the members' own: "PosType" goes with m_place. m_source and
    // m_sounding are left out, being the state of one playing.
    static void Describe(engine::Fields<HostCmtAudio>& fields) {
        fields.Include<HostCmtBase>()
            .Add("PosType", &HostCmtAudio::m_place)
            .Add("Audio", &HostCmtAudio::m_clip)
            .Add("Voice", &HostCmtAudio::m_voice)
            .Add("RandomVoice", &HostCmtAudio::m_randomVoice)
            .Add("IsLoop", &HostCmtAudio::m_loop)
            .Add("TimeScaleState", &HostCmtAudio::m_timeScaleState);
    }

    void Play() override {
        // This comes before the base's Play, so without a clip the base isn't started either.
        if (!m_clip) return;
        HostCmtBase::Play();
        // m_place settles only where the sound is heard. A voice is still the owner's.
        m_source = StartSound(Unit(m_place).GetTransform()->Position());
        if (!m_source) return;
        // Read back from the source, because a voice brings a clip other than m_clip. OwnSource
        // compares against this one.
        m_sounding = m_source->Clip();
        // Set once, so a time scale that changes later doesn't alter a sound already begun.
        if (m_timeScaleState == AudioTimeScaleState::TRUE) m_source->SetPitch(engine::Time::Scale());
    }

    void Stop(bool force) override {
        HostCmtBase::Stop(force);
        const auto audio = AudioManager::Current();
        // A sound that doesn't loop may outlast its command: unless forced, it plays on to its
        // end. If it is paused at that moment it must be resumed here, because the source is
        // forgotten below and nothing in this class could resume it afterwards.
        if (audio && (m_loop || force)) {
            audio->Stop(OwnSource());
        } else if (IsPause()) {
            OnPauseChanged(false);
        }
        m_source = nullptr;
        m_sounding = nullptr;
    }

private:
    void OnPauseChanged(bool pause) override {
        // Going through OwnSource keeps a pause from reaching a source that has since passed to
        // another sound.
        if (const auto source = OwnSource()) pause ? source->Pause() : source->Resume();
    }

    // With m_voice set, the clip itself isn't played; it matters only through the check in Play.
    // m_randomVoice counts only together with m_voice. The result may be null, for instance when
    // there is no sound manager.
    AudioManager::Source StartSound(engine::Vector3 position) const {
        if (m_voice == VoiceType::None) {
            const auto audio = AudioManager::Current();
            return audio ? audio->Play(SoundType::Skill, m_clip, position, m_loop) : nullptr;
        }
        return m_randomVoice == VoiceType::None ? Owner().PlayVoice(m_voice, position, m_loop)
                                                : Owner().RandomPlayVoice(m_voice, m_randomVoice, position, m_loop);
    }

    /// A source goes back to the sound manager when its clip ends, and may be playing somebody else's by now.
    AudioManager::Source OwnSource() const { return m_source && m_source->Clip() == m_sounding ? m_source : nullptr; }

    CmtTarget m_place = CmtTarget::SELF;
    std::shared_ptr<engine::AudioClip> m_clip;
    VoiceType m_voice = VoiceType::None;
    VoiceType m_randomVoice = VoiceType::None;
    bool m_loop = false;
    AudioTimeScaleState m_timeScaleState = AudioTimeScaleState::FALSE;

    AudioManager::Source m_source;
    std::shared_ptr<engine::AudioClip> m_sounding;
};

/// Gives a unit its evolution materials, and blends one of their values between two holds.
class HostCmtEvolutionMaterial : public ClockedCommand {
public:
    static void Describe(engine::Fields<HostCmtEvolutionMaterial>& fields) {
        using Self = HostCmtEvolutionMaterial;
        fields.Include<HostCmtBase>()
            .Add("m_eTarget", &Self::m_unit)
            .Add("ShaderProperty", &Self::m_property)
            .Add("StartValue", &Self::m_startValue)
            .Add("EndValue", &Self::m_endValue)
            .Add("FirstTime", &Self::m_firstTime)
            .Add("ThirdTime", &Self::m_thirdTime);
    }

    // Collects the unit's parts once, for Play, Stop and Advance to use. Clearing first keeps a
    // repeated Init from listing them twice. Each EvolutionMaterial is expected to have a
    // SkinnedMeshRenderer on its own object, as the handles are used later without a check.
    void Init(Handle<HostCmtTimeLineCtrl> timeline) override {
        ClockedCommand::Init(timeline);
        m_parts.clear();
        for (const auto materials : Unit(m_unit).GetComponentsInChildren<EvolutionMaterial>()) {
            m_parts.push_back({materials, materials->GetComponent<engine::SkinnedMeshRenderer>()});
        }
    }

    void Play() override {
        ClockedCommand::Play();
        // The materials are changed before the value is set, since SetValue writes to whatever
        // material the renderer has at that time.
        for (const Part& part : m_parts) part.renderer->SetSharedMaterial(part.materials->Evolution);
        SetValue(m_startValue);
    }

    void Stop(bool force) override {
        ClockedCommand::Stop(force);
        // Written while the evolution material is still on. A command stopped early jumps to its
        // end value here, whatever the blend had reached.
        SetValue(m_endValue);
        for (const Part& part : m_parts) part.renderer->SetSharedMaterial(part.materials->Normal);
    }

private:
    struct Part {
        Handle<EvolutionMaterial> materials;
        Handle<engine::SkinnedMeshRenderer> renderer;
    };

    // With a duration of 5 and both holds 1, the blend runs from 1 to 4, and at 2.5 the value is
    // halfway. Outside that span nothing is written, so the value set last stays. Holds that leave
    // no time between them never pass the test, which also keeps InverseLerp from an empty range.
    void Advance(float time) override {
        const float blendEnd = Duration() - m_thirdTime;
        if (m_firstTime < time && time < blendEnd) {
            SetValue(engine::Lerp(m_startValue, m_endValue, engine::InverseLerp(m_firstTime, blendEnd, time)));
        }
    }

    void SetValue(float value) const {
        for (const Part& part : m_parts) part.renderer->OwnMaterial()->SetFloat(m_property, value);
    }

    CmtTarget m_unit = CmtTarget::SELF;
    std::string m_property;
    float m_startValue = 0;
    float m_endValue = 0;
    float m_firstTime = 0;
    // The length of the closing hold, counted back from the end of the command, whereas
    // m_firstTime counts from its start.
    float m_thirdTime = 0;

    std::vector<Part> m_parts;
};

}  // namespace

RIVOD_COMPONENT(HostCmtAnimation, "HostCmtAnimation");
RIVOD_COMPONENT(HostCmtPauseAnimation, "HostCmtPauseAnimation");
RIVOD_COMPONENT(HostCmtAudio, "HostCmtAudio");
RIVOD_COMPONENT(HostCmtEvolutionMaterial, "HostCmtEvolutionMaterial");

}  // namespace rivod
