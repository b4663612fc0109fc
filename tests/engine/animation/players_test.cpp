/*
 * Tests the two ways of playing clips: Animation, which plays named clips in layers with fades,
 * and Animator, which walks through a graph of states steered by parameters. Time advances in
 * steps of an eighth of a second, which binary fractions hold exactly, so many results are
 * compared without tolerance. The clips used with Animation move along different axes, so a single
 * position shows how much weight each clip has. Clip events call methods on a small logging
 * component that sits on the same object.
 */
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "support/content.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace rivod::engine {
namespace {

using test::Near;
using testing::ElementsAre;

class EventLog : public Component {
public:
    // Clip events find their method by the names given here, so a method missing from this list
    // could not be called by a clip.
    static void Describe(Fields<EventLog>& fields) {
        fields.Method("Note", &EventLog::Note).Method("Vanish", &EventLog::Vanish);
    }

    void Note(int number) { notes.push_back(number); }
    // Destroys the object, and with it the player, while that player is still working through its
    // events.
    void Vanish() { DestroyImmediate(Object()); }

    std::vector<int> notes;
};
// The scene descriptions here ask for this type by the part after the dot.
RIVOD_COMPONENT(EventLog, "Test.EventLog");

std::shared_ptr<AnimationClip> Clip(std::string_view json) {
    return AnimationClip::FromJson(base::Json::Parse(json));
}

class AnimationTest : public test::EngineTest {
protected:
    /// In eighths of a second, which add up exactly.
    void Eighths(int count) { Frames(count, 0.125); }
    Vector3 Position() const { return m_animation->GetTransform()->LocalPosition(); }

    // "Right" runs x from 0 to 8 in one second, one unit per step. "High" holds y at 4 while its
    // scale grows from 1 to 9, and "Far" holds z at 4. The single key of "Far" lies at time 0, so
    // its length is stated. Nothing plays until a test asks for it.
    Handle<Animation> m_animation = test::Spawn(R"({"components": [{"type": "EventLog"},
        {"type": "Animation", "playAutomatically": false, "clips": [
            {"name": "Right", "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [8, 0, 0]]]}],
             "events": [{"time": 0, "method": "Note", "argument": 0}, {"time": 1, "method": "Note", "argument": 1}]},
            {"name": "High", "wrap": "Loop", "tracks": [
                {"property": "position", "keys": [[0, [0, 4, 0]]]}, {"property": "scale", "keys": [[0, 1], [1, 9]]}]},
            {"name": "Far", "wrap": "Loop", "length": 1, "tracks": [{"property": "position", "keys": [[0, [0, 0, 4]]]}]}]}]})")
                                        ->GetComponent<Animation>();
};

TEST_F(AnimationTest, WrapModesDecideWhatFollowsTheEnd) {
    struct Case {
        WrapMode wrap;
        float x;
        double time;
        bool playing;
        std::vector<int> events;
    };
    // Ten steps make 1.25 seconds on a clip of one second. Default ends and rewinds but leaves the
    // last pose, 8. Loop is at 0.25 of its second round, so x is 2 and the event at 0 has fired
    // twice. PingPong is on its way back at 0.75, so x is 6. ClampForever holds 8 while its time
    // runs on.
    const Case cases[] = {{WrapMode::Default, 8, 0, false, {0, 1}},
                          {WrapMode::Loop, 2, 1.25, true, {0, 0, 1}},
                          {WrapMode::PingPong, 6, 1.25, true, {0, 1}},
                          {WrapMode::ClampForever, 8, 1.25, true, {0, 1}}};
    const auto state = m_animation->State("Right");
    for (const Case& expected : cases) {
        SCOPED_TRACE(NameOf(expected.wrap));
        // The case before may have left the state running at 1.25 seconds, while the expected
        // values assume a start from 0.
        m_animation->StopAll();
        state->wrapMode = expected.wrap;
        m_animation->Play("Right");
        EXPECT_TRUE(m_animation->IsPlaying("Right"));
        Eighths(10);
        EXPECT_THAT(Position(), Near({expected.x, 0, 0}));
        EXPECT_EQ(state->time, expected.time);
        EXPECT_EQ(m_animation->IsPlayingAny(), expected.playing);
        // Takes the notes and leaves the log empty, so that the cases do not add up. The order of
        // the events is not checked.
        EXPECT_THAT(std::exchange(m_animation->GetComponent<EventLog>()->notes, {}),
                    testing::UnorderedElementsAreArray(expected.events));
    }
}

TEST_F(AnimationTest, AHigherLayerCoversOnlyWhatItMovesWhileTheLowerRunsOn) {
    m_animation->Play("High");
    m_animation->State("Right")->layer = 1;
    m_animation->CrossFade("Right", 0.5f);
    Eighths(2);
    // Halfway through the fade "Right" has weight 0.5 and stands at x = 2, which gives 1, and the
    // other half of y = 4 gives 2.
    EXPECT_THAT(Position(), Near({1, 2, 0}));
    Eighths(2);
    EXPECT_THAT(Position(), Near({4, 0, 0}));
    // "Right" has full weight but no scale track, so the scale comes from "High" alone: 1 + 8 *
    // 0.5 = 5.
    EXPECT_THAT(m_animation->GetTransform()->LocalScale(), Near({5, 5, 5}));
    Eighths(5);
    // "Right" ended after eight steps, and the lower layer shows again. It never paused, as its
    // time of nine steps proves.
    EXPECT_THAT(Position(), Near({0, 4, 0}));
    EXPECT_EQ(m_animation->State("High")->time, 1.125);
}

TEST_F(AnimationTest, ACrossFadeEndsItsLayerEvenWhenAskedForInEveryFrame) {
    m_animation->Play("High");
    for (const float far : {1.f, 2.f, 3.f, 4.f}) {
        EXPECT_TRUE(m_animation->IsPlaying("High"));
        // Asking again must not restart the fade. Each step adds a quarter of the weight, so z
        // goes 1, 2, 3, 4 while y falls from 3 to 0.
        m_animation->CrossFade("Far", 0.5f);
        Eighths(1);
        EXPECT_THAT(Position(), Near({0, 4 - far, far}));
    }
    EXPECT_FALSE(m_animation->IsPlaying("High"));
    // The clip that was faded out is stopped and rewound; the other has run for four steps without
    // a restart.
    EXPECT_EQ(m_animation->State("High")->time, 0);
    EXPECT_EQ(m_animation->State("Far")->time, 0.5);
}

TEST_F(AnimationTest, AStateKeepsItsSettingsAndStandsStillAtSpeedZero) {
    const auto state = m_animation->State("Right");
    state->time = 0.5;
    state->speed = 0;
    m_animation->StopAll();
    // A fade of length 0 takes full effect at once. The time set beforehand survives StopAll, as
    // the state was not playing, so x stays at 8 * 0.5 = 4.
    m_animation->CrossFade("Right", 0);
    Eighths(20);
    EXPECT_TRUE(m_animation->IsPlaying("Right"));
    EXPECT_THAT(Position(), Near({4, 0, 0}));
    // Two steps at speed -2 go back half a second, from 0.5 to 0. Reaching the beginning in
    // reverse ends the clip just as reaching its end does.
    state->speed = -2;
    Eighths(2);
    EXPECT_THAT(Position(), Near({}));
    EXPECT_FALSE(m_animation->IsPlayingAny());
}

TEST_F(AnimationTest, AQueuedFadeWaitsForTheOthersToNearTheirEnd) {
    m_animation->State("Right")->layer = 1;
    m_animation->Play("Right");
    // The queued clip waits until no more than its fade time remains of what plays. At 0.75
    // seconds it has not yet started; two steps later "Right" is over and "High" stands alone.
    m_animation->CrossFadeQueued("High", 0.25f, PlayMode::StopAll);
    Eighths(6);
    EXPECT_FALSE(m_animation->IsPlaying("High"));
    Eighths(2);
    EXPECT_THAT(Position(), Near({0, 4, 0}));

    m_animation->Play("Right");
    m_animation->CrossFadeQueued("Far", 0.25f, PlayMode::StopAll);
    // Playing with StopAll also empties the queue. "Far" loops, so had it stayed queued, something
    // would still be playing after 1.5 seconds.
    m_animation->Play("Right", PlayMode::StopAll);
    Eighths(12);
    EXPECT_FALSE(m_animation->IsPlayingAny());
}

TEST_F(AnimationTest, ClonesCarryAddedClipsButNotWhatPlays) {
    m_animation->AddClip(m_animation->GetClip("Far"), "Alias");
    // With "Right" gone and the alias added, three clips remain, and "High" is now the first.
    m_animation->RemoveClip("Right");
    m_animation->Play("Alias");
    const Handle<Animation> clone = Instantiate(m_animation);
    ASSERT_EQ(clone->States().size(), 3u);
    EXPECT_EQ(clone->States().back()->Name(), "Alias");
    EXPECT_FALSE(clone->IsPlayingAny());
    // Changing the setting starts nothing by itself. Switching the object off and on does, and the
    // first clip is the one that plays.
    clone->SetPlaysAutomatically(true);
    clone->Object()->SetActive(false);
    clone->Object()->SetActive(true);
    EXPECT_TRUE(clone->IsPlaying("High"));
}

TEST_F(AnimationTest, SurvivesBadNumbersUnknownClipsAndEventsThatDestroyIt) {
    EXPECT_FALSE(m_animation->Play("Nothing"));
    m_animation->State("Far")->speed = NAN;
    m_animation->Play("Far");
    Eighths(2);
    // Reported once, although two frames ran with the bad speed. The clip does not move the object
    // to z = 4 either.
    EXPECT_EQ(m_log.Count("not a finite number"), 1);
    EXPECT_THAT(Position(), Near({}));

    // The first event destroys the object that the second would be called on, so the player must
    // check that it still exists between events. The whole test may log one error.
    m_animation->AddClip(Clip(R"({"events": [{"method": "Vanish"}, {"method": "Note"}]})"), "End");
    m_animation->Play("End");
    Eighths(2);
    EXPECT_FALSE(m_animation);
    EXPECT_EQ(m_log.Errors().size(), 1u);
}

TEST_F(AnimationTest, ClipsDriveProperties) {
    // The lamp is a child, reached through the path of a track. The track whose path leads nowhere
    // is passed over without stopping the others.
    const auto rig = test::Spawn(R"({"components": [{"type": "Camera"}], "children": [
        {"name": "Lamp", "components": [{"type": "MeshRenderer", "mesh": "Cube"}]}]})");
    const auto clip = Clip(R"({"tracks": [
        {"property": "fieldOfView", "interpolation": "Smooth", "keys": [[0, 20], [1, 84]]},
        {"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 360, 0]]]},
        {"path": "Lamp", "property": "active", "keys": [[0, false], [0.3, true]]},
        {"path": "Lamp", "property": "material._Color", "keys": [[0, "#ff0000"], [1, "#0000ff"]]},
        {"path": "Missing", "property": "position", "keys": [[0, [1, 1, 1]]]}]})");
    const auto lamp = rig->GetComponentInChildren<Renderer>();
    clip->Sample(rig, 0.25f);
    // Smooth easing at a quarter gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, and 20 + 64 * 0.15625
    // is 30.
    EXPECT_FLOAT_EQ(rig->GetComponent<Camera>()->FieldOfView(), 30);
    // Angles are blended as numbers, so a quarter of 360 is 90 degrees. Blending orientations
    // would give no turn, since 0 and 360 are the same one.
    EXPECT_THAT(rig->GetTransform()->Forward(), Near(Vector3::Right()));
    EXPECT_EQ(lamp->SharedMaterial()->MainColor(), Color(0.75f, 0, 0.25f));
    EXPECT_FALSE(lamp->Object()->ActiveSelf());
    // Flags do not blend: the value holds until the next key and changes at that key's own time.
    clip->Sample(rig, 0.3f);
    EXPECT_TRUE(lamp->Object()->ActiveSelf());
}

TEST_F(AnimationTest, BadClipsAndGraphsAreRefused) {
    // In turn: an unknown property, no keys, keys out of order in time, and too many numbers for a
    // value.
    for (const char* track : {R"({"property": "weight", "keys": [[0, 1]]})", R"({"property": "scale", "keys": []})",
                              R"({"property": "scale", "keys": [[1, 1], [0, 2]]})",
                              R"({"property": "scale", "keys": [[0, [1, 2, 3, 4, 5]]]})"}) {
        EXPECT_THROW(Clip(base::Format(R"({{"tracks": [{0}]}})", track)), base::Error) << track;
    }
    // In turn: no states, two with one name, a transition to a state that does not exist, and a
    // condition on an undeclared parameter.
    for (const char* states : {"", R"({"name": "A"}, {"name": "A"})", R"({"name": "A", "transitions": [{"to": "B"}]})",
                               R"({"name": "A", "transitions": [{"to": "A", "when": {"Typo": true}}]})"}) {
        EXPECT_THROW(AnimatorGraph(base::Json::Parse(base::Format(R"({{"states": [{0}]}})", states)), NoReferences()),
                     base::Error)
            << states;
    }
}

class AnimatorTest : public test::EngineTest {
protected:
    void Eighths(int count) { Frames(count, 0.125); }
    float Height() const { return m_door->GetTransform()->LocalPosition().y; }

    // Must be declared before the door, because members are initialised in order and the door's
    // graph is looked up in these bundles as it is spawned. "Opening" plays its one-second clip at
    // speed 2, so it lasts half a second.
    std::map<std::string, std::shared_ptr<Bundle>> m_bundles = test::OpenContent(
        {{"bundles/door/Open.clip", R"({"tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 8, 0]]]}],
                                       "events": [{"time": 1, "method": "Note", "argument": 7}]})"},
         {"bundles/door/Shut.clip",
          R"({"length": 0.5, "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]]]}]})"},
         {"bundles/door/Door.animator", R"({"parameters": ["Open", "Close"], "states": [
            {"name": "Default", "transitions": [{"to": "Opening", "when": {"Open": true}}]},
            {"name": "Opening", "clip": "Open", "speed": 2,
             "transitions": [{"to": "Closing", "when": {"Close": true}, "exitTime": 1, "duration": 0.25}]},
            {"name": "Closing", "clip": "Shut", "transitions": [{"to": "Default"}]}]})"}});
    Handle<Animator> m_door =
        test::Spawn(R"({"components": [{"type": "EventLog"}, {"type": "Animator", "graph": "door:Door"}]})")
            ->GetComponent<Animator>();
};

TEST_F(AnimatorTest, FollowsParametersExitTimesAndFades) {
    m_door->SetBool("Open", true);
    m_door->SetBool("Close", true);
    // Setting parameters changes no state by itself; the graph moves on with the next frame.
    EXPECT_TRUE(m_door->IsInState("Default"));
    Eighths(2);
    // Cleared so that the door does not open again once it is back in "Default".
    m_door->SetBool("Open", false);
    const AnimatorStateInfo state = m_door->CurrentState();
    EXPECT_EQ(state.name, "Opening");
    EXPECT_EQ(state.length, 0.5f);
    EXPECT_EQ(state.normalizedTime, 0.5f);
    EXPECT_EQ(Height(), 4);

    Eighths(4);
    EXPECT_TRUE(m_door->IsInTransition());
    // The open end is 8 and the shut pose 0, so 4 is the middle of the fade, which lasts two
    // steps. One more completes it.
    EXPECT_EQ(Height(), 4);
    EXPECT_THAT(m_door->GetComponent<EventLog>()->notes, ElementsAre(7));
    Eighths(1);
    EXPECT_TRUE(m_door->IsInState("Closing"));
    Eighths(5);
    EXPECT_TRUE(m_door->IsInState("Default"));
    EXPECT_EQ(Height(), 0);
}

TEST_F(AnimatorTest, FreezesWhenDisabledOrAtSpeedZeroAndResetsWithItsObjectOrGraph) {
    m_door->SetBool("Open", true);
    Eighths(1);
    m_door->SetEnabled(false);
    Eighths(2);
    m_door->SetEnabled(true);
    m_door->SetSpeed(0);
    Eighths(2);
    m_door->SetSpeed(1);
    Eighths(1);
    // Just two of the six steps count, the others having passed while disabled or at speed 0. Two
    // steps at double speed are half the clip, so the height is 4.
    EXPECT_EQ(Height(), 4);

    // Setting a graph clears the parameters, even when it is the graph already in use.
    m_door->SetGraph(m_door->Graph());
    EXPECT_FALSE(m_door->GetBool("Open"));
    m_door->Play("Opening");
    m_door->Object()->SetActive(false);
    EXPECT_TRUE(m_door->IsInState("Default"));
}

}  // namespace
}  // namespace rivod::engine
