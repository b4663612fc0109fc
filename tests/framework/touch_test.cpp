/*
 * Plays touches against the gesture recognizers and compares the order of the events that they
 * raise. Callbacks made by the fixture append one letter each to a shared string, and reading the
 * string empties it, so each check sees only what came since the last one. The later tests add
 * what surrounds the recognizers: interface objects under the finger, the input manager with its
 * receivers, and named taps handled by Lua functions.
 */
#include "engine/platform/screen.h"
#include "engine/platform/settings.h"
#include "framework/touch/input_manager.h"
#include "framework/touch/tap_loom.h"
#include "framework/touch/tap_loom_for_lua.h"
#include "support/content.h"
#include "support/game_test.h"
#include "support/interface.h"

namespace rivod {
namespace {

using engine::Vector2;
using test::MoveTo;
using test::Press;
using test::Release;

/// A centimetre is 100 pixels here.
class TouchTest : public test::GameTest {
protected:
    static constexpr Vector2 kStart{300, 300};

    // 254 dots to the inch, at 2.54 centimetres to the inch, give 100 to the centimetre.
    TouchTest() { engine::CurrentSettings().dpi = 254; }

    template <class Recognizer, class... Arguments>
    static std::shared_ptr<Recognizer> Add(Arguments... arguments) {
        const auto recognizer = std::make_shared<Recognizer>(arguments...);
        TapLoom::addGestureRecognizer(recognizer);
        return recognizer;
    }

    auto Noting(char letter) {
        // Takes the base type, so one callback fits every kind of recognizer.
        return [this, letter](TLAbstractGestureRecognizer&) { m_events += letter; };
    }
    std::string Events() { return std::exchange(m_events, ""); }

    void Stroke(Vector2 offset, double seconds = 0) {
        Press(kStart);
        MoveTo(kStart + offset);
        RunFor(seconds);
        Release(kStart + offset);
    }

    std::string m_events;
};

TEST_F(TouchTest, ATapIsShortAndStaysNearOnEachAxis) {
    Add<TLTapRecognizer>()->gestureRecognizedEvent = Noting('t');
    // 0.6 seconds is too long and 120 pixels too far. The offset (80, 80) is 113 pixels long but
    // still a tap, because each axis is measured by itself.
    const std::tuple<Vector2, double, std::string_view> cases[] = {
        {{0, 0}, 0.6, ""}, {{120, 0}, 0, ""}, {{80, 80}, 0.4, "t"}, {{0, -120}, 0, ""}};
    for (const auto& [offset, seconds, expected] : cases) {
        Stroke(offset, seconds);
        EXPECT_EQ(Events(), expected) << offset.ToString();
    }
}

TEST_F(TouchTest, APanStartsAfterItsDistanceAndCompletesOnce) {
    const auto pan = Add<TLPanRecognizer>();
    pan->gestureRecognizedEvent = Noting('p');
    pan->gestureCompleteEvent = Noting('c');
    Stroke({40, 0});
    EXPECT_EQ(Events(), "");

    Press(kStart);
    // The way travelled counts, not the distance from the start: 30 to the right and 25 back make
    // 55, enough to begin at 305, where the stroke of 40 above was not. The moves to 305 and 310
    // raise one event each.
    for (const float x : {330.0f, 305.0f, 310.0f}) MoveTo({x, 300});
    EXPECT_EQ(pan->deltaTranslation, Vector2(5, 0));
    Release({310, 300});
    EXPECT_EQ(Events(), "ppc");
    EXPECT_EQ(pan->startPoint(), kStart);

    test::Injected().TouchDown(1, {500, 300});
    Press(kStart);
    Press({900, 700}, 2);
    Release({500, 300}, 1);
    EXPECT_EQ(Events(), "p");
    // The middle of 500 and 300 is 400. With the third finger it would be near (567, 433).
    EXPECT_EQ(pan->endPoint(), Vector2(400, 300)) << "a third finger does not count";
}

TEST_F(TouchTest, RectanglesReportEntryAndAxes) {
    engine::Screen::SetResolution(1920, 1080);
    const TLRect frame(0, 0, 160, 90);
    // The frame is given in units that are 6 pixels wide at this resolution: 160 by 90 becomes 960
    // by 540, with its centre at (480, 270).
    EXPECT_EQ(frame.center(), Vector2(480, 270));
    const auto any = Add<TLAnyTouchRecognizer>(frame);
    any->onEnteredEvent = Noting('+');
    any->onExitedEvent = Noting('-');
    const auto pad = Add<TLTouchPadRecognizer>(frame);
    pad->gestureCompleteEvent = Noting('c');

    // A touch that begins outside and crosses the frame is reported by the first recognizer, but
    // does not start the pad, so no c is heard.
    Press({1500, 270});
    MoveTo({900, 270});
    MoveTo({1500, 270});
    Release({1500, 270});
    EXPECT_EQ(Events(), "+-");

    Press({720, 135});
    // Measured from the centre in half sizes: (720 - 480) / 480 = 0.5 and (135 - 270) / 270 =
    // -0.5.
    EXPECT_EQ(pad->value, Vector2(0.5f, -0.5f));
    MoveTo({1500, 270});
    // The pad goes on following a touch that has left its frame; 1020 / 480 would be 2.125 and is
    // held at 1.
    EXPECT_EQ(pad->value, Vector2(1, 0));
    Release({1500, 270});
    EXPECT_EQ(Events(), "+-c");
}

TEST_F(TouchTest, ARankedRecognizerSwallowsTheTouchesThatItAccepts) {
    Add<TLTapRecognizer>()->gestureRecognizedEvent = Noting('l');
    const auto top = std::make_shared<TLTapRecognizer>();
    top->zIndex = 1;
    top->gestureRecognizedEvent = Noting('t');
    TapLoom::addGestureRecognizer(top);
    test::Tap(kStart);
    top->enabled = false;
    test::Tap(kStart);
    EXPECT_EQ(Events(), "tl");
}

TEST_F(TouchTest, ACallbackMayFailOrRemoveItsRecognizerWithoutHarmToTheOthers) {
    auto leaving = Add<TLTapRecognizer>();
    leaving->gestureRecognizedEvent = [&](TLTapRecognizer&) {
        // Emptying the test's own pointer leaves it no hold on the recognizer whose callback is
        // still running.
        TapLoom::removeGestureRecognizer(std::exchange(leaving, nullptr));
    };
    Add<TLTapRecognizer>()->gestureRecognizedEvent = [](TLTapRecognizer&) { throw base::Error("broken"); };
    Add<TLTapRecognizer>()->gestureRecognizedEvent = Noting('t');
    test::Tap(kStart);
    test::Tap(kStart);
    EXPECT_EQ(Events(), "tt");
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre("broken", "broken"));
}

TEST_F(TouchTest, TellsWhatInterfaceIsInTheWay) {
    const auto canvas = test::MakeCanvas();
    const auto plate = test::Spawn(R"({"name": "Plate", "rect": {}, "components": [{"type": "Image"}]})", canvas);
    const auto tap = Add<TLTapRecognizer>();
    test::Tap(plate);
    EXPECT_TRUE(tap->isOnUI);
    EXPECT_EQ(tap->isOnUI_Obj, plate);

    tap->AddExcludeUIModuleList(canvas->Name());
    test::Tap(plate);
    // The exclusion hides only the object: the touch still counts as being on the interface.
    EXPECT_TRUE(tap->isOnUI);
    EXPECT_FALSE(tap->isOnUI_Obj);
    test::Tap(kStart);
    EXPECT_FALSE(tap->isOnUI);
}

TEST_F(TouchTest, TheInputManagerKeepsEachReceiverOnce) {
    struct Receiver : HostFramework::InputManager::IInputReceiver {
        void OnGestureTap(TLTapRecognizer&) override { heard += 't'; }
        void OnGesturePan(TLPanRecognizer&) override { heard += 'p'; }
        void OnGesturePanComplete(TLPanRecognizer&) override { heard += 'c'; }
        std::string heard;
    };
    const auto input = Make<HostFramework::InputManager>();
    const auto receiver = std::make_shared<Receiver>();
    input->AddReceiver(receiver);
    input->AddReceiver(receiver);
    Stroke({400, 0});
    input->SetEnablePan(false);
    input->ResetInputManager();
    Stroke({400, 0});
    Stroke({600, 0});
    input->RemoveReceiver(receiver);
    Stroke({});
    // The first stroke gives p, t and c, since this manager's tap allows 400 pixels. With panning
    // off the second gives only t, and the third, at 600, nothing: the reset has not turned
    // panning on again. A receiver added twice would double each letter.
    EXPECT_EQ(receiver->heard, "ptct");
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(TouchTest, ANamedTapReportsTheColliderUnderIt) {
    StartGame();
    const auto camera = Make<engine::Camera>();
    test::Spawn(R"({"name": "Box", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]})");
    const auto addTap = [] {
        Lua("hits = 0");
        // In Lua, nil and 1 is nil, and adding nil is an error, so a call without an object would
        // not pass unnoticed.
        TapLoomForLua::AddClick("box", Eval("function(object) hits = hits + (object and 1) end").AsFunction());
    };
    addTap();
    EXPECT_THROW(addTap(), base::Error);
    const Vector2 middle = engine::Screen::Size() / 2;
    // No camera has been set yet, so this tap must not count; nor must the one in the corner,
    // which misses the box.
    test::Tap(middle);
    TapLoomForLua::SetMainCamera(camera->Object());
    test::Tap(middle);
    test::Tap(Vector2(5, 5));
    EXPECT_EQ(Eval("hits"), 1);

    HostFramework::LuaManager::Current()->InitStart();
    addTap();
    test::Tap(middle);
    EXPECT_EQ(Eval("hits"), 1) << "a new machine may use the name again";
    TapLoomForLua::RemoveClick("unknown");
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre("Trying to remove gesture recognizer that has not been added: "));
}

}  // namespace
}  // namespace rivod
