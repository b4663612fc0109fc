/*
 * Checks what characters show besides their models in the scene: text bubbles, models inside
 * interface panels or images, and turning such a model by dragging. The bubble tests write their
 * templates into memory and follow a bubble from its request through loading to placement, hiding
 * and release. The display tests go through ShowUIModel, which hands out an id for each model and
 * keeps the lights and cameras behind it. FinishLoads marks the end of loading, so tests can also
 * look at the time before it.
 */
#include "characters/bubble/bubble_info.h"
#include "characters/display/kelvar_rotate_controller.h"
#include "characters/display/rt_camera_ctrl.h"
#include "characters/display/show_character_model.h"
#include "characters/display/show_ui_model.h"
#include "characters/doll/player_move_controller.h"
#include "characters_fixture.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/graphics/text.h"
#include "engine/render/light.h"
#include "support/interface.h"
#include "ui/root/ui_manager.h"

namespace rivod::test {
namespace {

engine::FileMap BubbleTemplates() {
    // An empty type leaves the component list empty. Children arrive as finished text, already
    // joined by commas.
    const auto node = [](const std::string& name, const std::string& type, const std::string& children = "") {
        const std::string component = type.empty() ? "" : R"({"type": ")" + type + R"("})";
        return R"({"name": ")" + name + R"(", "rect": {}, "components": [)" + component + R"(], "children": [)" +
               children + "]}";
    };
    // The title bubble holds this group twice, plain and with the suffix "Gray", and the message
    // node has a different name in each.
    const auto group = [&](const std::string& gray, const std::string& message) {
        return node("Node_BubbleBG" + gray, "",
                    node("Text_Title", "Text") + "," + node("Image_BubbleBG" + gray, "Image", node(message, "Text")));
    };
    engine::FileMap files;
    // Own, used by the custom bubble test, gets by with an empty Node_Bubble inside the outer
    // node.
    for (const auto& [name, content] : std::map<std::string, std::string>{
             {"Info", node("Image_BubbleBG", "Image", node("Text_Title", "Text") + "," + node("Text_Message", "Text"))},
             {"PlayerName", node("Text_UserName", "Text")},
             {"Word", node("Image_BG", "Image", node("Text_Word", "Text"))},
             {"VaxisTitle", group("", "Text_Desc") + "," + group("Gray", "Text_Unlock_Level")},
             {"DrawEquip", ""},
             {"Own", ""}}) {
        // "Info" becomes bundles/ui_bubbleinfo_item/UI_BubbleInfo_Item.template.
        const std::string asset = "UI_Bubble" + name + "_Item";
        files["bundles/" + base::ToLower(asset) + "/" + asset + ".template"] =
            node(asset, "", node("Node_Bubble", "", content));
    }
    return files;
}

// Makes the inherited AddModelDollAsync callable from the tests.
struct ChatHost : SceneCharCtrl {
    using SceneCharCtrl::AddModelDollAsync;
};

class BubbleTest : public CharactersTest {
protected:
    BubbleTest() : CharactersTest(BubbleTemplates()) {}

    // Position and type are set before the first frame passes, so the bubble is built with them.
    Handle<BubbleInfo> BubbleAt(Vector3 position, BubbbleTypeEnum type) {
        const auto bubble = Make<BubbleInfo>("Owner");
        bubble->GetTransform()->SetPosition(position);
        bubble->EBubbleType = type;
        Settle();
        return bubble;
    }

    // The first frame lets the components make their requests, then the loads end, and two more
    // frames leave time to build and place what has come.
    void Settle() {
        Frames();
        FinishLoads();
        Frames(2);
    }

    // Texts on hidden objects are not found, so an empty list means that no text is showing.
    static std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (const auto text : SceneObject::FindAllOfType<engine::Text>()) texts.push_back(text->GetText());
        return texts;
    }

    // Counts hidden bubbles as well, because it looks at the children of the canvas and not at
    // what is active.
    static int BuiltBubbles() { return BubbleInfo::UICanvas_3D_Obj()->GetTransform()->ChildCount(); }
};

TEST_F(BubbleTest, FacesTheCameraAndKeepsItsSizeOnTheScreen) {
    m_module->SetRot(engine::Quaternion::Euler(0, 90, 0));
    const auto bubble = BubbleAt({40, 0, 9}, BubbbleTypeEnum::BUBBLE_WORD);
    const auto built = bubble->UIRootObj()->GetTransform();
    // Bubbles hang under a common root and not under their owner, whose name goes into the name of
    // the node.
    EXPECT_EQ(built->Object()->Path(), "3DGUINodeRoot/3DGUIRoot/Owner_BubbleWord");
    EXPECT_THAT(built->LocalScale(), Near({1, 1, 1}));

    bubble->RotateSameCamera = true;
    bubble->UIOffset = {0, 2, 0};
    Frames();
    EXPECT_THAT(built->Position(), Near({40, 2, 9}));
    EXPECT_THAT(built->Forward(), Near({1, 0, 0}));
    // The camera looks along x, so the bubble's depth is 40. The scale of 2 makes up for that
    // distance and keeps the size on the screen.
    EXPECT_THAT(built->LocalScale(), Near({2, 2, 2}));
}

TEST_F(BubbleTest, HidesOutOfSightAndWhenAsked) {
    const auto bubble = BubbleAt({0, 0, -5}, BubbbleTypeEnum::BUBBLE_INFO);
    const auto shownAt = [&](Vector3 position) {
        bubble->GetTransform()->SetPosition(position);
        Frames();
        return bubble->UIRootObj()->ActiveInHierarchy();
    };
    // Until limits are set, a bubble is shown even behind the camera.
    EXPECT_TRUE(shownAt({0, 0, -5}));
    bubble->CheckCameraCanViewLength = 20;
    bubble->CheckCameraCanViewBound = 1;
    // The right edge of the view at depth 10. The bound of 1 widens the view by that much, so 1.1
    // beyond the edge is hidden and 0.9 is still shown.
    const float edge = m_camera->ViewportToWorldPoint({1, 0.5f, 10}).x;
    EXPECT_FALSE(shownAt({0, 0, -5}));
    EXPECT_FALSE(shownAt({0, 0, 21}));
    EXPECT_FALSE(shownAt({edge + 1.1f, 0, 10}));
    EXPECT_TRUE(shownAt({edge + 0.9f, 0, 10}));

    bubble->Set3DUIShowState(false);
    EXPECT_FALSE(shownAt({0, 0, 5}));
    // This switch acts on the canvas above the bubbles, so turning the bubble's own state on again
    // shows nothing.
    BubbleInfo::SetUICanvas3DObjShow(false);
    bubble->Set3DUIShowState(true);
    EXPECT_FALSE(shownAt({0, 0, 5}));
}

TEST_F(BubbleTest, ATitleSwapsItsGroupWhenGrayAndEmptyTextsHide) {
    const auto bubble = BubbleAt({0, 0, 5}, BubbbleTypeEnum::BUBBLE_VAXISTITLE);
    bubble->SetText("Cave", "Level 3");
    // The texts must carry over into the gray group, and the plain one must hide, or each text
    // would be listed twice.
    bubble->SetTitleGray(true);
    EXPECT_THAT(ShownTexts(), ElementsAre("Cave", "Level 3"));
    EXPECT_TRUE(SceneObject::Find("Text_Unlock_Level"));
    bubble->SetTitleGray(false);
    EXPECT_TRUE(SceneObject::Find("Text_Desc"));
    // An empty title takes the message with it, although that has text.
    bubble->SetText("", "Level 3");
    EXPECT_THAT(ShownTexts(), IsEmpty());
}

TEST_F(BubbleTest, AReleasedBubbleReturnsOnlyWhenEnabledAgain) {
    const auto bubble = BubbleAt({0, 0, 5}, BubbbleTypeEnum::BUBBLE_PLAYERNAME);
    // The release takes effect about a second later: the bubble is still there at 0.9 and gone at
    // 1.2. The frames that pass must not build it again; that takes switching the component off
    // and on.
    bubble->Release3DUI(true);
    RunFor(0.9);
    EXPECT_EQ(BuiltBubbles(), 1);
    RunFor(0.3);
    EXPECT_EQ(BuiltBubbles(), 0);
    bubble->SetEnabled(false);
    bubble->SetEnabled(true);
    Frames();
    EXPECT_EQ(BuiltBubbles(), 1);

    // This clears the bubbles for good and tells the scripts. A bubble made afterwards must still
    // be able to get its template.
    BubbleInfo::ReleaseAllSubNode();
    Frames(2);
    EXPECT_EQ(BuiltBubbles(), 0);
    EXPECT_EQ(ScriptEvents(), "OnReleaseAll3DUINode");
    EXPECT_TRUE(BubbleAt({}, BubbbleTypeEnum::BUBBLE_INFO)->UIRootObj()) << "the templates are loaded again";
}

TEST_F(BubbleTest, ACustomBubbleIsBuiltOnceForItsLastRequest) {
    std::vector<std::string> built;
    const auto bubble = Make<BubbleInfo>();
    const auto request = [&](const std::string& name) {
        bubble->Create3DUIByCustomPrefab(name, "UI_BubbleOwn_Item", false,
                                         [&](auto object) { built.push_back(object->Name()); });
    };
    // Both requests come before the load has ended, so the later one wins and the callback does
    // not run for the first.
    request("Dropped");
    request("Late");
    Settle();
    request("Again");
    Settle();
    // Switching off and on repeats the last request together with its callback, which accounts for
    // the second "Again".
    bubble->SetEnabled(false);
    bubble->SetEnabled(true);
    Settle();
    EXPECT_THAT(built, ElementsAre("Late", "Again", "Again"));
    EXPECT_EQ(BuiltBubbles(), 1);
    EXPECT_FALSE(m_log.Contains("[ReleaseResource]"));
}

TEST_F(BubbleTest, QuickChatsReplaceEachOtherAndANewDollGetsANewBubble) {
    const auto host = Make<ChatHost>();
    const DollOptions hero{.modelName = "Hero", .nodeName = "7", .type = DollTypeEnum::Player};
    host->AddModelDollAsync(hero);
    // A name that belongs to no doll is ignored.
    host->ShowPlayerQuickChat("nobody", "Lost", 1);
    host->ShowPlayerQuickChat("7", "First", 3);
    Settle();
    RunFor(2);
    // Comes 2 seconds into the 3 of the first chat. The end of that one, a second later, must not
    // take the new chat away, which has 3 seconds of its own: shown at 2.8 and gone at 3.2.
    host->ShowPlayerQuickChat("7", "Second", 3);
    RunFor(2.8);
    EXPECT_THAT(ShownTexts(), ElementsAre("Second"));
    RunFor(0.4);
    EXPECT_EQ(BuiltBubbles(), 0);

    // The next doll gets the same node name, "7", but must not inherit the bubble of the released
    // one.
    const auto old = host->GetBubbleInfo("7");
    host->ReleaseAll();
    host->AddModelDollAsync(hero);
    EXPECT_NE(host->GetBubbleInfo("7"), old);
}

TEST_F(BubbleTest, AWalkersWordSitsOnItsHeadAndGoesInTime) {
    const auto doll = LoadedDoll({.modelName = "Hero", .localPosition = {0, 0, 9}, .type = DollTypeEnum::Npc});
    // The offset of 150 counts in hundredths, so the name sits at 1.5 and the word one unit above
    // it, at 2.5.
    doll->HPOffsetY = 150;
    const auto walker = doll->Object()->AddComponent<PlayerMoveController>();
    walker->SetPlayerName("Robin");
    walker->SetPlayerHeadWord("Hello", 4, true, true);
    Settle();
    EXPECT_THAT(walker->BubblePlayerName()->UIRootObj()->GetTransform()->Position(), Near({0, 1.5f, 9}));
    EXPECT_THAT(walker->BubbleHeadWord()->UIRootObj()->GetTransform()->Position(), Near({0, 2.5f, 9}));
    // Just past the word's 4 seconds. The name has no time limit and stays until the walker is
    // hidden.
    RunFor(4.1);
    EXPECT_THAT(ShownTexts(), ElementsAre("Robin"));
    walker->SetShowState(false);
    EXPECT_THAT(ShownTexts(), IsEmpty());
}

class DisplayTest : public CharactersTest {
protected:
    int Show(int side) { return m_display->CreateUIModel(side, "Hero", 100, 10, 20, m_panel); }

    int ShowInImage(int side, ShowUIModel::ObjectAction onComplete = {}) {
        return m_display->CreateUIModelRT(side, "Hero", true, 100, {0, 0, 4}, {}, {}, 64, 32, m_image, true,
                                          onComplete);
    }

    static int Lights() { return std::ssize(SceneObject::FindAllOfType<engine::Light>()); }

    std::shared_ptr<ShowUIModel> m_display = ShowUIModel::GetInst();
    // Declared before m_image, which is built as its child.
    Handle<engine::Transform> m_panel = Spawn(R"({"rect": {}})", UIManager::GetInst()->GetTransform())->GetTransform();
    // The image takes no pointer hits itself; the box on its child, with the same width and
    // height, is there for rays to hit.
    Handle<engine::RawImage> m_image =
        Spawn(R"({"rect": {"size": [300, 300]}, "components": [{"type": "RawImage", "raycastTarget": false}],
            "children": [{"components": [{"type": "BoxCollider", "size": [300, 300, 1]}]}]})",
              m_panel)
            ->GetComponent<engine::RawImage>();
};

TEST_F(DisplayTest, SidesHaveTheirOwnLayerAndShareALight) {
    const int first = Show(1), third = Show(3), second = Show(2);
    // Asked for while the model is still loading, and it has to hold once the model is there. The
    // length of a clip is not known yet either and comes back as -1.
    m_display->SetModelActive(third, false);
    EXPECT_EQ(m_display->GetModelAnimationLength(first, AnimType::HURT), -1);
    FinishLoads();
    Frames();
    const auto model = m_display->GetModelObj(first);
    EXPECT_EQ(model->Layer(), engine::Layers::kUI);
    EXPECT_EQ(m_display->GetModelObj(second)->Layer(), 8);
    EXPECT_FALSE(m_display->GetModelObj(third)->ActiveSelf());
    EXPECT_NEAR(model->GetTransform()->LocalScale().x, 3.75, 1e-3);
    EXPECT_NEAR(model->GetTransform()->EulerAngles().y, 133, 0.01);
    // The offsets 10 and 20 count in hundredths, and the second one points down.
    EXPECT_THAT(model->GetTransform()->Position() - m_panel->Position(), Near({0.1f, -0.2f, 0}));

    EXPECT_EQ(Lights(), 2);
    // Sides 1 and 3 share a light and side 2 has its own. Removing the first model leaves both
    // lights, since the third still needs the shared one.
    for (const auto& [id, lightsLeft] : {std::pair{first, 2}, {third, 1}, {second, 0}}) {
        m_display->RemoveModelDoll(id);
        Frames();
        EXPECT_EQ(Lights(), lightsLeft);
    }
    EXPECT_FALSE(HasPool("Hero"));
}

TEST_F(DisplayTest, ADollThatWentWithItsPanelCountsAsUnregistered) {
    const int id = Show(1);
    const auto player = ShowCharacterModel::GetInst();
    player->ShowPlayerModel("Hero", 100, "Player", m_panel);
    // Showing again must not add another model: one from Show and one for the player make 2.
    player->ShowPlayerModel("Hero", 100, "Player", m_panel);
    FinishLoads();
    EXPECT_EQ(ModelsInScene(), 2);
    m_display->ModelPlayAnimation(id, AnimType::NONE);
    // The skill clip lasts 2 seconds, so the 3 seconds below run past its end when the model is
    // already gone.
    m_display->ModelPlayAnimation(id, AnimType::SKILL1);
    // The dolls go with their parent while the id is still registered. Calls with this id must
    // cope with that, and removing it must still give back the light.
    engine::Destroy(m_panel->Object());
    RunFor(3);
    m_display->SetRot(id, 10);
    EXPECT_FALSE(m_display->GetModelObj(id));
    m_display->RemoveModelDoll(id);
    Frames();
    EXPECT_EQ(Lights(), 0);

    // The player display must recover from the loss of its model and show a new one, here without
    // a parent.
    player->ShowPlayerModel("Hero", 100, "Player", {});
    FinishLoads();
    EXPECT_EQ(ModelsInScene(), 1);
    player->HidePlayerModel();
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(DisplayTest, AnImageShowsItsModelFromWhenThatHasLoaded) {
    const int id = ShowInImage(2, [](auto node) { EXPECT_EQ(node->Name(), "Hero_102_uidoll_rt"); });
    const auto camera = RTCameraCtrl::GetRTCamrea(id);
    // A removal during loading does not cancel the load: the model appears below all the same.
    m_display->RemoveModelDoll(id);
    EXPECT_FALSE(m_image->Object()->ActiveSelf());
    EXPECT_FALSE(camera->IsActiveAndEnabled()) << "it would draw onto the screen";
    FinishLoads();
    Frames();
    EXPECT_TRUE(m_image->Object()->ActiveSelf() && camera->IsActiveAndEnabled());
    EXPECT_EQ(m_image->GetTexture(), camera->TargetTexture());
    // The camera draws nothing but the layer of side 2, so other models stay out of the image.
    EXPECT_EQ(camera->CullingMask(), engine::LayerMask::Of(8));
    // The x of 10 is the first camera slot, and the 4 is the offset that ShowInImage passes.
    EXPECT_THAT(m_display->GetModelObj(id)->GetTransform()->Position(), Near({10, -200, 4}));

    // Clears everything from inside the completion callback, while the display is still busy with
    // this very model. Camera, texture and slot must go even so.
    ShowInImage(2, [&](auto) { m_display->ClearAllModeDoll(); });
    Frames();
    EXPECT_FALSE(camera || m_image->GetTexture());
    EXPECT_EQ(SceneObject::Find("RTCameraRoot")->GetTransform()->ChildCount(), 0);
}

TEST_F(DisplayTest, CameraSlotsStartAgainOnlyWhenAllAreGone) {
    const auto slotOf = [](int id) { return RTCameraCtrl::GetRTCamreaObj(id)->GetTransform()->Position().x; };
    // The repeated 3 takes no new slot. Slots lie 10 apart, so 1, 2 and 3 stand at 10, 20 and 30.
    // The place that 2 leaves is not filled again, and 4 goes to 40.
    for (const int id : {1, 2, 3, 3}) RTCameraCtrl::AddRTCamrea(id);
    RTCameraCtrl::DeleteRTCameraObj(2);
    EXPECT_EQ(slotOf(4), 40);
    // With no camera left the numbering starts over, so 5 gets the first slot.
    for (const int id : {1, 3, 4}) RTCameraCtrl::DeleteRTCameraObj(id);
    EXPECT_EQ(slotOf(5), 10);
}

TEST_F(DisplayTest, OnlyADragThatBeginsOnTheImageTurnsTheModel) {
    m_module->SetPos({0, 500, 0});
    const auto turner = Make<KelvarRotateController>();
    const auto turned = SceneObject::Create();
    turner->rotateGameObject = turned;
    turner->RTTextureObj = m_image->Object();
    // The yaw adds up over the drags, so each 0 also shows that no earlier drag has turned the
    // object.
    const auto yawAfterDrag = [&](float fromX) {
        Drag({fromX, 375}, {fromX + 400, 375});
        return engine::DeltaAngle(0, turned->GetTransform()->EulerAngles().y);
    };
    // This drag starts on the image but does nothing until CanUICamera is set.
    EXPECT_EQ(yawAfterDrag(667), 0);
    turner->CanUICamera = true;
    // Starts to the left of the image and crosses it later. Where the finger goes down is what
    // counts.
    EXPECT_EQ(yawAfterDrag(300), 0);

    // Stands 5 in front of the main camera, which was moved to the same height above.
    const auto orphan = Spawn(R"({"position": [0, 500, 5], "components": [{"type": "BoxCollider"}]})");
    EXPECT_EQ(yawAfterDrag(667), 0) << "a hit through the main camera decides";
    engine::DestroyImmediate(orphan);
    turner->SetEnabled(false);
    turner->SetEnabled(true);
    EXPECT_NEAR(yawAfterDrag(667), -150, 11);

    // The object to turn is gone while the controller still holds its handle. Dragging must then
    // log no error.
    engine::DestroyImmediate(turned);
    Drag({667, 375}, {900, 375});
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace rivod::test
