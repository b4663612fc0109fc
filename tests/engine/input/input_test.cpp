/*
 * Feeds touches, mouse, keys and text into the input queue and checks what a game reads from them
 * in each following frame. Events queued together may be spread over several frames, so that a
 * press, its moves and its release can each be seen. The later tests push SDL events at an
 * off-screen window instead and expect them to come out by the same path, with their coordinates
 * and units converted.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include "engine/input/input_queue.h"
#include "engine/input/window_events.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "support/engine_test.h"

namespace rivod::engine {
namespace {

using enum TouchPhase;

class InputTest : public test::EngineTest {
protected:
    /// Runs a frame and gives its touches as finger ids and phases.
    std::vector<std::pair<int, TouchPhase>> NextTouches() {
        // The frame runs before the touches are read, so two calls in a row look at two successive
        // frames.
        Frames();
        std::vector<std::pair<int, TouchPhase>> touches;
        for (const Touch& touch : Input::Touches()) touches.emplace_back(touch.fingerId, touch.phase);
        return touches;
    }

    InputQueue& m_queue = Service<InputQueue>();
};

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST_F(InputTest, AGestureQueuedAtOnceShowsEveryPhaseAndDrivesTheMouse) {
    m_queue.TouchDown(7, {10, 10});
    m_queue.TouchMove(7, {15, 10});
    m_queue.TouchMove(7, {30, 20});
    m_queue.TouchUp(7, {30, 20});

    EXPECT_THAT(NextTouches(), ElementsAre(Pair(0, Began)));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_THAT(NextTouches(), ElementsAre(Pair(0, Moved)));
    // Both queued moves fall into one frame and are added up: from (10, 10) by way of (15, 10) to
    // (30, 20) is (20, 10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 10));
    EXPECT_EQ(Input::MousePosition(), Vector2(30, 20));
    EXPECT_TRUE(Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0));
    EXPECT_THAT(NextTouches(), ElementsAre(Pair(0, Ended)));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_THAT(NextTouches(), IsEmpty());
    EXPECT_THROW(Input::GetTouch(0), base::Error);
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdAndStrayEventsAreIgnored) {
    m_queue.TouchUp(5, {1, 1});
    m_queue.TouchDown(6, {std::nanf(""), 1});
    m_queue.TouchDown(100, {1, 1});
    m_queue.TouchDown(200, {2, 2});
    EXPECT_THAT(NextTouches(), ElementsAre(Pair(0, Began), Pair(1, Began)));
    m_queue.TouchUp(100, {1, 1});
    Frames();
    // Id 0 is free again after the lift, so this finger takes it although finger 1 is still down.
    // The list keeps the older touch first, and the release queued right behind waits a frame so
    // that the press is seen.
    m_queue.TouchDown(300, {3, 3});
    m_queue.ReleaseAll();
    EXPECT_THAT(NextTouches(), ElementsAre(Pair(1, Stationary), Pair(0, Began)));
    EXPECT_THAT(NextTouches(), ElementsAre(Pair(1, Canceled), Pair(0, Canceled)));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, OnlyQuickTapsOnOneSpotCountUp) {
    const auto tapCountAt = [this](Vector2 point) {
        m_queue.Tap(point);
        // The second frame is the one in which the tap's touch ends, the last in which it can
        // still be read.
        Frames(2);
        return Input::GetTouch(0).tapCount;
    };
    EXPECT_EQ(tapCountAt({10, 10}), 1);
    EXPECT_EQ(tapCountAt({14, 10}), 2);
    EXPECT_EQ(tapCountAt({400, 10}), 1);
    RunFor(0.5);
    EXPECT_EQ(tapCountAt({400, 10}), 1);
}

TEST_F(InputTest, TheMouseIsAFingerAndControlAddsAMirroredOne) {
    m_queue.MouseMove({5, 5});
    EXPECT_THAT(NextTouches(), IsEmpty());
    EXPECT_EQ(Input::MousePosition(), Vector2(5, 5));

    m_queue.KeyDown(KeyCode::LeftControl);
    m_queue.MouseButton(0, true, {100, 50});
    // Control counts at the moment of the press: letting go of it before the move leaves the
    // mirrored finger down until the button is released.
    m_queue.KeyUp(KeyCode::LeftControl);
    m_queue.MouseMove({200, 60});
    m_queue.MouseButton(0, false, {200, 60});
    EXPECT_THAT(NextTouches(), ElementsAre(Pair(0, Began), Pair(1, Began)));
    EXPECT_THAT(NextTouches(), ElementsAre(Pair(0, Moved), Pair(1, Moved)));
    // Mirrored through the middle of the screen: at 400 by 200, (200, 60) would give (200, 140).
    EXPECT_EQ(Input::GetTouch(1).position, Screen::Size() - Vector2(200, 60));
    EXPECT_THAT(NextTouches(), ElementsAre(Pair(0, Ended), Pair(1, Ended)));
}

TEST_F(InputTest, KeysAndTextArriveInOrderAndLastOneFrame) {
    m_queue.PressKey("ctrl+F10");
    m_queue.Compose("ni");
    // The text ends in a byte that is not valid UTF-8; the two characters before it must arrive
    // all the same.
    m_queue.Type("你😀\xff");
    m_queue.Tap({1, 1});
    EXPECT_THAT(NextTouches(), IsEmpty()) << "a press waits until the keys before it have been read";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F10) && Input::GetKeyUp(KeyCode::F10) && !Input::GetKey(KeyCode::F10));
    EXPECT_EQ(Input::Composition(), "");

    const KeyEvent chord = Input::PopKeyEvent().value();
    EXPECT_TRUE(chord.key == KeyCode::F10 && chord.modifiers.IsControlAlone());
    EXPECT_TRUE(Input::PopKeyEvent().value().character == U'你');
    EXPECT_TRUE(Input::PopKeyEvent().value().character == U'😀');
    Frames();
    EXPECT_FALSE(Input::PopKeyEvent() || Input::GetKeyDown(KeyCode::F10));
    EXPECT_THROW(m_queue.PressKey("Ctrl+Nothing"), base::Error);
}

class WindowInputTest : public InputTest {
protected:
    WindowInputTest() {
        Window::Open({.width = 400, .height = 200, .offScreen = true});
        Frames();
    }

    // A failed assertion returns from this helper alone, and the test that called it goes on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void PushWindowEvent(Uint8 kind) { Push({.window = {.type = SDL_WINDOWEVENT, .event = kind}}); }
};

TEST_F(WindowInputTest, TheWindowsEventsGoThroughTheQueue) {
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 50}});
    Push({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 9, .x = 0.5f, .y = 0.75f}});
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_AC_BACK}}});
    Push({.sensor = {.type = SDL_SENSORUPDATE, .data = {0, SDL_STANDARD_GRAVITY, 0}}});
    Frames();
    // SDL measures y from the top and input from the bottom: 200 - 50 = 150. The finger's position
    // is a fraction of the window: 0.5 * 400 = 200 and (1 - 0.75) * 200 = 50.
    EXPECT_LT(Vector2::Distance(Input::GetTouch(0).position, {100, 150}), 1);
    EXPECT_LT(Vector2::Distance(Input::GetTouch(1).position, {200, 50}), 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // The sensor's reading is divided by standard gravity and its sign turned, so +1 g on y is
    // read as -1.
    EXPECT_EQ(Input::Acceleration(), Vector3(0, -1, 0));

    Input::SetClipboard("剪贴");
    EXPECT_EQ(ReadSystemClipboard(), "剪贴");
}

TEST_F(WindowInputTest, MinimisingPausesUntilRestoredAndClosingQuits) {
    m_queue.TouchDown(0, {1, 1});
    Frames();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PumpWindowEvents();
    EXPECT_TRUE(m_runtime.IsPaused());

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PumpWindowEvents();
    // The finger went down before the pause and no release was ever pushed; it ends as cancelled
    // in the first frame after the window is restored.
    EXPECT_THAT(NextTouches(), ElementsAre(Pair(0, Canceled)));

    EXPECT_FALSE(m_runtime.QuitRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Frames();
    EXPECT_TRUE(m_runtime.QuitRequested());
}

}  // namespace
}  // namespace rivod::engine
