/*
 * Drives tweens, tasks, chains and tween components through simulated frames, then checks the
 * values they leave and the callbacks they make. The fixture holds the plain float, the completion
 * counter and the scene object that the tests animate, and its linear default easing lets expected
 * values follow from elapsed time alone. Time passes only where a test runs frames, so a check
 * placed before the next Frames or Quarters shows what Start, Stop or Begin does at once.
 */
#include "engine/tween/tween.h"

#include "engine/canvas/canvas_group.h"
#include "engine/render/material.h"
#include "engine/tween/action_task.h"
#include "engine/tween/canvas_tweeners.h"
#include "engine/tween/property_tweens.h"
#include "engine/tween/transform_tweeners.h"
#include "engine/tween/tween_chain.h"
#include "engine/tween/tween_runner.h"
#include "support/engine_test.h"

namespace rivod::engine {
namespace {

class TweenTest : public test::EngineTest {
protected:
    // The default is static and one test changes it, so it is set again for each test.
    TweenTest() { Tweenable::SetDefaultEase(EaseType::Linear); }

    /// Steps of a quarter second add up exactly.
    void Quarters(int count) { Frames(count, 0.25); }

    // Returns the tween unstarted. Its accessors and handler use the fixture's members, so it must
    // not run after the fixture is gone.
    TweenHandle<float> ValueTo(float to, float duration) {
        return Tween<float>::Create([this] { return m_value; }, [this](float value) { m_value = value; }, to, duration)
            ->SetCompletionHandler([this](TweenHandle<float>) { ++m_completions; });
    }

    float X() const { return m_object->GetTransform()->LocalPosition().x; }

    float m_value = 0;
    int m_completions = 0;
    Handle<SceneObject> m_object = SceneObject::Create();
};

TEST(Easing, EveryCurveRunsFromZeroToOneAndLeansTheWayItsNameSays) {
    for (const auto& [name, type] : EnumNames(EaseType{})) {
        SCOPED_TRACE(name);
        // Fractions below 0 and NAN give the start, and fractions above 1 the end.
        EXPECT_EQ(Ease(type, -1), 0);
        EXPECT_EQ(Ease(type, NAN), 0);
        EXPECT_EQ(Ease(type, 2), 1);
        // "InOut" ends with "Out" too, so the next branch has to exclude it. Curves that fit
        // neither branch must be halfway at one half.
        if (name.ends_with("In")) {
            EXPECT_LT(Ease(type, 0.5f), 0.45f);
        } else if (name.ends_with("Out") && !name.ends_with("InOut")) {
            EXPECT_GT(Ease(type, 0.5f), 0.55f);
        } else {
            EXPECT_NEAR(Ease(type, 0.5f), 0.5f, 1e-3f);
        }
    }
}

TEST(Easing, OvershootSaturatesWholeNumbersAndBytes) {
    // 2.6 rounds to 3. At 1.5 the red channel would be 300 and the green -100, so both are held to
    // the range of a byte, as the int is held to INT_MAX.
    EXPECT_EQ(Interpolate(0, 10, 0.26f), 3);
    EXPECT_EQ(Interpolate(0, INT_MAX, 1.5f), INT_MAX);
    EXPECT_EQ(Interpolate(Color32(0, 200, 0), Color32(200, 0, 0), 1.5f), Color32(255, 0, 0));
}

TEST_F(TweenTest, RunsUnheldFromWhereTheValueIsWhenTheDelayEnds) {
    ValueTo(10, 1)->SetDelay(0.5f)->Start();
    Quarters(1);
    // This falls within the delay, so it becomes the start: after 1 s in all the tween is 0.5 s
    // in, at 2 + 8 * 0.5 = 6. A start read in Start() would give 5.
    m_value = 2;
    Quarters(3);
    EXPECT_FLOAT_EQ(m_value, 6);
    Quarters(4);
    EXPECT_EQ(m_value, 10);
    EXPECT_EQ(m_completions, 1);
}

TEST_F(TweenTest, TakesTheDefaultEasingAndTheClockItIsToldTo) {
    Tweenable::SetDefaultEase(EaseType::QuadIn);
    Time::SetScale(0);
    const auto tween = ValueTo(8, 1);
    tween->Start();
    Quarters(2);
    EXPECT_EQ(m_value, 0);
    tween->SetIgnoreTimeScale(true);
    // Only these two quarters count: half the duration with QuadIn gives 8 * 0.5 * 0.5 = 2. The
    // frames before ran at scale 0, and those after Pause add nothing.
    Quarters(2);
    tween->Pause();
    Quarters(2);
    EXPECT_FLOAT_EQ(m_value, 2);
}

TEST_F(TweenTest, NoDurationCompletesAtOnceAndCannotRestartItselfWithoutEnd) {
    // No frame runs here, so all three must complete inside Start().
    for (const float duration : {0.f, -1.f, NAN}) ValueTo(5, duration)->Start();
    EXPECT_EQ(m_value, 5);
    EXPECT_EQ(m_completions, 3);

    int restarts = 0;
    const auto restart = [&](TweenHandle<float> tween) {
        // Starts its own tween from inside the completion call. Fewer than 100 of these may nest
        // in the first Start(), and the rest are spread over later frames. The call that counts
        // 1000 starts nothing, which ends the series.
        if (++restarts < 1000) tween->Start();
    };
    ValueTo(1, 0)->SetCompletionHandler(restart)->Start();
    EXPECT_LT(restarts, 100);
    Frames(100);
    EXPECT_EQ(restarts, 1000);
}

TEST_F(TweenTest, StopLeavesTheValueOrJumpsToTheEnd) {
    const auto tween = ValueTo(4, 1);
    tween->Start();
    Quarters(1);
    tween->Stop();
    Quarters(4);
    EXPECT_FLOAT_EQ(m_value, 1);
    EXPECT_EQ(m_completions, 0);

    tween->Start();
    tween->Stop(true);
    // The tween no longer runs, so this second call must not report another completion.
    tween->Stop(true);
    EXPECT_EQ(m_value, 4);
    EXPECT_EQ(m_completions, 1);
}

TEST_F(TweenTest, PingPongComesBackAndReportsItsTurn) {
    int turns = 0;
    ValueTo(4, 1)
        ->SetLoops(LoopType::PingPong, 2)
        ->SetLoopCompletionHandler([&](TweenHandle<float>) { ++turns; })
        ->Start();
    // At 1.25 s the value has reached 4 and come a quarter of the way back, to 3. The end of the
    // second loop counts as completion, not as another turn.
    Quarters(5);
    EXPECT_FLOAT_EQ(m_value, 3);
    Quarters(4);
    EXPECT_EQ(m_value, 0);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(m_completions, 1);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweenQuietly) {
    const auto material = std::make_shared<Material>(nullptr);
    const auto move = PropertyTweens::PositionTo(m_object->GetTransform(), {4, 0, 0}, 1);
    const auto glow = PropertyTweens::MaterialFloatTo(material, "_Glow", 8, 1);
    move->SetCompletionHandler([this](TweenHandle<Vector3>) { ++m_completions; })->Start();
    glow->Start();
    Quarters(1);
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 2);

    // X() reads through this object, so it can't be used from here on.
    DestroyImmediate(m_object);
    material->Destroy();
    Quarters(1);
    EXPECT_FALSE(move->IsRunning() || glow->IsRunning());
    EXPECT_EQ(m_completions, 0);
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(TweenTest, AFailingCallbackStopsOnlyItsOwnTween) {
    // The task is due again on each of the four frames, so a single logged error shows that the
    // first throw ended it.
    ActionTask::Every(0, 0.1f, [](std::shared_ptr<ActionTask>) { throw base::Error("broken"); });
    ValueTo(1, 1)->Start();
    Quarters(4);
    EXPECT_EQ(m_log.Count("broken"), 1);
    EXPECT_EQ(m_completions, 1);
}

TEST_F(TweenTest, TasksWaitEvenWithoutDelayAndRepeatUntilStopped) {
    int once = 0;
    int repeats = 0;
    ActionTask::AfterDelay(0, [&](std::shared_ptr<ActionTask>) { ++once; });
    // The first argument is the delay and the second the interval: calls come at 1 s and 1.5 s,
    // then at 2 s, where the task stops itself.
    ActionTask::Every(1, 0.5f, [&](std::shared_ptr<ActionTask> task) {
        if (++repeats == 3) task->Stop();
    });
    EXPECT_EQ(once, 0);
    Quarters(6);
    EXPECT_EQ(repeats, 2);
    Quarters(10);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 3);
}

TEST_F(TweenTest, AFrameMovesOnlySoManyTweensAndTheTurnGoesRound) {
    // Each repeats on every frame; a frame calls no more of them than the bound, and the next frame the rest.
    constexpr std::size_t kMore = 1000;
    std::vector<int> calls(TweenRunner::kMostSteps + kMore);
    // Each task keeps a reference to its element, so the vector must not be resized while they
    // run.
    for (int& count : calls) ActionTask::Every(0, 1e-3f, [&count](std::shared_ptr<ActionTask>) { ++count; });
    Frames(1);
    EXPECT_EQ(std::ranges::count(calls, 1), static_cast<std::ptrdiff_t>(TweenRunner::kMostSteps));
    Frames(1);
    // The 1000 tasks left over go first, so none is still at 0. The remaining steps of the frame
    // go to tasks that already had a turn.
    EXPECT_EQ(std::ranges::count(calls, 0), 0);
    EXPECT_EQ(std::ranges::count(calls, 2), static_cast<std::ptrdiff_t>(TweenRunner::kMostSteps - kMore));
    Frames(3);
    EXPECT_EQ(m_log.Count("tweens run at once"), 1);
}

TEST_F(TweenTest, AChainRunsItsLinksInTurnAndPassesOverOneWithoutTarget) {
    int ends = 0;
    const auto chain = TweenChain::Create()
                           ->Append(ValueTo(2, 0.5f))
                           ->Append(PropertyTweens::LocalScaleTo(m_object->GetTransform(), {}, 9))
                           ->Append(ValueTo(10, 1))
                           ->SetCompletionHandler([&](std::shared_ptr<TweenChain>) { ++ends; });
    // The scale link loses its target before the start, so its 9 seconds must not be waited for.
    DestroyImmediate(m_object);
    chain->Start();
    Quarters(3);
    chain->Pause();
    Quarters(3);
    // After 0.75 s the last link is 0.25 s in. It starts from the 2 that the first link left, so
    // it is at 2 + 8 * 0.25 = 4, and the pause adds nothing.
    EXPECT_FLOAT_EQ(m_value, 4);
    chain->Resume();
    Quarters(3);
    EXPECT_EQ(m_value, 10);
    EXPECT_EQ(ends, 1);

    chain->Start();
    chain->Stop(true);
    // Two from the first run and two more because Stop(true) completes both value links.
    EXPECT_EQ(m_completions, 4);
    EXPECT_EQ(ends, 2);
    // The inner chain already holds this one, so appending it would close a circle.
    EXPECT_THROW(chain->Append(TweenChain::Create()->Append(chain)), base::Error);
}

TEST_F(TweenTest, BeginRestartsTheObjectsOneComponentAndDropsOldListeners) {
    const auto first = TweenPosition::Begin(m_object, {}, {4, 0, 0});
    first->WhenFinished([this] { m_completions += 100; });
    Quarters(2);
    const auto second = TweenPosition::Begin(m_object, {10, 0, 0}, {20, 0, 0}, 0.5f, 0.25f);
    second->WhenFinished([this] { ++m_completions; });
    EXPECT_EQ(first, second);
    // The start value shows at once, even though this leg has a delay of 0.25 s. Two quarters
    // later it is halfway through its 0.5 s, at 15.
    EXPECT_EQ(X(), 10);
    Quarters(2);
    EXPECT_FLOAT_EQ(X(), 15);
    Quarters(3);
    EXPECT_EQ(X(), 20);
    EXPECT_EQ(m_completions, 1);
    EXPECT_FALSE(second->IsEnabled());
}

TEST_F(TweenTest, AComponentWithoutDurationShowsItsEndAndStillTellsItsListener) {
    const auto group = m_object->AddComponent<CanvasGroup>();
    const auto fade = TweenAlpha::Begin(m_object, 1, 0.25f, 0);
    fade->WhenFinished([this] { ++m_completions; });
    // Begin has already shown the end, and a listener added afterwards is still called, without a
    // frame.
    EXPECT_EQ(group->Alpha(), 0.25f);
    EXPECT_EQ(m_completions, 1);
    EXPECT_FALSE(fade->IsEnabled());
}

TEST_F(TweenTest, AComponentsListenerMayBeginTheNextLegOrDestroyTheObject) {
    // Captures itself by reference, so it must outlive the frames below. The counter is 1 after
    // the direct call and grows with each finished leg; the third leg's end finds 3 and destroys
    // the object from within its own listener.
    std::function<void()> nextLeg = [&] {
        if (m_completions++ == 3) return DestroyImmediate(m_object);
        TweenPosition::Begin(m_object, {X(), 0, 0}, {X() + 1, 0, 0}, 0.5f)->WhenFinished(nextLeg);
    };
    nextLeg();
    Quarters(5);
    EXPECT_FLOAT_EQ(X(), 2.5f);
    Quarters(3);
    EXPECT_FALSE(m_object);
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(TweenTest, AComponentPlaysByItsFieldsWhileItsObjectIsActive) {
    const auto tween = m_object->AddComponent<TweenPosition>();
    tween->to = {4, 0, 0};
    tween->style = LoopType::PingPong;
    tween->ignoreTimeScale = true;
    Time::SetScale(0);
    Quarters(5);
    EXPECT_FLOAT_EQ(X(), 3);
    m_object->SetActive(false);
    Quarters(2);
    m_object->SetActive(true);
    // The inactive half second doesn't count: the tween goes on from 1.25 s to 1.5 s, halfway
    // back.
    Quarters(1);
    EXPECT_FLOAT_EQ(X(), 2);

    tween->Sample(0.25f);
    EXPECT_FLOAT_EQ(X(), 1);
    tween->style = LoopType::Once;
    // Plays on from the sampled quarter, so the remaining three quarters take 0.75 s.
    tween->PlayForward();
    Quarters(3);
    EXPECT_EQ(X(), 4);
    tween->PlayReverse();
    Quarters(1);
    EXPECT_FLOAT_EQ(X(), 3);
}

}  // namespace
}  // namespace rivod::engine
