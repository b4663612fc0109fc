/*
 * Checks the battle's on-screen parts one by one: floating combat texts, the countdown, unit bars,
 * typed story text and the tutorial's overlay, pointer and path arrows. Tests build objects from
 * JSON, let frames or simulated seconds pass, then compare texts, positions and pool counts.
 * Script callbacks are watched through two Lua globals that Counter resets and Calls reads back.
 * Many waits end between two expected events, so changing a delay in the tested code usually means
 * moving the wait as well.
 */
#include "support/interface.h"

#include "battle/hud/bar_followers.h"
#include "battle/hud/battle_count_down.h"
#include "battle/hud/text_hp_value_ctrl.h"
#include "battle/story/drama_word_play.h"
#include "battle/tutorial/tutorial_helper.h"
#include "battle/tutorial/tutorial_look_at.h"
#include "battle/tutorial/tutorial_nav.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/text.h"
#include "stage_fixture.h"
#include "support/resources.h"
#include "ui/root/ui_manager.h"

namespace rivod::test {
namespace {

using engine::RectTransform;
using testing::ElementsAre;

class BattleInterfaceTest : public StageTest {
protected:
    // Parents the object to the UI root, where its rect is laid out. Things that stand in the
    // world, such as the sign below, use Spawn without a parent.
    static Handle<SceneObject> Add(std::string_view json) { return Spawn(json, UIManager::GetInst()->GetTransform()); }

    /// A script function that counts its calls in `calls` and keeps its argument in `given`.
    static ScriptFunctionRef Counter() {
        // Both globals are shared by all counters. A second Counter() sets the count back to zero,
        // but a function installed earlier still adds to it, so a test should read one callback at
        // a time.
        Lua("calls, given = 0, nil");
        return Eval("function(value) calls, given = calls + 1, value end").AsFunction();
    }
    // Needs an earlier Counter(), because that is what gives `calls` a number to read.
    static int Calls() { return static_cast<int>(*Eval("calls").AsNumber()); }

    // The label gets `shown` before anything is typed, which lets a test tell appending from
    // replacing. Calls() then counts the finish callback.
    Handle<DramaWordPlay> MakeTypewriter(const std::string& shown = "") {
        const auto label = Add(R"({"rect": {}, "components": [{"type": "TextPic"}, {"type": "DramaWordPlay"}]})");
        m_label = label->GetComponent<engine::Text>();
        m_label->SetText(shown);
        label->GetComponent<DramaWordPlay>()->onPlayFinishedLua = Counter();
        return label->GetComponent<DramaWordPlay>();
    }

    Handle<TutorialHelper> MakeOverlay() {
        // The component's fields refer to the children by name, so renaming a child means changing
        // its field too. Block starts inactive, and a test that wants clicks forwarded has to
        // activate it first.
        const auto overlay = Add(R"({"name": "Overlay", "rect": {"anchor": "stretch"}, "components": [
            {"type": "TutorialHelper", "m_transProxy": "Proxy", "m_transBlock": "Block", "m_hollowMask": "Mask",
             "m_forward": "Block", "m_arrowParent": "Arrow"}],
          "children": [{"name": "Mask", "rect": {"anchor": "stretch"}, "components": [{"type": "HollowOutMask"}]},
            {"name": "Block", "active": false, "rect": {}, "components": [{"type": "NoDrawBlock"}, {"type": "EventForward"}]},
            {"name": "Proxy", "rect": {}}, {"name": "Arrow", "rect": {}}]})");
        Frames();
        return overlay->GetComponent<TutorialHelper>();
    }

    Handle<engine::Text> m_label;
};

TEST_F(BattleInterfaceTest, CombatTextsStackAndGoBackDuringThePause) {
    AddTemplate("Text", R"({"rect": {}, "components": [{"type": "Text"}, {"type": "UIImageText", "RawImg": "Num"},
        {"type": "BattleTextPoolCtrl", "textComponent": ".", "ImgText": "."}],
        "children": [{"name": "Num", "rect": {}, "components": [{"type": "Image"}]}]})");
    const auto texts = Spawn(R"({"components": [{"type": "TextHPValueCtrl", "DamageOffset": [0, 1, 0]}]})")
                           ->GetComponent<TextHPValueCtrl>();
    // Every kind of text shares one template here. The pools still differ by name, which is why
    // the damage numbers are found under "Text_Damage" although the template is called "Text".
    for (auto* prefab : {&texts->m_kTextDamage, &texts->m_kTextRecover, &texts->m_kTextCritical, &texts->m_kTextAbsorb,
                         &texts->m_kImgDefense, &texts->m_kTextSkillDescribe, &texts->m_kTextBuffBenefit,
                         &texts->m_kTextBuffHarmful, &texts->m_kImageBuffIcon}) {
        *prefab = m_content->templates["Text"];
    }
    StartResources({});
    SceneObject &hero = *m_hero->Object(), &foe = *m_foe->Object();
    // Showing a text before SetPoolItemData has run throws.
    EXPECT_THROW(texts->DisplayTextRecover(1, hero), base::Error);
    texts->SetPoolItemData();

    Stage::Pause(true);
    // The offset grows per anchor, not per text: the hero's three numbers stand at heights 0, 1
    // and 2, while the foe's number in between starts again at 0.
    for (SceneObject* anchor : {&hero, &hero, &foe, &hero}) texts->DisplayTextDamage(-120, *anchor);
    texts->ResetDamageOffset();
    // After the reset the hero's next number is back at height 0. INT_MIN is used because its
    // absolute value does not fit in an int.
    texts->DisplayTextDamage(INT_MIN, hero);
    std::vector<Vector3> places;
    const auto numbers = Pools().GetPools().Get("Text_Damage");
    for (const auto item : numbers->GetAllObjects()) places.push_back(item->GetTransform()->Position());
    EXPECT_THAT(places,
                ElementsAre(Near({-3, 0, 0}), Near({-3, 1, 0}), Near({3, 0, 0}), Near({-3, 2, 0}), Near({-3, 0, 0})));
    EXPECT_EQ(numbers->GetAllObjects()[0]->GetTransform()->ChildCount(), 3) << "three digits and no sign";

    texts->DisplayTexSkillDescribe("Tackle", hero);
    EXPECT_EQ(hero.GetComponentInChildren<engine::Text>()->GetText(), "Tackle");
    // Five damage numbers and one skill name are out. They are still there after 0.9 seconds and
    // gone after 1.1, although the stage stays paused throughout.
    RunFor(0.9);
    EXPECT_EQ(InstancesInUse(), 6);
    RunFor(0.2);
    EXPECT_EQ(InstancesInUse(), 0);

    // Destroying the component must also remove the pools it made, not just empty them.
    engine::DestroyImmediate(texts);
    EXPECT_EQ(Pools().GetPools().Size(), 0u);
}

TEST_F(BattleInterfaceTest, TheCountdownStopsAtZero) {
    const auto label = Add(R"({"rect": {}, "components": [{"type": "Text"}, {"type": "BattleCountDown"}]})");
    label->GetComponent<BattleCountDown>()->SetStartTime(2);
    // This frame puts every check slightly after a whole second. The fourth check sees "0" again,
    // so the count does not run on to -1.
    Frames();
    for (const char* shown : {"2", "1", "0", "0"}) {
        EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), shown);
        RunFor(1);
    }
}

TEST_F(BattleInterfaceTest, BarsFollowTheirUnits) {
    const auto flat = Add(R"({"rect": {}, "components": [{"type": "HPBarFollow"}]})")->GetComponent<HPBarFollow>();
    flat->FollowGameObject = m_foe->Object();
    const auto standing = SceneObject::Create("Bar", m_hero->GetTransform())->AddComponent<HpBarFollow3DGameObject>();
    standing->SetTransformOffset(3, 2, 0);
    // With the parent at twice its size, the bar's local scale has to come out as 0.003768.
    m_hero->GetTransform()->SetLocalScale({2, 2, 2});
    Frames(2);
    EXPECT_THAT(PointOf(flat->Object()).XYZ(),
                Near(engine::Camera::Main()->WorldToScreenPoint(kFoePlace).WithZ(0), 0.1f));
    EXPECT_NEAR(standing->GetTransform()->LocalScale().x, 0.003768, 1e-5);
    // The hero is turned by 90 degrees and faces +x, yet the bar faces +z as the camera does, so
    // it does not inherit its parent's turn.
    EXPECT_THAT(standing->GetTransform()->Forward(), Near({0, 0, 1}));

    // An empty vector is a scale of zero. The bar must keep its finite scale; a result divided by
    // zero would fail the check below.
    m_hero->GetTransform()->SetLocalScale({});
    flat->Delete();
    // Delete works with a delay: the handle is still valid after one second and empty after 1.2.
    RunFor(1);
    EXPECT_NEAR(standing->GetTransform()->LocalScale().x, 0.003768, 1e-5);
    EXPECT_TRUE(flat);
    RunFor(0.2);
    EXPECT_FALSE(flat);
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(BattleInterfaceTest, TheTypewriterAppendsWholeCharacters) {
    // Text advances one step each tenth of a second and the emoji takes two steps, like its two
    // UTF-16 units. A comes at 0.1, nothing new at 0.2, the emoji at 0.3 and the last character at
    // 0.4. Half an emoji must not appear, hence the repeated "> A".
    MakeTypewriter("> ")->PlayDrama("A😀好", 10);
    // Half a step of lead puts the checks at 0.15, 0.25, 0.35 and 0.45 seconds, midway between two
    // steps.
    RunFor(0.05);
    for (const char* shown : {"> A", "> A", "> A😀", "> A😀好"}) {
        RunFor(0.1);
        EXPECT_EQ(m_label->GetText(), shown);
    }
    // The finish callback does not come with the last character: it is absent at 0.85 seconds and
    // present at 0.95.
    RunFor(0.4);
    EXPECT_EQ(Calls(), 0);
    RunFor(0.1);
    EXPECT_EQ(Calls(), 1);
}

TEST_F(BattleInterfaceTest, TypingEndsAtTheLastCharacterHoweverLongTheFrame) {
    MakeTypewriter()->PlayDrama("ABC", 100);
    // Each frame lasts 0.2 seconds, enough for 20 characters at this speed, so the first one
    // already overshoots the three there are. The callback must still come just once.
    Frames(8, 0.2);
    EXPECT_EQ(m_label->GetText(), "ABC");
    EXPECT_EQ(Calls(), 1);
}

TEST_F(BattleInterfaceTest, ShowingAllTextIsIgnoredWhileItsCallIsPending) {
    const auto typewriter = MakeTypewriter("old");
    // Eleven characters at 5 a second need over two seconds, so typing is under way when the text
    // is completed at 0.5.
    typewriter->PlayDrama("A long line", 5);
    RunFor(0.5);
    typewriter->ShowAllText();
    typewriter->ShowAllText();
    RunFor(3);
    // The old text is gone: completing the line replaces the label's content, where typing appends
    // to it.
    EXPECT_EQ(m_label->GetText(), "A long line");
    EXPECT_EQ(Calls(), 1);
    // Once the pending call has been made, a further request is accepted and calls back again.
    typewriter->ShowAllText();
    RunFor(1);
    EXPECT_EQ(Calls(), 2);
}

TEST_F(BattleInterfaceTest, TheOverlayFollowsAButtonAndDecidesWhichClicksReachIt) {
    const auto button = Add(R"({"name": "Button", "rect": {"position": [100, 50], "size": [200, 80]},
                                "components": [{"type": "Image"}, {"type": "Button"}]})");
    const auto rect = button->GetComponent<RectTransform>();
    int clicks = 0;
    button->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    const auto overlay = MakeOverlay();
    const auto arrow = Find<RectTransform>("Arrow");

    overlay->SetTarget(rect, false);
    overlay->ArrowFollow(ElementSide::Top);
    // The arrow sits above the button's upper edge: 50 for the centre, 40 for half the height and
    // a gap of 25 make 115.
    EXPECT_THAT(arrow->LocalPosition(), Near({100, 115, 0}, 0.01f));
    overlay->ArrowFollow(ElementSide::RightBottom);
    rect->SetAnchoredPosition({});
    rect->SetSizeDelta({100, 100});
    Frames();
    // The new position counts at once, but the old size of 200 by 80 is still used: 100 + 35 to
    // the right and -(40 + 25) down.
    EXPECT_THAT(arrow->LocalPosition(), Near({135, -65, 0}, 0.01f));
    RunFor(1.1);
    // With the size of 100 by 100 taken over, the same gaps give 50 + 35 = 85 and -(50 + 25) =
    // -75.
    EXPECT_THAT(arrow->LocalPosition(), Near({85, -75, 0}, 0.01f)) << "the size is taken once a second";

    // The second argument of SetTarget decides whether a tap on the target gets through: false
    // swallows it, true lets it reach the button.
    Tap(button);
    EXPECT_EQ(clicks, 0);
    overlay->SetTarget(rect, true);
    Tap(button);
    EXPECT_EQ(clicks, 1);

    overlay->SetTarget(rect, false);
    overlay->GetTransform()->Find("Block")->Object()->SetActive(true);
    overlay->EventAction = Counter();
    // Forwarding brings both taps to the button although its target was set with false.
    // EventAction runs for the first of them and not for the second.
    overlay->ForwardEvent(button);
    for (int tap = 0; tap < 2; ++tap) Tap(button);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(Calls(), 1);

    // A new counter starts from zero here. The action belongs to the release, not to the press.
    overlay->AnyClickAction = Counter();
    Press({10, 10});
    EXPECT_EQ(Calls(), 0);
    Release({10, 10});
    EXPECT_EQ(Calls(), 1);
}

TEST_F(BattleInterfaceTest, TheOverlayFramesASignInTheWorld) {
    const auto overlay = MakeOverlay();
    const auto sign = Spawn(R"({"rect": {"size": [2, 1]}})")->GetComponent<RectTransform>();
    sign->SetPosition({3, 2, 0});
    overlay->SetTarget(sign, false);
    const auto camera = engine::Camera::Main();
    // The sign is 2 by 1 around (3, 2), so its corners are (2, 1.5) and (4, 2.5). The proxy's
    // corners must land on their screen points.
    EXPECT_THAT(PointOf("Proxy", {0, 0}).XYZ(), Near(camera->WorldToScreenPoint({2, 1.5f, 0}).WithZ(0), 0.1f));
    EXPECT_THAT(PointOf("Proxy", {1, 1}).XYZ(), Near(camera->WorldToScreenPoint({4, 2.5f, 0}).WithZ(0), 0.1f));
}

TEST_F(BattleInterfaceTest, TheSearchWaitsForItsObjectOrTimesOut) {
    const auto overlay = MakeOverlay();
    const auto hidden = SceneObject::Create("Prize", Add(R"({"name": "Shop"})")->GetTransform());
    hidden->SetActive(false);
    const auto search = [&](float timeout, bool ignoreActive) {
        overlay->FindAction = Counter();
        overlay->FindGameObject("Shop/Prize", 0.2f, timeout, ignoreActive);
        RunFor(0.5);
    };

    // With ignoreActive set, the inactive object counts as found.
    search(0, true);
    EXPECT_EQ(Eval("given").AsEntity<SceneObject>(), hidden);

    // A timeout of zero has not given up after half a second. Once the object is active, the
    // callback follows between 0.1 and 0.3 seconds later.
    search(0, false);
    hidden->SetActive(true);
    RunFor(0.1);
    EXPECT_EQ(Calls(), 0);
    RunFor(0.2);
    EXPECT_EQ(Eval("given").AsEntity<SceneObject>(), hidden);

    // Forty polls of two frames each.
    hidden->SetActive(false);
    search(1, false);
    // The object vanishes in the middle of the search. The search runs on to its timeout, between
    // 1.2 and 1.5 seconds, and then calls back once with nil.
    engine::DestroyImmediate(hidden);
    RunFor(0.7);
    EXPECT_EQ(Calls(), 0);
    RunFor(0.3);
    EXPECT_EQ(Calls(), 1);
    EXPECT_TRUE(Eval("given").IsNil());
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(BattleInterfaceTest, APointerTurnsOnlyAboutTheVertical) {
    const auto pointer = Make<TutorialLookAt>();
    // The goal is 9 up and 4 to the side. Dropping the height leaves a level direction along +x.
    SceneObject::Create("Goal")->GetTransform()->SetPosition({4, 9, 0});
    pointer->LookAt("Goal");
    Frames();
    EXPECT_THAT(pointer->GetTransform()->Forward(), Near({1, 0, 0}));
}

TEST_F(BattleInterfaceTest, PathArrowsAreSpacedEvenlyAlongEachStretch) {
    AddTemplate("Arrow", "{}");
    const auto pool = Pools().CreatePool("Arrow", {}, 0, false, Stage::GetSkillRoot());
    const auto nav = TutorialNav::Instance();
    // Clears the pool before each path, so the places returned belong to that path alone.
    const auto lay = [&](std::vector<Vector3> corners) {
        pool->ClearAll(true);
        nav->LayArrows(*pool, corners);
        std::vector<Vector3> places;
        for (const auto arrow : pool->GetAllObjects()) places.push_back(arrow->GetTransform()->Position());
        return places;
    };
    // The stretch of 4.8 gets three arrows 1.6 apart. The stretch of length 1 still gets one at
    // its start, turned along it, and the path's end gets none.
    EXPECT_THAT(lay({{}, {0, 0, 4.8f}, {1, 0, 4.8f}}),
                ElementsAre(Near({}), Near({0, 0, 1.6f}), Near({0, 0, 3.2f}), Near({0, 0, 4.8f})));
    EXPECT_THAT(pool->GetAllObjects().back()->GetTransform()->Forward(), Near({1, 0, 0}));
    // Forty equal corners make 39 stretches of no length. Laying stops at 31 arrows.
    EXPECT_EQ(lay(std::vector<Vector3>(40)).size(), 31u);
    // A spacing of zero must not divide or loop without end: the stretch gets a single arrow. Its
    // height comes from ArrowHeight, not from the corner's 5.
    nav->Distance = 0;
    nav->ArrowHeight = 0.2f;
    EXPECT_THAT(lay({{0, 5, 0}, {0, 0, 9}}), ElementsAre(Near({0, 0.2f, 0})));

    nav->Hide();
    nav->SetTarget("Arrow", "Nowhere");
    EXPECT_THAT(m_log.Errors(), ElementsAre("target is null."));
    nav->SetTarget("Arrow", m_foe->GetTransform());
    EXPECT_TRUE(nav->IsActiveAndEnabled());
    EXPECT_FALSE(nav->Target) << "there is no town";
}

}  // namespace
}  // namespace rivod::test
