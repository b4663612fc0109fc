/*
 * Registers the audio classes with the script state: a clip, a source and a listener. Scripts
 * build a clip through Create, hand it to a source through the clip property, then drive the
 * source. Calls that start sound pass through WeighedPlay, which reports the clip's device size to
 * ProcessMemory before the source acts; the other members go straight to the engine's own methods.
 */
#include "binding/binding.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace rivod::binding {

using namespace engine;

namespace {

/// The sound device's copy of a clip that is held whole is made in a later frame, when the voice starts: a script's
/// call weighs it before the source plays.
template <void (AudioSource::*Start)()>
void WeighedPlay(AudioSource& source) {
    // A source may have no clip. The weighing is then skipped, but the start below still runs, so
    // the engine decides what playing nothing means.
    if (const std::shared_ptr<AudioClip>& clip = source.Clip()) {
        // The answer is dropped on purpose: admission comes before the start but does not decide
        // whether it happens.
        static_cast<void>(ProcessMemory::Admit(clip->DeviceBytes()));
    }
    (source.*Start)();
}

}  // namespace

RIVOD_BINDING(HostEngine_AudioWrap) {
    Enum<AudioRolloffMode>(state, "HostEngine.AudioRolloffMode").Named();
    Class<AudioClip>(state, "HostEngine.AudioClip")
        .Function("Create",
                  [](std::string_view name, int frames, int channels, int frequency, bool streamed,
                     AudioClip::ReaderCallback reader, AudioClip::SetPositionCallback setPosition) {
                      // The view is turned into an owned string because the clip's name must not
                      // depend on the script's memory. The callbacks are moved, as the lambda has
                      // its own copies. The trailing nullptr belongs to setPosition, which a
                      // script may leave out; the reader has no such default.
                      return AudioClip::Create(std::string(KeptName(name)), frames, channels, frequency, streamed,
                                               std::move(reader), std::move(setPosition));
                  },
                  {nullptr})
        .Property<&AudioClip::Length>("length")
        .Property<&AudioClip::Frames>("samples")
        .Property<&AudioClip::Channels>("channels")
        .Property<&AudioClip::Frequency>("frequency");
    // Play and Resume are the two calls that start a voice, so both are wrapped. Stop and Pause
    // need no memory and are bound directly.
    Class<AudioSource, Component>(state, "HostEngine.AudioSource")
        .Function("Play", [](AudioSource& self) { WeighedPlay<&AudioSource::Play>(self); })
        .Function<&AudioSource::Stop>("Stop")
        .Function<&AudioSource::Pause>("Pause")
        .Function("Resume", [](AudioSource& self) { WeighedPlay<&AudioSource::Resume>(self); })
        .Property<&AudioSource::Clip, &AudioSource::SetClip>("clip")
        .Property<&AudioSource::IsPlaying>("isPlaying")
        .Property<&AudioSource::PlaybackTime, &AudioSource::SetPlaybackTime>("time")
        .Property<&AudioSource::Volume, &AudioSource::SetVolume>("volume")
        .Property<&AudioSource::Pitch, &AudioSource::SetPitch>("pitch")
        .Property<&AudioSource::Loops, &AudioSource::SetLoop>("loop")
        .Property<&AudioSource::IsMuted, &AudioSource::SetMuted>("mute")
        .Property<&AudioSource::PlaysOnEnable, &AudioSource::SetPlayOnEnable>("playOnEnable")
        .Property<&AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend>("spatialBlend")
        .Property<&AudioSource::RolloffMode, &AudioSource::SetRolloffMode>("rolloffMode")
        .Property<&AudioSource::MinDistance, &AudioSource::SetMinDistance>("minDistance")
        .Property<&AudioSource::MaxDistance, &AudioSource::SetMaxDistance>("maxDistance");
    Class<AudioListener, Component>(state, "HostEngine.AudioListener")
        .Property<&AudioListener::Volume, &AudioListener::SetVolume>("volume");
}

// These two names cover the callback parameters of Create, so their signatures must stay those of
// the AudioClip aliases.
RIVOD_CALLBACK("HostEngine.AudioClip.ReaderCallback", AudioClip::ReaderCallback);
RIVOD_CALLBACK("HostEngine.AudioClip.SetPositionCallback", AudioClip::SetPositionCallback);

}  // namespace rivod::binding
