/*
 * Plays sounds and music through AudioManager and checks volumes, source reuse, clip references
 * and, in one test, the mixed samples themselves. The fixture supplies the clips and an
 * AudioConfig table in memory, then starts the managers and sets known base volumes. Music loads
 * stay pending in m_content->musicLoads until a test calls them, so a test decides when and in
 * which order clips arrive. Sources go back for reuse after a stop, which is why several tests
 * hold on to one and check that a late load or an old fade leaves its next sound alone.
 */
#include "engine/assets/scene_loading.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_output.h"
#include "engine/canvas/controls/button.h"
#include "framework/audio/audio_ctrl.h"
#include "framework/panel/lua_behaviour.h"
#include "support/content.h"
#include "support/game_test.h"

namespace rivod {
namespace {

using Source = AudioManager::Source;
using enum SoundType;

// These are the ids of the table below. kBroken names a clip that isn't in the content, and
// kSilent has an empty content list.
constexpr int kTown = 1, kBattle = 2, kBroken = 3, kThrice = 4, kFanfare = 5, kSilent = 6, kClick = 201;

class AudioTest : public test::GameTest {
protected:
    // The content has to be in place before the managers start. Each column has one entry per id
    // in the same order: kTown fades in over 1000 ms to volume 80, and kFanfare lowers the music
    // to 25 percent for 2000 ms.
    AudioTest() {
        for (const char* name : {"town", "battle", "beep", "click"}) m_content->clips[name] = Clip(name);
        m_content->tables["ui/AudioConfig"] = R"({
            "id": [1, 2, 3, 4, 5, 6, 201],
            "ctrl_fadein": [1000, 0, 0, 0, 0, 0, 0], "ctrl_fadeout": [500, 0, 0, 0, 0, 0, 0],
            "ctrl_bgm": [100, 100, 100, 100, 25, 100, 100], "ctrl_time": [0, 0, 0, 0, 2000, 0, 0],
            "content": [[{"path": "town", "times": 0, "volume": 80}], [{"path": "battle", "times": 0, "volume": 100}],
                        [{"path": "absent", "times": 0, "volume": 100}], [{"path": "beep", "times": 3, "volume": 50}],
                        [{"path": "beep", "times": 1, "volume": 100}], [], [{"path": "click", "times": 1, "volume": 100}]]})";
        test::StartManagers();
        m_audio = AudioManager::Current();
        m_audio->Init();
        m_audio->SetBgmVolume(0.5f);
        m_audio->SetSEVolume(1);
    }

    /// Half a second long.
    static std::shared_ptr<engine::AudioClip> Clip(std::string name) {
        // 4000 samples at 8000 per second.
        return engine::AudioClip::Create(std::move(name), 4000, 1, 8000, false, [](auto) {});
    }

    // Play hands out the source before the clip is there; calling the newest pending load delivers
    // it.
    Source StartMusic(int id) {
        const Source source = m_audio->Play(BGM, id);
        m_content->musicLoads.back()();
        return source;
    }

    // Lists the clip name of each source that plays, so a name appears twice when two sources play
    // the same clip.
    static std::vector<std::string> Sounding() {
        std::vector<std::string> names;
        for (const Source source : engine::SceneObject::FindAllOfType<engine::AudioSource>()) {
            if (source->IsPlaying()) names.push_back(source->Clip()->Name());
        }
        return names;
    }

    engine::Handle<AudioManager> m_audio;
};

TEST_F(AudioTest, RepeatsASoundAndThenReusesItsSource) {
    m_audio->Play(SE, kSilent);
    const Source source = m_audio->Play(SE, kThrice, {1, 2, 3}, 10);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_EQ(source->SpatialBlend(), 1);
    int plays = 0;
    // Counts the changes from silent to playing. The loop ends when the source loses its clip,
    // which is when it is given back; the limit of 5 s keeps a failure from looping without end.
    for (bool was = false; source->Clip() && engine::Time::Now() < 5; Frames()) {
        plays += !std::exchange(was, source->IsPlaying()) && source->IsPlaying();
    }
    EXPECT_EQ(plays, 3);
    // Each round is half a second of sound plus about 0.15 s, so three take about 1.95 s.
    EXPECT_NEAR(engine::Time::Now(), 3 * 0.65, 0.1);
    EXPECT_EQ(m_audio->Play(SE, kClick), source);
    // This sound has no position, so the spatial blend of the earlier one must be reset.
    EXPECT_EQ(source->SpatialBlend(), 0);

    // A source destroyed from outside must not be handed out again.
    engine::DestroyImmediate(source->Object());
    RunFor(1);
    EXPECT_TRUE(m_audio->Play(SE, kClick)->IsPlaying());
    EXPECT_FALSE(m_audio->Play(SE, 999));
    EXPECT_TRUE(m_log.Contains("Can't play audio for id=999"));
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(AudioTest, MusicFadesInIsDuckedAndComesBack) {
    const Source music = StartMusic(kTown);
    RunFor(0.5);
    // Full volume is 0.8 * 0.5 = 0.4, and half of the one-second fade gives 0.2.
    EXPECT_NEAR(music->Volume(), 0.2, 0.01);
    EXPECT_FALSE(m_audio->Play(BGM, kTown)->Clip()) << "the music that plays goes on";

    m_audio->Play(SE, kFanfare);
    RunFor(1.5);
    EXPECT_FLOAT_EQ(music->Volume(), 0.1f);
    // A second fanfare starts the two seconds again. The music is still at 0.4 * 0.25 = 0.1 after
    // another 1.9 s, which is 3.4 s after the first one.
    m_audio->Play(SE, kFanfare);
    RunFor(1.9);
    EXPECT_FLOAT_EQ(music->Volume(), 0.1f);
    RunFor(1.2);
    EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
    EXPECT_TRUE(music->IsPlaying());
    m_audio->Clear();
    EXPECT_EQ(m_content->references["town"], 0);
    EXPECT_FALSE(m_audio->Play(SE, kClick));
}

TEST_F(AudioTest, TheMixCarriesTheMusicAndItsDucking) {
    constexpr int kRate = engine::AudioOutput::kLoopbackFrequency;
    engine::Service<engine::AudioOutput>().OpenLoopback();
    // The mixer pans a flat mono source into both ears, so the figures below are proportions of the full level.
    m_content->clips["town"] = engine::AudioClip::Create("town", kRate, 1, kRate, false, [](auto samples) {
        // 440 whole waves fit into the one-second clip, so it repeats without a jump.
        for (std::size_t i = 0; i < samples->size(); ++i)
            (*samples)[i] = 0.5f * std::sin(2 * engine::kPi * 440.0 * i / kRate);
    });
    // The peak of the last tenth of a second, while the clock and the mix run side by side.
    const auto listen = [&](double seconds) {
        std::vector<float> mix;
        // Each step runs 6 frames of 1/60 s and reads a tenth of a second of sound, so the clock
        // and the mix stay level. Only the last block is kept.
        for (long step = std::lround(seconds * 10); step > 0; --step) {
            Frames(6, 1.0 / 60);
            mix = engine::Service<engine::AudioOutput>().ReadMix(kRate / 10);
        }
        float peak = 0;
        for (const float sample : mix) peak = std::max(peak, std::abs(sample));
        return peak;
    };

    EXPECT_LT(listen(0.2), 1e-3f) << "nothing plays yet";
    StartMusic(kTown);
    const float fading = listen(0.3);
    const float full = listen(1);
    EXPECT_GT(fading, 0.01f);
    EXPECT_LT(fading, full * 0.7f) << "the music fades in";
    EXPECT_NEAR(listen(1), full, full * 0.05f) << "and stays";

    m_audio->Play(SE, kFanfare);
    EXPECT_NEAR(listen(1), full / 4, full * 0.05f) << "a fanfare ducks the music to a quarter";
    // 3.5 s after the fanfare, so both the ducking and the way back are over.
    EXPECT_NEAR(listen(2.5), full, full * 0.05f) << "and it comes back";
    m_audio->SetBgmVolume(0.25f);
    // 0.25 is half of the base volume that the fixture set.
    EXPECT_NEAR(listen(0.2), full / 2, full * 0.05f);
    m_audio->StopBGM();
    EXPECT_LT(listen(0.2), 1e-3f);
}

TEST_F(AudioTest, TheLastLoadToGiveAClipWinsAndCanBeStopped) {
    for (const int id : {kTown, kBattle, kBroken}) m_audio->Play(BGM, id);
    // The indexes follow the order of the Play calls: battle arrives first, town replaces it, and
    // the broken load gives no clip and so changes nothing.
    for (const int load : {1, 0, 2}) m_content->musicLoads[load]();
    EXPECT_THAT(Sounding(), testing::ElementsAre("town"));
    m_audio->StopBGM();
    EXPECT_THAT(Sounding(), testing::IsEmpty());
    // Includes the battle clip that was replaced while it played.
    EXPECT_THAT(m_content->references, testing::Each(testing::Pair(testing::_, 0)));
}

TEST_F(AudioTest, ASourceThatWasGivenBackIsLeftAloneByItsLoadAndItsFades) {
    const Source source = m_audio->Play(BGM, kTown);
    m_audio->Stop(source);
    EXPECT_EQ(m_audio->Play(SE, kClick), source);
    // The load arrives after its source was stopped and given to the click. It must drop its clip
    // and leave the click playing.
    m_content->musicLoads.back()();
    EXPECT_THAT(Sounding(), testing::ElementsAre("click"));
    EXPECT_EQ(m_content->references["town"], 0);
    m_audio->Stop(source);

    StartMusic(kTown);
    bool finished = false;
    // The fade's source is given back and reused before the fade ends. Its callback still has to
    // run, but the volume of the new sound must stay at 0.5.
    m_audio->FadeBGMTo(0, false, [&] { finished = true; });
    m_audio->StopBGM();
    EXPECT_EQ(m_audio->Play(SE, kThrice), source);
    RunFor(1.1);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_TRUE(finished);

    const Source music = StartMusic(kTown);
    // Set during the fade-in, which must then end at the new volume of 0 and not at the 0.4 it
    // began with.
    m_audio->SetBgmVolume(0);
    RunFor(1.1);
    EXPECT_EQ(music->Volume(), 0);
}

TEST_F(AudioTest, KeepsOneListenerAndMovesItByItsMode) {
    test::OpenContent(
        {{"builtin/Town.scene", R"({"objects": [{"name": "Ears", "components": [{"type": "AudioListener"}]}]})"}});
    engine::LoadScene("Town");
    Frames();
    const auto own = engine::SceneObject::Find("GameManager/AudioListener")->GetComponent<engine::AudioListener>();
    EXPECT_TRUE(own->IsEnabled());
    EXPECT_FALSE(engine::SceneObject::Find("Ears")->GetComponent<engine::AudioListener>()->IsEnabled());

    AudioManager::SetAudioListenerPosCameraModule({1, 0, 0});
    // A position given by the camera module takes precedence, so this call must not move the
    // listener.
    AudioManager::SetAudioListenerPos({2, 0, 0});
    EXPECT_EQ(own->GetTransform()->Position().x, 1);
}

TEST_F(AudioTest, VoicesGoByTheirClipsNames) {
    const auto voices = Make<AudioCtrl>();
    // The null entry must be skipped, and the case of the names doesn't matter.
    voices->Clips = {nullptr, Clip("VO_Beast_idle_01"), Clip("vo_beast_skill_10"), Clip("vo_other_die")};
    voices->InitAudio();
    m_audio->SetSEVolume(0.5f);
    m_audio->SetSkillVolume(0.5f);
    // The effect volume and the skill volume multiply: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(voices->Play(VoiceType::Idle1)->Volume(), 0.25f);
    EXPECT_EQ(voices->GetClip(VoiceType::Skill10), voices->Clips[2]);
    // Both calls run, since the first gives null, but only one line is logged for the two.
    EXPECT_FALSE(voices->Play(VoiceType::Die) || voices->Play(VoiceType::None));
    EXPECT_EQ(m_log.Count("找不到声音内容："), 1);
}

TEST_F(AudioTest, ButtonsPlayTheirSounds) {
    const auto plain = test::Spawn(R"({"components": [{"type": "Button"}, {"type": "LuaBehaviour"}]})");
    const auto own = test::Spawn(R"({"components": [{"type": "Button"}, {"type": "PlaySoundID", "soundID": 5}]})");
    int clicks = 0;
    plain->GetComponent<HostFramework::LuaBehaviour>()->AddClick(plain, [&](auto) { ++clicks; });
    Frames();
    for (const auto object : {plain, plain, own}) object->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(clicks, 2);
    // Two presses of the same button sound on two sources; the other button plays the clip of id 5
    // instead of the click.
    EXPECT_THAT(Sounding(), testing::ElementsAre("click", "click", "beep"));
}

}  // namespace
}  // namespace rivod
