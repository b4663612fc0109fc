/*
 * Plays a 440 Hz sine through an AudioSource and measures what reaches the mix. The tone comes as
 * a created clip, as a stream or as an encoded file. SilentAudioTest has no output, so its tests
 * follow the clock and the checks on input alone. AudioTest adds a loopback output, whose mix
 * Listen reads in step with the frames and reduces to peak levels and a pitch.
 */
#include <sndfile.h>

#include <fstream>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "support/engine_test.h"
#include "support/temp_folder.h"

namespace rivod::engine {
namespace {

constexpr int kRate = AudioOutput::kLoopbackFrequency;
constexpr float kSilent = 1e-3f;

float ToneSample(int frame) {
    return 0.5f * static_cast<float>(std::sin(2 * kPi * 440.0 * frame / kRate));
}

// Writes whole blocks of 441 frames, so the length is rounded up to the next block. The file must
// be closed before it is read back, as sf_close completes it. The temporary folder goes away on
// return, and the bytes are copied out before that.
std::string ToneFile(int format, float seconds) {
    const test::TempFolder folder;
    SF_INFO info{.samplerate = kRate, .channels = 1, .format = format};
    SNDFILE* file = sf_open((folder / "tone").c_str(), SFM_WRITE, &info);
    for (int frame = 0; frame < seconds * kRate; frame += 441) {
        float samples[441];
        for (int i = 0; i < 441; ++i) samples[i] = ToneSample(frame + i);
        sf_write_float(file, samples, 441);
    }
    sf_close(file);
    std::ifstream stream(folder / "tone", std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// The reader continues at a shared position that the second callback moves, so a jump or a loop of
// the clip also moves the tone. Both callbacks own the position, which therefore lives as long as
// either of them. With one channel, a sample is a frame.
std::shared_ptr<AudioClip> Tone(float seconds, bool streamed = false) {
    const auto position = std::make_shared<int>();
    const auto read = [position](std::shared_ptr<std::vector<float>> samples) {
        for (float& sample : *samples) sample = ToneSample((*position)++);
    };
    return AudioClip::Create("tone", static_cast<int>(seconds * kRate), 1, kRate, streamed, read,
                             [position](int frame) { *position = frame; });
}

// left and right are peaks, not averages, and hertz is measured on the left channel only.
struct Heard {
    float left = 0;
    float right = 0;
    float hertz = 0;

    float Level() const { return std::hypot(left, right); }
};

class SilentAudioTest : public test::EngineTest {
protected:
    void Play(std::shared_ptr<AudioClip> clip) {
        m_source->SetClip(std::move(clip));
        m_source->Play();
    }

    Handle<AudioSource> m_source = Make<AudioSource>();
    Handle<AudioListener> m_listener = Make<AudioListener>();
};

class AudioTest : public SilentAudioTest {
protected:
    // The source and the listener already exist here, as members of the base class, when the
    // output opens.
    AudioTest() { Service<AudioOutput>().OpenLoopback(); }

    /// Lets the clock and the mix run side by side, and measures the last 0.1 s.
    Heard Listen(double seconds = 0.2) {
        constexpr int kFramesPerStep = kRate / 10;
        std::vector<float> mix;
        // Each step moves the clock by 0.1 s and then takes 0.1 s of mix, so neither runs ahead.
        // Only the last step is kept, which gives a change made before the call time to settle:
        // with the default 0.2 s, the first half is thrown away.
        for (long step = std::lround(seconds * 10); step > 0; --step) {
            Frames(1, 0.1);
            mix = Service<AudioOutput>().ReadMix(kFramesPerStep);
        }
        Heard heard;
        // The mix alternates left and right samples. The loop starts at the second frame because
        // the test for a crossing looks one frame back.
        for (std::size_t i = 2; i < mix.size(); i += 2) {
            heard.left = std::max(heard.left, std::abs(mix[i]));
            heard.right = std::max(heard.right, std::abs(mix[i + 1]));
            // Each rise through zero within 0.1 s stands for 10 Hz: 440 Hz gives about 44 of them.
            // One crossing more or less shifts the result by 10, hence the tolerance of 10 in the
            // tests.
            if (mix[i - 2] < 0 && mix[i] >= 0) heard.hertz += 10;
        }
        return heard;
    }

    float LevelAt(Vector3 position) {
        m_source->GetTransform()->SetPosition(position);
        return Listen().Level();
    }
};

TEST_F(SilentAudioTest, KeepsUnscaledTimeWithoutADevice) {
    Time::SetScale(0);
    Play(Tone(1));
    RunFor(0.5);
    m_source->Pause();
    RunFor(2);
    EXPECT_FALSE(m_source->IsPlaying());
    // The 2 s spent paused do not count, and a time scale of 0 does not stop the 0.5 s before
    // them.
    EXPECT_NEAR(m_source->PlaybackTime(), 0.5f, 1e-3f);

    // At pitch 2 the remaining 0.5 s last 0.25 s: still playing after 0.2 s, over after 0.3 s.
    m_source->SetPitch(2);
    m_source->Resume();
    RunFor(0.2);
    EXPECT_TRUE(m_source->IsPlaying());
    RunFor(0.1);
    EXPECT_FALSE(m_source->IsPlaying());

    m_source->SetLoop(true);
    m_source->Play();
    RunFor(1.1);
    // 1.1 s at pitch 2 cover 2.2 s of the clip, which is two rounds and 0.2 s.
    EXPECT_NEAR(m_source->PlaybackTime(), 0.2f, 1e-3f);
}

TEST_F(SilentAudioTest, RefusesWhatIsNoSound) {
    const std::string wav = ToneFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.1f);
    const std::string ogg = ToneFile(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.1f);
    // The first 44 bytes of a plain PCM WAV file are its header, so that piece holds no sample.
    // The Ogg file is cut off in the same spirit, near its start.
    for (const std::string& bytes : {std::string(), std::string(500, 'x'), wav.substr(0, 44), ogg.substr(0, 300)}) {
        EXPECT_THROW(AudioClip::FromFile(bytes), base::Error) << bytes.size();
    }
    // INT_MAX frames of two channels are more samples than an int can count. The next two lines
    // have no channels and no rate, and the rate is checked for a stream as well.
    EXPECT_THROW(AudioClip::Create("", INT_MAX, 2, kRate, false, {}), base::Error);
    EXPECT_THROW(AudioClip::Create("", 10, 0, kRate, false, {}), base::Error);
    EXPECT_THROW(AudioClip::Create("", 10, 1, 0, true, {}), base::Error);
}

TEST_F(AudioTest, EveryKindOfClipSoundsToItsEndAndLoops) {
    const std::shared_ptr<AudioClip> clips[] = {Tone(1), Tone(2, true),
                                                AudioClip::FromFile(ToneFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1)),
                                                AudioClip::FromFile(ToneFile(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 9))};
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->Length());
        m_source->SetLoop(false);
        Play(clip);
        // Measures the stretch from 0.2 s to 0.1 s before the end. The 0.3 s after it go past the
        // end, so the following measurement must be silent.
        EXPECT_NEAR(Listen(clip->Length() - 0.1).hertz, 440, 10);
        EXPECT_LT(Listen(0.3).Level(), kSilent);
        EXPECT_FALSE(m_source->IsPlaying());

        m_source->SetLoop(true);
        // Starting 0.2 s before the end makes each clip wrap at least once within the 3 s, the
        // longest one included.
        m_source->SetPlaybackTime(clip->Length() - 0.2f);
        m_source->Play();
        EXPECT_NEAR(Listen(3).hertz, 440, 10);
    }
}

TEST_F(AudioTest, VolumesMultiplyAndPitchRaisesTheTone) {
    Play(Tone(5));
    const float full = Listen().Level();
    // A divisor below, so it must be well above zero.
    ASSERT_GT(full, 0.2f);
    m_source->SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    m_source->SetPitch(2);
    const Heard heard = Listen();
    // The volumes of source and listener multiply: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(heard.Level() / full, 0.25f, 0.01f);
    EXPECT_NEAR(heard.hertz, 880, 10);
}

TEST_F(AudioTest, FadesWithDistanceByItsRolloff) {
    Play(Tone(5));
    const float flat = Listen().Level();
    // Without spatial blend, even a distance of 400 changes nothing.
    EXPECT_NEAR(LevelAt({0, 0, 400}), flat, 0.01f);

    m_source->SetSpatialBlend(1);
    const float near = LevelAt({0, 0, 1});
    // The default rolloff falls with the inverse of the distance: 4 units away leaves a quarter of
    // the level at 1.
    EXPECT_NEAR(LevelAt({0, 0, 4}) / near, 0.25f, 0.01f);

    m_source->SetRolloffMode(AudioRolloffMode::Linear);
    m_source->SetMinDistance(0);
    m_source->SetMaxDistance(20);
    // Linear from 0 to 20: (20 - 5) / 20 = 0.75 of the full level. Beyond 20 nothing is left.
    EXPECT_NEAR(LevelAt({0, 0, 5}) / near, 0.75f, 0.01f);
    EXPECT_LT(LevelAt({0, 0, 25}), kSilent);
}

TEST_F(AudioTest, ComesFromTheSideOfTheListenerThatItIsOn) {
    Play(Tone(5));
    m_source->SetSpatialBlend(1);
    m_source->GetTransform()->SetPosition({1, 0, 0});
    const Heard facingForward = Listen();
    // Turning the listener half around the vertical axis swaps its sides while the source stays in
    // place.
    m_listener->GetTransform()->SetEulerAngles({0, 180, 0});
    const Heard turned = Listen();
    EXPECT_GT(facingForward.right, 3 * facingForward.left);
    EXPECT_GT(turned.left, 3 * turned.right);
}

TEST_F(AudioTest, FallsSilent) {
    // Each entry brings its cause about with true and takes it back with false. A destroyed clip
    // cannot be revived, so the last entry plays a new one instead.
    const std::pair<const char*, std::function<void(bool)>> causes[] = {
        {"paused", [&](bool on) { on ? m_source->Pause() : m_source->Resume(); }},
        {"stopped", [&](bool on) { on ? m_source->Stop() : m_source->Play(); }},
        {"inactive", [&](bool on) { m_source->Object()->SetActive(!on); }},
        {"no listener", [&](bool on) { m_listener->SetEnabled(!on); }},
        {"in the background", [&](bool on) { m_runtime.SetPaused(on); }},
        {"clip destroyed", [&](bool on) { on ? m_source->Clip()->Destroy() : Play(Tone(5)); }}};
    Play(Tone(5));
    Listen();
    // Listening takes 2.6 s in all, so the tone of 5 s cannot simply run out and pass for one of
    // the causes.
    for (const auto& [name, apply] : causes) {
        apply(true);
        EXPECT_LT(Listen().Level(), kSilent) << name;
        apply(false);
        EXPECT_GT(Listen().Level(), 0.2f) << name;
    }
}

TEST_F(AudioTest, AStreamRecoversFromAStallAndSurvivesAHostileReader) {
    Play(Tone(10, true));
    Listen();
    // Takes 3 s of mix while no frame runs, which is the stall. Afterwards the tone must return at
    // its pitch.
    Service<AudioOutput>().ReadMix(3 * kRate);
    EXPECT_NEAR(Listen().hertz, 440, 10);

    const auto hostile = [&](std::shared_ptr<std::vector<float>> samples) {
        // Leaves three samples that are no numbers in place of the buffer it was given, then
        // destroys the clip being read and its source. The source goes last because the clip is
        // reached through it.
        samples->assign(3, NAN);
        m_source->Clip()->Destroy();
        DestroyImmediate(m_source);
    };
    Play(AudioClip::Create("hostile", kRate, 1, kRate, true, hostile));
    EXPECT_LT(Listen().Level(), kSilent);
    EXPECT_EQ(m_log.Errors().size(), 1u);
}

}  // namespace
}  // namespace rivod::engine
