/*
 * Stores a sound id for a control; PlaySoundID also hooks the button or toggle once at start and
 * plays the id through the current AudioManager.
 */
#include "framework/audio/sound_id.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/toggle.h"
#include "framework/audio/audio_manager.h"

namespace rivod {

RIVOD_COMPONENT(SoundID, "SoundID");
RIVOD_COMPONENT(PlaySoundID, "PlaySoundID");

void SoundID::Describe(engine::Fields<SoundID>& fields) {
    fields.Add("soundID", &SoundID::soundID);
}

void PlaySoundID::Describe(engine::Fields<PlaySoundID>& fields) {
    fields.Add("soundID", &PlaySoundID::soundID);
}

void PlaySoundID::OnStart() {
    if (const auto button = GetComponent<engine::Button>()) {
        button->onClick.AddListener(engine::Bind(this, &PlaySoundID::PlayButtonSound));
    } else if (const auto toggle = GetComponent<engine::Toggle>()) {
        toggle->onValueChanged.AddListener(engine::Bind(this, &PlaySoundID::OnToggled));
    }
}

void PlaySoundID::PlayButtonSound() {
    // The id is read at each click, so a later change takes effect. Without a manager the click is
    // silent.
    if (const auto audio = AudioManager::Current()) audio->Play(SoundType::SE, soundID);
}

}  // namespace rivod
