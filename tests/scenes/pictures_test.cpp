/*
 * Judges scene effects by the pixels they leave on a 160 by 90 screen: cut screens, masks,
 * captured sprites and projected shadows. The picture fixture spawns a camera with a plain red
 * background, and a test changes that colour to tell an old, captured picture from the live scene.
 * Frames must run between a change and the shot so that the change is drawn. The second group
 * needs no picture and reads the values that the light camera, the fog and the ambient settings
 * end up with.
 */
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/projector.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/environment/scene_lighting.h"
#include "scenes/environment/under_water_fog.h"
#include "scenes/shadows/shadow_projector.h"
#include "scenes/shadows/shadow_utils.h"
#include "scenes/transitions/camera_capture.h"
#include "scenes/transitions/mask_screen_switch.h"
#include "scenes/transitions/switch_screen.h"
#include "support/content.h"
#include "support/near.h"
#include "support/picture_test.h"
#include "support/scene_content.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

using namespace engine;
using test::Shows;

class ScenePictureTest : public test::PictureTest {
protected:
    ScenePictureTest() : PictureTest(160, 90) {
        // The cut screen is a unit quad scaled to 100, whose clip shrinks it to nothing within one
        // second, so it uncovers the picture from the edges inward.
        test::StartSceneScheduler(
            {{"bundles/door_201/Door_201.template", "{}"},
             {"bundles/cut_screen/Cut_Screen.template", R"({"children": [{"name": "Sheet", "scale": 100, "components": [
            {"type": "SkinnedMeshRenderer", "mesh": "Quad", "material": {"shader": "Unlit"}},
            {"type": "Animation", "playAutomatically": false, "clips": [{"name": "Cut_Screen", "wrap": "Clamp", "tracks": [
              {"property": "scale", "keys": [[0, [100, 100, 1]], [1, [0, 0, 1]]]}]}]}]}]})"}});
        // Looks straight down from a height of 10 and draws the ShadowReceive layer alone. Without
        // an object on that layer, all it shows is its background colour.
        m_camera = test::Spawn(R"({"tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [
            {"type": "Camera", "orthographic": true, "clearFlags": "SolidColor", "backgroundColor": "red", "cullingMask": ["ShadowReceive"]}]})")
                       ->GetComponent<Camera>();
    }

    // Two frames let moved objects and new settings reach the picture before the world point is
    // turned into a pixel.
    Color32 ShootWorldPoint(Vector3 point) {
        Frames(2);
        const Vector3 pixel = m_camera->WorldToScreenPoint(point);
        return ShootPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    Handle<Camera> m_camera;
};

TEST_F(ScenePictureTest, TheCutScreenShowsTheOldPictureUntilItHasPlayed) {
    int ends = 0;
    const auto player = UI_SwitchScreen_Update::Instance();
    player->AddCamera(UIManager::UICamera());
    player->AddCamera(m_camera);
    // Asked for before the cut screen's prefab has loaded. There is nothing to play yet, but the
    // caller must still get its end, exactly once.
    player->DoCaptureAndPlay(0.1f, 0.1f, true, [&] { ++ends; });
    Frames();
    test::FinishLoads();
    RunFor(0.3);
    EXPECT_EQ(ends, 1) << "one asked for too early still ends";

    // The second round turns the background back to red, which the last check of this test relies
    // on.
    for (const auto& [before, after] : {std::pair("red", "blue"), std::pair("blue", "red")}) {
        player->DoCaptureAndPlay(0.5f, 0.5f, true, [&] { ++ends; });
        m_camera->SetBackgroundColor(*Color::Parse(after));
        // After 0.3 seconds the sheet still covers everything, so the new colour must not show.
        // After 1.0 it is shrinking: the corner is free while the centre still has the old
        // picture. The last 1.1 seconds let it end.
        RunFor(0.3);
        EXPECT_THAT(ShootPixel(2, 2), Shows(before));
        RunFor(0.7);
        EXPECT_THAT(ShootPixel(2, 2), Shows(after));
        EXPECT_THAT(ShootPixel(80, 45), Shows(before));
        RunFor(1.1);
    }
    EXPECT_EQ(ends, 3);
    player->SetBlackBGShow(true);
    EXPECT_THAT(ShootPixel(2, 2), Shows("black"));

    // Released with a play still pending: its end is never reported, so the count stays at 3. The
    // new instance must not inherit the black background either, and red shows.
    player->DoCaptureAndPlay(0, 0, true, [&] { ++ends; });
    UI_SwitchScreen_Update::ReleaseAll();
    EXPECT_FALSE(player);
    UI_SwitchScreen_Update::Instance();
    RunFor(2);
    EXPECT_EQ(ends, 3);
    EXPECT_THAT(ShootPixel(2, 2), Shows("red"));
}

TEST_F(ScenePictureTest, TheCutScreenCoversTheCanvasWhateverTheCapturesShape) {
    const auto player = UI_SwitchScreen_Update::Instance();
    player->AddCamera(UIManager::UICamera());
    Frames();
    test::FinishLoads();
    const Handle<RectTransform> canvas = UIManager::UICanvasObj()->GetComponent<RectTransform>();
    // From a tall capture to a wide one at a width of 16. The sheet's scale must follow the canvas
    // alone, whatever the capture's shape.
    for (const int height : {320, 90, 33}) {
        SCOPED_TRACE(height);
        player->SetSwitchScreenParam(16, height);
        player->DoCaptureAndPlay(0.1f, 0.1f, true, {});
        const Vector3 scale = player->GetTransform()->Find("Cut_Screen(Clone)")->LocalScale();
        Frames();
        const Vector2 size = canvas->Size();
        // The sheet measures 100 units at scale 1, hence the division; the extra unit makes it
        // reach slightly beyond the canvas.
        EXPECT_THAT(scale, test::Near({(size.x + 1) / 100, (size.y + 1) / 100, 1}, 1e-4f));
        // Lets the play end before the next round changes the capture size.
        RunFor(1.5);
    }
}

TEST_F(ScenePictureTest, TheMaskHoldsAPictureOfTheScreenWithoutItself) {
    const auto mask = test::Spawn(R"({"layer": "UI", "rect": {"anchor": "stretch"},
        "components": [{"type": "UI_MaskScreenSwitch_Update", "imageMask": "Image"}],
        "children": [{"name": "Image", "rect": {"anchor": "stretch"}, "components": [{"type": "Image", "material": {"shader": "UI/Default"}}]}]})",
                                  UIManager::GetInst()->GetTransform())
                          ->GetComponent<UI_MaskScreenSwitch_Update>();
    // There is no captured picture yet that could be made transparent.
    EXPECT_THROW(mask->MakeTextureTransparent(), base::Error);
    // The mask's image is still plain white and covers the screen. The capture below must
    // therefore leave the mask out, or it would show white and not red.
    EXPECT_THAT(ShootPixel(80, 45), Shows("white"));
    // The callback turns the scene blue behind the mask. The held picture was taken before that,
    // so red stays visible until the mask is made transparent.
    mask->TryPlay([&] { m_camera->SetBackgroundColor(Color::Blue()); });
    Frames(2);
    EXPECT_THAT(ShootPixel(80, 45), Shows("red"));
    mask->SetStep(0.5f);
    mask->MakeTextureTransparent();
    EXPECT_EQ(mask->Step(), 0);
    EXPECT_THAT(ShootPixel(80, 45), Shows("blue"));
}

TEST_F(ScenePictureTest, ACaptureBecomesASpriteOfItsOwnSize) {
    const auto module = Make<ScreenSwitchModule>();
    Frames(2);
    module->Base().CreateSprite({0, 0, 80, 45}, 80, 45);
    m_camera->SetBackgroundColor(Color::Blue());
    // The sprite is 80 pixels wide and centred on the 160 wide screen, so it spans x from 40 to
    // 120. Pixel 44 lies inside and keeps the captured red; pixel 36 lies outside and shows the
    // live blue.
    EXPECT_THAT(ShootPixel(44, 45), Shows("red"));
    EXPECT_THAT(ShootPixel(36, 45), Shows("blue"));
}

TEST_F(ScenePictureTest, ACastersShadowFallsAlongTheLight) {
    const auto model = test::Spawn(R"({"children": [{"name": "Shadow"},
        {"position": [0, 2, 0], "components": [{"type": "MeshRenderer", "mesh": "Cube"}]}]})");
    // No projector exists in the scene yet, so the caster is turned away; after the spawn below
    // the same call succeeds.
    EXPECT_FALSE(ShadowProjector::AddShadowCasterList(model, true, true));
    test::Spawn(R"({"children": [{"name": "Parkour_light_Cha", "rotation": [45, 90, 0]},
        {"name": "ShadowProjector", "components": [{"type": "ShadowProjector", "boundsOffset": 0.2},
          {"type": "Projector", "material": {"shader": "Projector/Shadow", "_Strength": 1}}]},
        {"layer": "ShadowReceive", "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": {"shader": "Unlit"}}]}]})");
    ASSERT_TRUE(ShadowProjector::AddShadowCasterList(model, true, true));
    // The light falls at 45 degrees towards positive x, so a cube at height 2 throws its shadow 2
    // units along: to x = 2, while the ground right below it stays white.
    EXPECT_THAT(ShootWorldPoint({2, 0, 0}), Shows("black"));
    EXPECT_THAT(ShootWorldPoint({0, 0, 0}), Shows("white"));
    // The model's own child of that name is switched off while the projector draws its shadow, and
    // must be back once the casters are removed.
    EXPECT_FALSE(SceneObject::Find("Shadow"));

    const auto projector = ShadowProjector::GetInstance(false);
    const auto texture = [&] { return projector->GetComponent<Camera>()->TargetTexture(); };
    const auto first = texture();
    model->GetTransform()->SetPosition({-4, 0, 2});
    ShadowProjector::AddShadowCasterList(model, true, false);
    projector->SetTextureWidth(256);
    // The model moved to (-4, 0, 2), so its shadow lies at -4 + 2 = -2.
    EXPECT_THAT(ShootWorldPoint({-2, 0, 2}), Shows("black"));
    // A width of 256 keeps the texture; the change to 64 takes effect with the next frame.
    EXPECT_EQ(texture(), first);
    projector->SetTextureWidth(64);
    Frames();
    EXPECT_EQ(texture()->Width(), 64);

    ShadowProjector::RemoveAllShadowCasterList();
    EXPECT_THAT(ShootWorldPoint({-2, 0, 2}), Shows("white"));
    EXPECT_TRUE(SceneObject::Find("Shadow"));
    // Without casters the projector gives up its texture.
    EXPECT_FALSE(texture());
}

using SceneLookTest = test::EngineTest;

TEST_F(SceneLookTest, TheLightCameraFitsEvenAFlatBox) {
    struct Case {
        Vector3 size;
        float aspect, halfHeight, depth;
    };
    const auto camera = Make<Camera>();
    // The box 4 by 2 by 6 gives the aspect 4 / 2 = 2, half the height 1 and the depth 6, seen from
    // its near face at z = 3 - 3 = 0. A height of 0 would divide by zero, so aspect and half
    // height become 1, and a depth of 0 becomes 0.1.
    for (const Case& box : {Case{{4, 2, 6}, 2, 1, 6}, Case{{4, 0, 6}, 1, 1, 6}, Case{{}, 1, 1, 0.1f}}) {
        ShadowUtils::SetLightCamera({{1, 2, 3}, box.size}, *camera);
        EXPECT_THAT(camera->GetTransform()->Position(), test::Near(Vector3(1, 2, 3 - box.size.z / 2)));
        EXPECT_FLOAT_EQ(camera->Aspect(), box.aspect);
        EXPECT_FLOAT_EQ(camera->OrthographicSize(), box.halfHeight);
        EXPECT_FLOAT_EQ(camera->FarClipPlane(), box.depth);
    }
}

TEST_F(SceneLookTest, FogFadesWithTheCamerasHeight) {
    const auto camera = test::Spawn(R"({"position": [0, 1, 0], "components": [
        {"type": "Camera"}, {"type": "UnderWaterFog"}, {"type": "FogControl", "rate": 0.1}]})");
    const auto fog = camera->GetComponent<UnderWaterFog>();
    Frames();
    EXPECT_FALSE(fog->IsEnabled());
    camera->GetTransform()->SetPosition({});
    Frames();
    // One step of the fade: the rate 0.1 is the opacity reached at first.
    EXPECT_NEAR(fog->fogColor.a, 0.1, 0.01);
    RunFor(1);
    camera->GetTransform()->SetPosition({0, 1, 0});
    Frames(3);
    // Back above the water the fog fades out before it is switched off, so a few frames later it
    // is still enabled, and a second later it is not.
    EXPECT_TRUE(fog->IsEnabled());
    RunFor(1);
    EXPECT_FALSE(fog->IsEnabled());
}

TEST_F(SceneLookTest, AmbientLightIsHeldAndGivenBack) {
    const Color before = Environment::Current().ambientColor;
    const auto holder = test::Spawn(
        R"({"components": [{"type": "EnvLightingUpdater", "ambientColor": "red", "resetWhenDisable": true}]})");
    Frames();
    EXPECT_EQ(Environment::Current().ambientColor, Color::Red());
    // Switching the object off must bring back the colour that held before it, as resetWhenDisable
    // asks.
    holder->SetActive(false);
    EXPECT_EQ(Environment::Current().ambientColor, before);

    // Starts from 2 so that the load has to change the number: with one far map and three near
    // maps the longer list decides, and null entries keep their places.
    Environment::Current().lightmaps.resize(2);
    test::Spawn(
        R"({"components": [{"type": "SerializedLightmapSetting", "lightmapFar": [null], "lightmapNear": [null, null, null]}]})")
        ->SendMessage("LoadLightmaps");
    EXPECT_EQ(Environment::Current().lightmaps.size(), 3u);
}

}  // namespace
}  // namespace rivod
