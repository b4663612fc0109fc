#pragma once

#include "engine/core/component.h"

namespace rivod {

inline constexpr int kDefaultClickSound = 201;

/// Names the sound that a panel's behaviour plays for a click on this control.
class SoundID : public engine::Component {
public:
    static void Describe(engine::Fields<SoundID>& fields);

    int soundID = kDefaultClickSound;
};

/// Plays a sound for each click of its object's button or, failing one, each change of its toggle.
class PlaySoundID : public engine::Component {
public:
    static void Describe(engine::Fields<PlaySoundID>& fields);

    int soundID = kDefaultClickSound;

private:
    void OnStart() override;

    void PlayButtonSound();
    void OnToggled(bool) { PlayButtonSound(); }
};

}  // namespace rivod
