#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "framework/audio/audio_config.h"

namespace rivod {

class AudioManager;

enum class VoiceType {
    None,
    Idle1,
    Idle2,
    Die,
    EvoFront,
    EvoAfter,
    Skill1,
    Skill2,
    Skill3,
    Skill4,
    Skill5,
    Skill6,
    Skill7,
    Skill8,
    Skill9,
    Skill10
};

constexpr auto EnumNames(VoiceType) {
    using enum VoiceType;
    return engine::Names<VoiceType>({{"None", None},
                                     {"Idle1", Idle1},
                                     {"Idle2", Idle2},
                                     {"Die", Die},
                                     {"EvoFront", EvoFront},
                                     {"EvoAfter", EvoAfter},
                                     {"Skill1", Skill1},
                                     {"Skill2", Skill2},
                                     {"Skill3", Skill3},
                                     {"Skill4", Skill4},
                                     {"Skill5", Skill5},
                                     {"Skill6", Skill6},
                                     {"Skill7", Skill7},
                                     {"Skill8", Skill8},
                                     {"Skill9", Skill9},
                                     {"Skill10", Skill10}});
}

/// A model's voices. Its clips are named "vo_", the model's base name and a suffix such as "_idle_01" or "_die".
class AudioCtrl : public engine::Component {
public:
    static void Describe(engine::Fields<AudioCtrl>& fields);

    /// Finds the sound manager and sorts the clips by voice; of two for one voice the first stays.
    void InitAudio();

    /// Plays as a skill sound. Empty without a clip or a sound manager.
    engine::Handle<engine::AudioSource> Play(VoiceType voice, engine::Vector3 position = {}, bool isLoop = false,
                                             std::optional<AudioConfig::VolumeCtrl> ctrl = {}, bool hideLog = false);
    /// A missing clip is logged unless `hideLog` is set.
    std::shared_ptr<engine::AudioClip> GetClip(VoiceType voice, bool hideLog = false) const;

    std::vector<std::shared_ptr<engine::AudioClip>> Clips;

private:
    std::unordered_map<VoiceType, std::shared_ptr<engine::AudioClip>> m_nameDict;
    engine::Handle<AudioManager> m_audioMgr;
};

}  // namespace rivod
