/*
 * Plays timeline commands on a small stage with a hero and a foe and measures what they do to
 * units, effects, sounds, the camera and the time scale. A command is written as its name followed
 * by its fields, and a field left out takes its default. The usual course is to play a timeline,
 * let frames or seconds pass, and compare positions or values. Many tests also pause, hide or stop
 * the run halfway, since a command has to give back what it changed however it ends. Expected
 * places follow from the hero at x -3 facing the foe at x 3.
 */
#include "battle/commands/linear_move_timer.h"
#include "battle/stage/battle_camera.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "stage_fixture.h"

namespace rivod::test {
namespace {

using testing::IsEmpty;

/// A command's clock is a frame or two behind the test's.
constexpr float kLag = 2.0f / 60;

class CommandTest : public StageTest {
protected:
    // A test in this class also fails if it logged an error, even when its own checks hold.
    void TearDown() override { EXPECT_THAT(m_log.Errors(), IsEmpty()); }

    static Vector3 SparkPosition() { return Spark()->GetTransform()->Position(); }
    float HeroYaw() const { return m_hero->GetTransform()->EulerAngles().y; }
    Handle<engine::Transform> Rig() const { return m_camera->Parent(); }
    // The component is off while a camera command has hold of the camera, so this tells who is
    // moving it.
    bool IsFollowing() const { return m_camera->GetComponent<BattleCamera>()->IsEnabled(); }
    float Fov() const { return m_camera->GetComponent<engine::Camera>()->FieldOfView(); }
};

TEST_F(CommandTest, AnimationsCutAHurtAndEndAShow) {
    m_foe->Hurt();
    PlayCommands({R"(Animation "m_Anim": "ATTACK", "PlayForTarget": true)",
                  R"(Animation "m_Anim": "SHOW1", "End": 0.2, "FadeToNone": true)"});
    EXPECT_FALSE(m_foe->IsPlayingAnim(AnimType::HURT));
    EXPECT_TRUE(m_foe->IsPlayingAnim(AnimType::ATTACK));
    EXPECT_TRUE(m_hero->IsPlayingAnim(AnimType::SHOW1));
    Ticks(6);
    EXPECT_FALSE(m_hero->IsPlayingAnim(AnimType::SHOW1));
}

TEST_F(CommandTest, APausedAnimationRunsWhileItsTimelineIsHidden) {
    const auto idle = m_hero->GetComponent<engine::Animation>()->State("Ani_Unit_Idle_01");
    const Timeline timeline = PlayCommands({"PauseAnimation"});
    EXPECT_EQ(idle->speed, 0);
    // Hiding gives the animation its speed back and showing takes it away again. Stop must restore
    // it too, or the unit would stay frozen after the run.
    timeline->Show(false);
    EXPECT_EQ(idle->speed, 1);
    timeline->Show(true);
    EXPECT_EQ(idle->speed, 0);
    timeline->Stop();
    EXPECT_EQ(idle->speed, 1);
}

/// Half a second of silence.
std::string WaveFile() {
    // Samples are 16-bit mono, so 8000 bytes are 4000 samples, which last half a second at 8000 a
    // second.
    constexpr std::uint32_t kRate = 8000, kBytes = kRate;
    const auto word = [](std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    // Two of the words pack a pair of 16-bit header fields each, low half first: format 1 with 1
    // channel, then 2 bytes per sample frame with 16 bits per sample. The RIFF size leaves out its
    // own first 8 bytes, hence 36 and not 44. The words are copied from memory, which fits the
    // format on a little-endian machine.
    return "RIFF" + word(36 + kBytes) + "WAVEfmt " + word(16) + word(0x10001) + word(kRate) + word(2 * kRate) +
           word(0x100002) + "data" + word(kBytes) + std::string(kBytes, 0);
}

TEST_F(CommandTest, ASoundRunsOutUnlessItLoopsOrTheStopIsForced) {
    const engine::PackedContent packed({{"bundles/sounds/boom.wav", WaveFile()}});
    const auto sounds = engine::Bundle::FromMemory(packed.Bundles().at("sounds"));
    const auto sounding = [] {
        for (const auto source : SceneObject::FindAllOfType<engine::AudioSource>()) {
            if (source->IsPlaying()) return source;
        }
        return Handle<engine::AudioSource>();
    };
    const std::string boom = R"(Audio "Audio": "sounds:boom", "PosType": "TARGET")";

    PlayCommands({R"(Audio "Voice": "Skill1")"});
    EXPECT_FALSE(sounding());
    PlayCommands({boom})->Stop(true);
    EXPECT_FALSE(sounding());
    PlayCommands({boom + R"(, "IsLoop": true)"})->Stop();
    EXPECT_FALSE(sounding());

    engine::Time::SetScale(0.5f);
    const Timeline timeline = PlayCommands({boom + R"(, "TimeScaleState": "TRUE")"});
    EXPECT_EQ(sounding()->Pitch(), 0.5f);
    EXPECT_THAT(sounding()->GetTransform()->Position(), Near(kFoePlace));
    Stage::Pause(true);
    EXPECT_FALSE(sounding());
    timeline->Stop();
    // A plain Stop lets a sound that does not loop run out. Coming during the pause, it must also
    // set the sound going again, or the rest would never be heard.
    EXPECT_TRUE(sounding());
}

TEST_F(CommandTest, TheMusicIsDuckedOnlyForAsLongAsTheRunLasts) {
    m_content->tables["ui/AudioConfig"] = R"({"id": [1], "ctrl_bgm": [100], "ctrl_time": [0], "ctrl_fadein": [0],
        "ctrl_fadeout": [0], "content": [[{"path": "march", "times": 0, "volume": 100}]]})";
    m_content->clips["march"] = engine::AudioClip::FromFile(WaveFile());
    const auto audio = AudioManager::Current();
    audio->Init();
    audio->SetBgmVolume(1);
    const auto music = audio->Play(SoundType::BGM, 1);
    // The clip arrives when the test calls the stored callback, so the music starts here and not
    // in Play.
    m_content->musicLoads.back()();

    AddTimeline("Long", R"("CtrlBgmVolume": true)", {});
    AddTimeline("Instant", R"("CtrlBgmVolume": true, "Length": 0)", {});
    Play("Long");
    EXPECT_EQ(music->Volume(), 0.5f);
    Ticks(30);
    EXPECT_EQ(music->Volume(), 1);
    // A run of no length is over at once, so it must not leave the music at half volume.
    Play("Instant");
    EXPECT_EQ(music->Volume(), 1);
}

TEST_F(CommandTest, EvolutionBlendsItsValueBetweenTheHolds) {
    const auto body = m_hero->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    PlayCommands({R"(EvolutionMaterial "End": 1.5, "ShaderProperty": "_Glow", "StartValue": 2, "EndValue": 3,
                     "FirstTime": 0.25, "ThirdTime": 0.25)"});
    EXPECT_THAT(body->SharedMaterial()->Name(), testing::StartsWith("Evolving"));
    // The window of 1.5 seconds holds the first value for 0.25 and the last for 0.25, which leaves
    // one second for the blend from 2 to 3. At 0.75 seconds half of it is done, which gives 2.5.
    // The value climbs by 1 a second, so the clock's lag is also the tolerance.
    for (const float expected : {2.f, 2.25f, 2.5f, 2.75f, 3.f}) {
        RunFor(0.25);
        EXPECT_NEAR(body->SharedMaterial()->GetFloat("_Glow"), expected, kLag);
    }
    RunFor(0.3);
    EXPECT_EQ(body->SharedMaterial()->Name(), "Normal");
}

TEST_F(CommandTest, EffectsStandWhereTheirFieldsSay) {
    HostBattleFormation::SetSceneCenter({0, 0, 7});
    // The hero still stands at z 0, but its number gives it a slot at z 4. The column and row
    // places therefore come from the number and not from where the unit is. The hidden foe must
    // still yield places, and effects take the hero's scale of 2 even when they stand at the foe.
    m_hero->FormationID = 4;
    m_hero->GetTransform()->SetLocalScale({2, 2, 2});
    m_foe->Show(false);
    const std::pair<std::string, Vector3> cases[] = {
        {R"(EffectOnNode "EffectNode": "HEAD")", {-3, 2, 0}},
        {R"(EffectOnNode "EffectNode": "HEAD", "EffectTarget": "TARGET")", {3, 1, 0}},
        {R"(EffectOnPos "PosType": "SELF_COLUMN")", {-3, 0, 4}},
        {R"(EffectOnPos "PosType": "SELF_ROW_CENTER")", {-4, 0, 4}},
        {R"(EffectOnPos "PosType": "SELF_FORMATION_CENTER")", {-4, 0, 2}},
        {R"(EffectOnPos "PosType": "TARGET_COLUMN")", {3, 0, 0}},
        {R"(EffectOnPos "PosType": "TARGET_ROW_CENTER")", {4, 0, 0}},
        {R"(EffectOnPos "Start": 0)", {4, 0, 2}},
        {R"(EffectOnPos "PosType": "SCENE_CENTER")", {0, 0, 7}},
    };
    // The fields added below begin with a comma, so each case needs a field of its own. The one
    // with just "Start" tries the default place, the centre of the target's formation.
    for (const auto& [command, place] : cases) {
        SCOPED_TRACE(command);
        const Timeline timeline = PlayCommands({command + R"(, "Prefab": "fx:Spark", "DelayReleaseTime": 5)"});
        EXPECT_THAT(SparkPosition(), Near(place));
        EXPECT_THAT(Spark()->GetTransform()->LossyScale(), Near({2, 2, 2}));
        timeline->Stop(true);
        EXPECT_FALSE(Spark());
    }
}

TEST_F(CommandTest, AFollowingEffectMovesWithItsNodeAndRunsOutEvenWhenHidden) {
    const Timeline timeline =
        PlayCommands({R"(EffectOnNode "Prefab": "fx:Spark", "IsFollow": true, "DelayReleaseTime": 0.5)"});
    m_hero->GetTransform()->SetPosition({1, 0, 1});
    EXPECT_THAT(SparkPosition(), Near({1, 0, 1}));
    timeline->Show(false);
    EXPECT_FALSE(Spark());
    // The stop starts the release delay of 0.5 seconds even though the effect is hidden. After 0.4
    // it is there but emits nothing more, and after 0.6 its instance has been given back.
    timeline->Stop();
    RunFor(0.4);
    EXPECT_FALSE(Spark()->GetComponent<engine::ParticleSystem>()->IsEmitting());
    RunFor(0.2);
    EXPECT_EQ(InstancesInUse(), 0);
}

TEST_F(CommandTest, AnInterfaceEffectLiesInItsLayerOnlyDuringItsWindow) {
    Spawn(R"({"name": "UICanvas", "children": [{"name": "GUIRoot", "children": [{"name": "UI_Battle_Effects_Panel",
              "children": [{"name": "Node_EffectsParent", "position": [0, 50, 0]}]}]}]})");
    PlayCommands({R"(UIEffect "Prefab": "fx:Spark", "End": 0.1)"});
    // The transform is kept because the search no longer finds the effect once its window has
    // ended. It is then back under the skill root, so the interface does not hold on to it.
    const auto effect = Spark()->GetTransform();
    EXPECT_EQ(effect->Parent()->Name(), "Node_EffectsParent");
    EXPECT_THAT(effect->Position(), Near({0, 50, 0}));
    Ticks(3);
    EXPECT_FALSE(Spark());
    EXPECT_EQ(effect->Parent()->Object(), Stage::GetSkillRoot());
}

TEST_F(CommandTest, ThePauseFreezesAnEffectAndAStopDuringItThawsIt) {
    const Timeline timeline = PlayCommands({R"(Track "Prefab": "fx:Spark")"});
    const auto effect = Spark();
    const auto speeds = [&] {
        return std::vector{effect->GetComponent<engine::ParticleSystem>()->PlaybackSpeed(),
                           effect->GetComponent<engine::Animator>()->Speed(),
                           effect->GetComponent<engine::Animation>()->State("Pulse")->speed,
                           effect->GetComponent<engine::TrailRenderer>()->Lifetime()};
    };
    Ticks(10);
    Stage::Pause(true);
    // The second pause must not take the frozen speeds for the real ones, or the stop would bring
    // back zeros. The trail gets a huge lifetime meanwhile, so that its points do not fade while
    // nothing moves.
    Stage::Pause(true);
    const Vector3 place = SparkPosition();
    const int particles = effect->GetComponent<engine::ParticleSystem>()->ParticleCount();
    RunFor(2);
    EXPECT_THAT(speeds(), testing::ElementsAre(0, 0, 0, 1e6f));
    EXPECT_THAT(SparkPosition(), Near(place));
    EXPECT_EQ(effect->GetComponent<engine::ParticleSystem>()->ParticleCount(), particles);
    EXPECT_GT(effect->GetComponent<engine::TrailRenderer>()->PointCount(), 2);

    timeline->Stop();
    EXPECT_THAT(speeds(), testing::ElementsAre(1, 1, 1, 0.4f));
}

TEST_F(CommandTest, ProjectilesArriveWithTheirWindowAndBeamsSpanTheDistance) {
    const struct {
        const char* fields;
        // Without acceleration the shot is half way after half its time, so a flight from x -3 to
        // 4 is at 0.5. With an acceleration of 2 it covers about a quarter of the way by then, and
        // somewhat less because of the lag.
        float halfWay;
        Vector3 end;
    } flights[] = {
        {R"("TargetNode": "HEAD")", 0, {3, 1, 0}},
        {R"("Acceleration": 2, "Mode": "FLY_TO_TARGET_ROW_CENTER")", -1.5f, {4, 0, 0}},
        {R"("Mode": "FLY_TO_TARGET_FORMATION_CENTER")", 0.5f, {4, 0, 2}},
    };
    for (const auto& flight : flights) {
        SCOPED_TRACE(flight.fields);
        PlayCommands(
            {R"(Track "Prefab": "fx:Spark", "End": 0.5, "DelayReleaseTime": 0.3, )" + std::string(flight.fields)});
        RunFor(0.25);
        EXPECT_NEAR(SparkPosition().x, flight.halfWay, 0.5);
        RunFor(0.35);
        EXPECT_THAT(SparkPosition(), Near(flight.end));
        EXPECT_FALSE(Spark()->GetComponent<engine::MeshRenderer>()->IsEnabled());
        // Lets the release delay run out, so that the next round finds its own effect and not this
        // one.
        RunFor(0.3);
    }

    PlayCommands({R"(Track "Prefab": "fx:Spark", "Mode": "POINT_TO_POINT")"});
    // A beam is stretched along its own z axis until ten units of its length reach from the hero
    // to the foe.
    EXPECT_THAT(Spark()->GetTransform()->TransformPoint({0, 0, 10}), Near(kFoePlace));
}

TEST_F(CommandTest, AFlightCutShortDoesNotGoOnInTheNextRun) {
    AddTimeline("Shot", "", {R"(Track "Prefab": "fx:Spark", "End": 0.5)"});
    Play("Shot");
    RunFor(0.4);
    // The first flight is stopped at 0.4 of its 0.5 seconds. If it went on, the second would not
    // be in the middle, at x 0, after 0.25 seconds.
    Stage::StopAllTimeLine();
    Play("Shot");
    RunFor(0.25);
    EXPECT_NEAR(SparkPosition().x, 0, 0.5);
}

TEST_F(CommandTest, AFollowingMoveEndsOnAPointThatMoves) {
    const auto ball = SceneObject::Create();
    m_foe->GetTransform()->SetLocalScale({2, 2, 2});
    LinearMoveTimer timer(
        0, 1,
        {.seconds = 1, .object = ball, .target = m_foe->Object(), .offset = {0, 0, 1}, .follow = true, .local = true});
    // The first update leaves the ball at its start, and the ten in the loop make up the one
    // second. The target rises by 1 before each of them, so the end lies at y 10. The offset turns
    // with the foe but ignores its scale: one unit forward from x 3 gives 2 and not 1.
    timer.Update(0.1f);
    EXPECT_THAT(ball->GetTransform()->Position(), Near({}));
    for (int step = 0; step < 10; ++step) {
        m_foe->GetTransform()->Translate({0, 1, 0});
        timer.Update(0.1f);
    }
    EXPECT_THAT(ball->GetTransform()->Position(), Near({2, 10, 0}));
    EXPECT_TRUE(timer.IsFinish());
}

TEST_F(CommandTest, AMoveWithoutAWindowPlacesTheUnitAtOnce) {
    const std::pair<std::string, Vector3> cases[] = {
        {R"("PosType": "SELF")", {-1, 0, -1}},
        {R"("PosType": "TARGET")", {1, 0, 1}},
        {R"("PosType": "FORMATION")", {5, 0, 4}},
        {R"("PosType": "TARGET_FRONT")", {1, 0, 1}},
    };
    for (const auto& [fields, place] : cases) {
        // Each case starts from the same place, since the case before has moved the hero. Offsets
        // from a unit turn with it: two forward and one to the right take the hero from x -3 to x
        // -1 and z -1. Offsets from a formation follow the axes of the field, so the centre at 4,
        // 0, 2 gives 5, 0, 4.
        m_hero->GetTransform()->SetPosition(kHeroPlace);
        PlayCommands({R"(Move "End": 0, "OffsetPos": [1, 0, 2], )" + fields});
        EXPECT_THAT(HeroPosition(), Near(place)) << fields;
    }
    // For an attacker from the other side the formation offset is turned round. The centre at -4,
    // 0, 2 less 1 and 3 gives -5, 0, -1.
    AddTimeline("Charge", "", {R"(Move "End": 0, "OffsetPos": [1, 0, 3], "PosType": "FORMATION")"});
    Play("Charge", m_foe->Object(), m_hero->Object());
    EXPECT_THAT(m_foe->GetTransform()->Position(), Near({-5, 0, -1}));
}

TEST_F(CommandTest, AUnitGoesOutEasedAndReturns) {
    // The way to the place two units before the foe is 4 long. An acceleration of 2 makes it grow
    // with the square of the time, so half the window covers one unit and ends at x -2. The way
    // back is even and passes x -1 at its middle. The tolerances are the speeds at those moments
    // times the lag.
    PlayCommands({R"(Move "OffsetPos": [0, 0, 2], "Acceleration": 2)", R"(Return "Start": 1, "End": 1.5)"});
    RunFor(0.5);
    EXPECT_NEAR(HeroPosition().x, -2, 4 * kLag);
    RunFor(0.75);
    EXPECT_NEAR(HeroPosition().x, -1, 8 * kLag);
    RunFor(0.25);
    EXPECT_THAT(HeroPosition(), Near(kHeroPlace));
}

TEST_F(CommandTest, SpinsAndTurnsEndOnTheFirstRotation) {
    PlayCommands({"Rotate"});
    // One frame before the end the spin is still far from the first rotation, so the last frame
    // has to set it exactly.
    Frames(59);
    EXPECT_NEAR(HeroYaw(), 90 + 180 + 45, 5);
    Frames(1);
    EXPECT_NEAR(HeroYaw(), 90, 0.01);

    m_foe->GetTransform()->SetPosition({-3, 0, -5});
    // The foe now stands straight down the z axis, at a yaw of 180. The turn there takes 0.2
    // seconds and the turn back starts at 0.7, so 0.85 is half way, at 135. The second command has
    // an empty window and must not disturb the first.
    PlayCommands({R"(TurnTo "FirstTime": 0.2, "ThirdTime": 0.3)", R"(TurnTo "Start": 0.4, "End": 0.4)"});
    RunFor(0.5);
    EXPECT_NEAR(HeroYaw(), 180, 0.01);
    RunFor(0.35);
    EXPECT_NEAR(HeroYaw(), 135, 10);
    RunFor(0.15);
    EXPECT_NEAR(HeroYaw(), 90, 0.01);
}

TEST_F(CommandTest, HidingUnitsAsksTheBattleScript) {
    Lua(R"(Battle = {ShowKelvar = function(force, show, slots)
               calls = calls .. (show and "+" or "-") .. force .. (slots and "[" .. slots[0] .. slots[1] .. "]" or "")
           end})");
    m_foe->FormationID = 3;
    const std::pair<std::string, std::string> cases[] = {
        {"SELF_OTHER", "-1+1"},   {"TARGET_FORCE", "-2+2"},         {"BOTH", "-1-2+1+2"},
        {"TARGET_OTHER", "-2+2"}, {"TARGET_OTHER_ROW", "-2[34]+2"}, {"TARGET_OTHER_COL", "-2[13]+2"},
    };
    for (const auto& [type, calls] : cases) {
        Lua(R"(calls = "")");
        PlayCommands({R"(HideKelvars "HideType": ")" + type + "\""})->Stop();
        EXPECT_EQ(Eval("calls").ToString(), calls) << type;
    }

    Lua(R"(calls = "")");
    AddTimeline("Skipped", "", {"HideKelvars", R"(HideKelvars "HideType": "TARGET")"});
    // In this mode the script is not asked at all, but the target itself is still hidden. The
    // pause shows it for as long as it lasts.
    Play("Skipped", CameraAnimMode::SKIP);
    EXPECT_FALSE(m_foe->IsShow());
    Stage::Pause(true);
    EXPECT_TRUE(m_foe->IsShow());
    Stage::Pause(false);
    EXPECT_FALSE(m_foe->IsShow());
    Ticks(30);
    EXPECT_EQ(Eval("calls").ToString(), "");
}

TEST_F(CommandTest, TheBlackStageFadesInAndThenSwitchesOnlyTheActiveSceneOff) {
    const auto backdrop = SceneObject::Create("Backdrop"), spare = SceneObject::Create("Spare");
    // An object that was off before the run must still be off after it, so the command has to
    // remember which ones it switched off.
    spare->SetActive(false);
    CameraModule::Current()->CreateBlackCamera();
    const auto plane = m_camera->GetComponentInChildren<engine::MeshRenderer>(true);

    PlayCommands({R"(HideScene "FadeTime": 0.5)"});
    RunFor(0.25);
    EXPECT_TRUE(plane->IsActiveAndEnabled());
    // Half the fade time gives half the opacity. The scene stays on until the plane is fully
    // black, so that its disappearance is not seen.
    EXPECT_NEAR(plane->Properties().GetColor("_TintColor").a, 0.5, 2 * kLag);
    EXPECT_TRUE(backdrop->ActiveSelf());
    RunFor(0.35);
    EXPECT_FALSE(backdrop->ActiveSelf());
    EXPECT_TRUE(m_hero->IsActiveAndEnabled());
    EXPECT_TRUE(engine::Camera::Main());

    Stage::Pause(true);
    EXPECT_TRUE(backdrop->ActiveSelf());
    Stage::Pause(false);
    Frames();
    EXPECT_FALSE(backdrop->ActiveSelf());
    RunFor(0.5);
    EXPECT_TRUE(backdrop->ActiveSelf());
    EXPECT_FALSE(spare->ActiveSelf());
    EXPECT_FALSE(plane->IsActiveAndEnabled());
}

TEST_F(CommandTest, SlowMotionEasesFromTheGamesOwnScale) {
    AddTimeline("Slow", "", {R"(TimeScale "TimeScaleRate": 0.2, "FirstTime": 0.2, "ThirdTime": 0.2)"});
    const Timeline timeline = Play("Slow");
    // The game's own scale changes during the run, and the command must work from the new one: 0.2
    // times 2 is 0.4, and the middle of each ramp lies at 1.2.
    m_game->SetTimeScale(2);
    const auto scaleAt = [&](int frame) {
        // Waits by the timeline's own frame count, since the speed of the game's clock is the very
        // thing that changes here.
        EXPECT_TRUE(RunUntil([&] { return timeline->GetCurrentFrame() > frame; }));
        return engine::Time::Scale();
    };
    EXPECT_NEAR(scaleAt(3), 1.2, 0.35);
    EXPECT_FLOAT_EQ(scaleAt(15), 0.4f);
    Stage::Pause(true);
    EXPECT_EQ(engine::Time::Scale(), 1);
    Stage::Pause(false);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.4f);
    EXPECT_NEAR(scaleAt(27), 1.2, 0.35);
    RunFor(1);
    EXPECT_EQ(engine::Time::Scale(), 2);
}

constexpr const char* kCameraClip = R"(CameraAnim "End": 2, "m_kAnimClip": {"name": "Sweep", "tracks": [
    {"property": "position", "keys": [[0, [2, 1, -4]], [2, [2, 3, -4]]]}]})";

TEST_F(CommandTest, ACameraClipPlaysUnderARigThatIsMirroredForTheEnemy) {
    HostBattleFormation::SetFormationSize(2, 2, 6);
    AddTimeline("Cut", R"("Length": 60)", {kCameraClip});
    Play("Cut", CameraAnimMode::SKIP);
    RunFor(0.5);
    EXPECT_THAT(m_camera->Position(), Near(kCameraPlace));
    Stage::StopAllTimeLine();

    // Two units in front of each attacker, and on the same side of the field for both.
    Play("Cut");
    Frames();
    // The rig stands at the attacker, so the clip's x of 2 leads from -3 to -1. For the foe it is
    // mirrored, and doubled by the scale: 3 minus 4 is again -1, while the height becomes 2 and z
    // becomes -8. Since z keeps its sign, the camera stays on its side of the field.
    EXPECT_THAT(m_camera->Position(), Near({-1, 1, -4}, 0.05f));
    EXPECT_FALSE(IsFollowing());
    Stage::StopAllTimeLine();
    m_foe->GetTransform()->SetLocalScale({2, 2, 2});
    Play("Cut", m_foe->Object(), m_hero->Object());
    Frames();
    EXPECT_THAT(m_camera->Position(), Near({-1, 2, -8}, 0.1f));

    Stage::Pause(true);
    const Vector3 held = m_camera->Position();
    RunFor(0.5);
    EXPECT_THAT(m_camera->Position(), Near(held));
    Stage::StopAllTimeLine();
    Frames();
    EXPECT_THAT(m_camera->Position(), Near(kCameraPlace));
    EXPECT_THAT(Rig()->LocalScale(), Near({1, 1, 1}));
    EXPECT_TRUE(IsFollowing());
}

TEST_F(CommandTest, TheRigTravelsTheDistanceBeyondTheUsualEvenFromAHiddenUnit) {
    HostBattleFormation::SetFormationSize(2, 2, 2);
    m_hero->Show(false);
    PlayCommands({kCameraClip});
    RunFor(1);
    // The units stand 6 apart and the formation allows for 2, so the rig has 4 to travel in the
    // clip's 2 seconds. After one second it has gone from x -3 to -1.
    EXPECT_THAT(Rig()->Position(), Near({-1, 0, 0}, 2 * kLag));
}

TEST_F(CommandTest, ACameraClipThatLostTheCameraLeavesItAlone) {
    const Timeline first = PlayCommands({kCameraClip});
    Ticks(3);
    const Timeline second = PlayCommands({kCameraClip + std::string(R"(, "StartPos": "TARGET")")});
    Ticks(3);
    EXPECT_THAT(Rig()->Position(), Near(kFoePlace));
    second->Stop();
    // A pause lets go of the camera and its end takes it up again. The first clip lost the camera
    // to the second, so it must not claim it here although it is still running.
    Stage::Pause(true);
    Stage::Pause(false);
    Ticks(3);
    EXPECT_TRUE(CameraModule::Current()->Enable);
    EXPECT_TRUE(IsFollowing());
    first->Stop();
    Frames();
    EXPECT_THAT(m_camera->Position(), Near(kCameraPlace));
}

TEST_F(CommandTest, CameraExcursionsGoThereAndBack) {
    const struct {
        std::string command;
        Vector3 position, forward;
    } cases[] = {
        {R"(CameraFocus "TargetPos": "TARGET_CENTER")", {4, 2, -8}, {0, 0, 1}},
        {R"(CameraNearFar "OffsetY": -1, "Distance": 4)", {0, 1, -6}, {0, 0, 1}},
        {R"(CameraRotate "RotateType": "ROTATE_BY", "Rotate": [0, 90, 0])", kCameraPlace, {1, 0, 0}},
        {R"(CameraRotate "Rotate": [0, -90, 0], "RotationAxis": "Self", "EffectNode": "HEAD")",
         {-3 + std::sqrt(110.f), 1, 0},
         {-1, 0, 0}},
    };
    for (const auto& excursion : cases) {
        SCOPED_TRACE(excursion.command);
        PlayCommands({excursion.command + R"(, "FirstTime": 0.25, "ThirdTime": 0.25)"});
        RunFor(0.5);
        EXPECT_THAT(m_camera->Position(), Near(excursion.position));
        EXPECT_THAT(m_camera->Forward(), Near(excursion.forward));
        // During the pause the camera follows the battle as usual, and afterwards the excursion
        // takes it over again.
        Stage::Pause(true);
        EXPECT_TRUE(IsFollowing());
        Stage::Pause(false);
        EXPECT_FALSE(IsFollowing());
        RunFor(0.6);
        EXPECT_THAT(m_camera->Position(), Near(kCameraPlace));
        EXPECT_THAT(m_camera->Forward(), Near({0, 0, 1}));
        EXPECT_TRUE(IsFollowing());

        // One that never played has nothing to put back.
        PlayCommands({excursion.command + R"(, "End": 0)"});
        Frames();
        EXPECT_THAT(m_camera->Position(), Near(kCameraPlace));
    }
}

TEST_F(CommandTest, FollowingTheActorEndsAtTheRangedAttackNode) {
    Stage::GetBattleCameraRoot();
    PlayCommands({R"(CameraFollow "End": 1.5)"});
    RunFor(1.4);
    // Ten units behind the hero, who looks along the x axis. When the command has ended, the
    // camera is back at its usual height and distance, but moved 5 along x.
    EXPECT_THAT(m_camera->Position(), Near({-13, 0, 0}));
    RunFor(2);
    EXPECT_THAT(m_camera->Position(), Near({5, 2, -10}));
}

TEST_F(CommandTest, AZoomComesBackAlsoWhenItsRunIsCutShort) {
    AddTimeline("Zoom", R"("Length": 60)",
                {R"(CameraScale "End": 2, "Fov": 30, "FirstMotionDuration": 0.5, "LastMotionDuration": 0.5)"});
    Play("Zoom");
    RunFor(1);
    Stage::StopAllTimeLine();
    Frames();
    EXPECT_EQ(Fov(), 60);

    Play("Zoom");
    // The angle falls from 60 to 30 in the first half second and climbs back in the last half
    // second of two, so 0.25 and 1.75 seconds both give 45. It changes by 60 degrees a second,
    // which sets the tolerance.
    for (const float expected : {45, 30, 30, 30, 30, 30, 45, 60, 60}) {
        RunFor(0.25);
        EXPECT_NEAR(Fov(), expected, 60 * kLag);
    }
    EXPECT_EQ(Fov(), 60);

    PlayCommands({R"(CameraScale "Fov": 30)"});
    RunFor(0.5);
    EXPECT_NEAR(Fov(), 30, 60 * kLag);
    RunFor(0.6);
    EXPECT_EQ(Fov(), 60);
}

TEST_F(CommandTest, AShakeDiesAwayAndLeavesNoOffset) {
    PlayCommands({R"(CameraShake "End": 1.5, "Frequency": 2, "Acceleration": -1)"});
    Frames(9);
    // The swing loses 1 of its height each second. After 9 frames, or 0.15 seconds, about 0.85 is
    // left, and after 24 frames 0.6 on the other side. At one second it has died away, before the
    // window ends at 1.5.
    EXPECT_NEAR(Rig()->Position().y, 0.85, 0.05);
    Frames(15);
    EXPECT_NEAR(Rig()->Position().y, -0.6, 0.05);
    Frames(45);
    EXPECT_THAT(Rig()->Position(), Near({}));
    Stage::StopAllTimeLine();

    for (const std::string type : {"LeftAndRight", "ZoomInAndOut"}) {
        for (const bool cutShort : {true, false}) {
            PlayCommands(
                {R"(CameraShake "End": 0.5, "Amplitude": 0.1, "Frequency": 0.5, "ShakeType": ")" + type + "\""});
            RunFor(0.4);
            // The zoom shake shows in the angle of view, measured as a fraction of the usual 60,
            // so both kinds can be held against the same bound just below the amplitude of 0.1.
            EXPECT_GT(type == "LeftAndRight" ? Rig()->Position().x : Fov() / 60 - 1, 0.08f);
            if (cutShort) Stage::StopAllTimeLine();
            RunFor(0.2);
            EXPECT_THAT(Rig()->Position(), Near({}));
            EXPECT_EQ(Fov(), 60);
        }
    }
}

}  // namespace
}  // namespace rivod::test
