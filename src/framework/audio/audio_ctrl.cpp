/*
 * Works out from each clip's name which voice it holds, and plays clips by voice. InitAudio
 * fetches the audio manager and fills m_nameDict, where GetClip looks up what Play hands to the
 * manager. InitAudio therefore has to run before Play, and again after Clips changes.
 */
#include "framework/audio/audio_ctrl.h"

#include "base/log.h"
#include "base/strings.h"
#include "framework/audio/audio_manager.h"

namespace rivod {
namespace {

constexpr std::string_view kAudioPrefix = "vo_";

/// In the order of VoiceType, from Idle1 on.
constexpr std::string_view kVoiceSuffixes[] = {"_idle_01",  "_idle_02",  "_die",      "_evo_front", "_evo_after",
                                               "_skill_01", "_skill_02", "_skill_03", "_skill_04",  "_skill_05",
                                               "_skill_06", "_skill_07", "_skill_08", "_skill_09",  "_skill_10"};

// Both "vo_hero_idle_01" and "hero_idle_01" give "hero". Names must be in lower case already, as
// the prefix and suffixes are.
std::string BaseNameOf(std::string name) {
    if (name.starts_with(kAudioPrefix)) name.erase(0, kAudioPrefix.size());
    for (const std::string_view suffix : kVoiceSuffixes) name = base::Replace(name, suffix, "");
    return name;
}

}  // namespace

RIVOD_COMPONENT(AudioCtrl, "AudioCtrl");

void AudioCtrl::Describe(engine::Fields<AudioCtrl>& fields) {
    fields.Add("Clips", &AudioCtrl::Clips);
}

void AudioCtrl::InitAudio() {
    m_audioMgr = AudioManager::Current();
    m_nameDict.clear();
    std::string baseName;
    for (const auto& clip : Clips) {
        if (!clip) continue;
        const std::string name = base::ToLower(clip->Name());
        // The first clip that yields a name decides it for the whole list, so the order of Clips
        // matters. Given "hero_die" first, the base is "hero", yet that clip itself is then passed
        // over for lack of the prefix.
        if (baseName.empty()) baseName = BaseNameOf(name);
        const std::string stem = std::string(kAudioPrefix) + baseName;
        if (!name.starts_with(stem)) continue;
        // All that follows the stem has to equal a suffix: "vo_hero_die" leaves "_die" and
        // matches, while "vo_hero_die_b" is left out.
        const auto suffix = std::ranges::find(kVoiceSuffixes, name.substr(stem.size()));
        // The table starts at Idle1, one after None, hence the added 1: "_die" at index 2 becomes
        // value 3.
        if (suffix != std::end(kVoiceSuffixes)) m_nameDict.emplace(VoiceType(suffix - kVoiceSuffixes + 1), clip);
    }
}

engine::Handle<engine::AudioSource> AudioCtrl::Play(VoiceType voice, engine::Vector3 position, bool isLoop,
                                                    std::optional<AudioConfig::VolumeCtrl> ctrl, bool hideLog) {
    const auto clip = GetClip(voice, hideLog);
    // Without a clip or a manager the caller gets a null handle and must test it before use.
    return clip && m_audioMgr ? m_audioMgr->Play(SoundType::Skill, clip, position, isLoop, ctrl) : nullptr;
}

std::shared_ptr<engine::AudioClip> AudioCtrl::GetClip(VoiceType voice, bool hideLog) const {
    const auto found = m_nameDict.find(voice);
    if (found != m_nameDict.end()) return found->second;
    // Asking for None is no mistake, so it returns null without a warning; hideLog does the same
    // for voices a caller expects may be absent.
    if (voice != VoiceType::None && !hideLog) base::LogWarning("找不到声音内容：{0}", engine::NameOf(voice));
    return nullptr;
}

}  // namespace rivod
