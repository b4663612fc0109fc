#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "characters/actor/animation_ctrl.h"
#include "characters/actor/root_type.h"
#include "framework/audio/audio_ctrl.h"
#include "framework/pool/pool_ctrl.h"
#include "framework/timer/timer_mgr.h"

namespace rivod {

/// On every pooled character model: its nodes, animations, hurt and death sequences, effects and voices.
/// The animation calls do nothing before the first Initialize.
class HostActorCtrl : public GameBase::PoolCtrl {
public:
    using Voice = engine::Handle<engine::AudioSource>;
    using Ducking = std::optional<AudioConfig::VolumeCtrl>;

    static constexpr const char* kDeathEffect = "BCommon_Die_01";
    static constexpr float kEffectLifetime = 15;

    using PoolCtrl::Initialize;
    using PoolCtrl::Release;

    /// Makes a freshly placed instance alive, unpaused and idle, and takes its position as the one it was born at.
    virtual void Initialize(int formationId, int forceId);
    void Release() override;
    bool OnUpdate(float deltaTime) override;

    /// Empty for a node that the model lacks, which is logged once. Throws Error for a value that names no node.
    engine::Handle<engine::SceneObject> GetRoot(RootType type);

    void PlayAnim(AnimType type, float fadeTime = AnimationCtrl::kFadeTime);
    void PlaySpeIdle();
    void StopAnim();
    void StopAnim(AnimType type);
    void Sample(AnimType type, float time);
    bool IsPlayingAnim(AnimType type) const;
    bool IsPlayingAnyAnim() const;
    float GetAnimLength(AnimType type) const;

    /// Holds the timers, and the animation unless PauseAnime has it.
    void Pause(bool pause);
    void PauseAnime(bool pause);

    /// Flinches, then idles.
    void Hurt();
    /// Falls, shows the effect (none for an empty name) a second before the clip's end, and returns to the pool.
    void Die(const std::string& effect = kDeathEffect);
    /// Whether the death sequence has ended.
    bool IsDie() const { return m_bIsDie; }

    /// Empty when there is no such node or effect.
    engine::Handle<GameBase::PoolCtrl> PlayEffect(const std::string& name, RootType node, bool follow = false,
                                                  float releaseTime = kEffectLifetime);

    /// A hidden actor lives on far below the ground.
    void Show(bool show);
    bool IsShow() const { return m_bIsShow; }

    /// For display inside the interface: switches the toon shaders over, and sorts every renderer as given.
    void OrthoGraphicMode(const std::string& sortingLayer, int sortingOrder);
    void PerspectiveMode();
    bool IsOrthographic() const { return m_isOrthographic; }

    // These give an empty handle when the model has no such voice.
    Voice PlayVoice(VoiceType voice, engine::Vector3 position = {}, bool isLoop = false, Ducking ducking = {});
    /// One of the two, or the other when the model lacks that.
    Voice RandomPlayVoice(VoiceType first, VoiceType second, engine::Vector3 position = {}, bool isLoop = false,
                          Ducking ducking = {});

    int ForceID = 0;
    int FormationID = 0;
    /// Null before the first Initialize or Sample.
    std::shared_ptr<AnimationCtrl> m_kAnimCtrl;

private:
    static constexpr int kRootCount = static_cast<int>(RootType::COLLIDER) + 1;

    void SetRenderMode(bool orthographic, const std::string& sortingLayer, int sortingOrder);

    std::array<std::optional<engine::Handle<engine::SceneObject>>, kRootCount> m_kRoots;
    GameBase::TimerMgr m_kTimerMgr;
    GameBase::TimerMgr m_kDeathTimerMgr;
    std::shared_ptr<GameBase::Timer> m_kHurtTimer;
    engine::Handle<AudioCtrl> m_kAudioCtrl;
    engine::Vector3 m_kBornPos;
    bool m_bIsDie = false;
    bool m_bIsShow = true;
    bool m_bIsPause = false;
    bool m_bIsPauseAnima = false;
    bool m_isOrthographic = false;
};

}  // namespace rivod
