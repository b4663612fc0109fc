/*
 * Checks interface effects by their results: pixels of frames drawn off screen for the blur,
 * clipped particles, captures and the gray and overlay materials, and the state of objects for the
 * reward sequence, the tweens and the material list. The picture tests share a fixture whose main
 * camera sees no interface, so its plain blue marks the pixels that nothing else covers. Engine
 * time moves on when a test runs frames, through Frames, RunFor or a shot, so a check right after
 * another call sees what that call did at once.
 */
#include "base/files.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/screen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "script/sandbox/limits.h"
#include "support/picture_test.h"
#include "support/temp_folder.h"
#include "ui/effects/blur_shot_manager.h"
#include "ui/effects/effect_player.h"
#include "ui/effects/material_tool.h"
#include "ui/effects/tween_bezier.h"
#include "ui/effects/tween_translate.h"
#include "ui/tools/ui_tools.h"
#include "widget_fixture.h"

namespace rivod {
namespace {

using engine::SceneObject;
using engine::Vector3;
using test::Near;
using test::Shows;

/// Draws with the sample's own materials, on a screen of 2.37 to 1 where a pixel is 2.5 units.
class InterfacePictureTest : public test::PictureTest {
protected:
    // The height of 300 pixels stands for 750 units, so the width of 712 makes 1780. A length in
    // units becomes pixels when divided by 2.5, and the middle of the screen is at pixel (356,
    // 150).
    InterfacePictureTest() : PictureTest(712, 300) {
        engine::FileMap sources;
        for (const std::string file : {"Shader/Blur.shader", "Shader/Gray.shader", "Shader/Overlay.shader",
                                       "Material/DefaultGray.material", "Material/MatOverlay.material",
                                       "Material/UI_PSMask.material", "UIPrefab/UI_BlurBackgroundShot.template"}) {
            sources["builtin/" + file] = base::ReadFile(SAMPLE_BUILTIN + file).value();
        }
        m_bundles = test::OpenContent(sources);
        // The mask leaves out the UI layer. The camera stands at height 100, so an object meant
        // for its own picture has to be placed around that height and on the Default layer.
        test::Spawn(R"({"tag": "MainCamera", "position": [0, 100, 0], "components": [
            {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#0000ff", "cullingMask": ["Default"]}]})");
    }

    // Shares ownership of the opened bundles until the fixture goes.
    std::map<std::string, std::shared_ptr<engine::Bundle>> m_bundles;
};

TEST_F(InterfacePictureTest, TheBlurSoftensBothCamerasAndCoversAWideScreen) {
    // Red fills the left half of the screen and ends at x 356, where the camera's blue begins.
    const auto half = test::Show(R"({"layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 1]},
        "components": [{"type": "Image", "color": "#ff0000"}]})");
    // 1500 units are 600 pixels, which leaves 56 uncovered on either side of a screen 712 wide.
    // Pixels 1 and 710 below lie in those margins, so they show whether the blur reaches past its
    // panel.
    const auto panel = test::Show(R"({"rect": {"size": [1500, 750]}, "children": [{"name": "Window"}]})");
    Frames();
    BlurShotManager& blur = BlurShotManager::Instance();
    blur.Mount(panel);
    EXPECT_EQ(panel->GetTransform()->ChildCount(), 1) << "there is no texture yet";
    blur.Snapshot();
    // A refused count has to leave the earlier snapshot in place: the width checked next is still
    // that of the default, a quarter of the screen, or 178.
    for (const int count : {-1, 9, 40}) EXPECT_THROW(blur.Snapshot({.DownSampleNum = count}), base::Error);
    EXPECT_EQ(blur.Texture()->Width(), 712 / 4);
    // Mounting twice must not stack images. With one image put in front, Window is child 1; with
    // two it would be child 2.
    blur.Mount(panel);
    blur.Mount(panel);
    EXPECT_EQ(panel->GetTransform()->Child(1)->Name(), "Window");
    // With the live red hidden, the red in the picture can come from nothing but the snapshot.
    half->SetActive(false);

    const auto picture = Shoot();
    EXPECT_THAT(picture->Pixel(1, 150), Shows("red"));
    EXPECT_THAT(picture->Pixel(710, 150), Shows("blue"));
    // Six pixels to the blue side of the seam, some red has bled over, but less than half of 255.
    // A sharp copy would give 0 here.
    EXPECT_THAT(picture->Pixel(356 + 6, 150).r, testing::AllOf(testing::Gt(30), testing::Lt(110)));

    blur.Remove();
    EXPECT_THAT(ShootPixel(1, 150), Shows("blue"));
    // Both mounts happen with no frame between them. Taking the first image away must not take the
    // second one too, so Window and one image are left.
    blur.Snapshot();
    blur.Mount(panel);
    blur.Remove();
    blur.Snapshot();
    blur.Mount(panel);
    Frames();
    EXPECT_EQ(panel->GetTransform()->ChildCount(), 2) << "a new image may follow within the frame";
}

TEST_F(InterfacePictureTest, ParticlesAreScaledAndClippedOnceTheEntranceHasPlayed) {
    // The view is 200 units or 80 pixels wide, so its clip edge lies 40 pixels from the middle.
    // The icon, at 260 units, reaches 52 pixels out, which leaves a band from 40 to 52 that
    // belongs to the icon but not to the view.
    const auto view = test::Show(R"({"layer": "UI", "rect": {"size": [200, 200]}, "components": [{"type": "RectMask2D"},
            {"type": "Animator", "graph": {"states": [{"name": "In", "clip": {"name": "In", "length": 0.5, "tracks": []}}]}}],
        "children": [{"name": "Icon", "rect": {"size": [260, 260]}, "components": [{"type": "EffectMask"}],
            "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "rate": 0, "bursts": [{"count": 1}],
                "loop": false, "lifetime": 99, "speed": 0, "radius": 0, "size": 300, "sortingOrder": 1,
                "material": {"shader": "Unlit/Transparent", "_Color": "#00ff00"}}]}]}]})");
    RunFor(0.3);
    // At 0.3 s the clip of 0.5 s is still playing, and the particle shows 50 pixels out, beyond
    // the view's edge.
    EXPECT_THAT(ShootPixel(356 + 50, 150), Shows("#00ff00"));
    RunFor(0.3);
    // At 0.6 s the entrance is over: 35 pixels out is inside the edge at 40 and stays green, while
    // 45 is outside it and is cut off.
    const auto picture = Shoot();
    EXPECT_THAT(picture->Pixel(356 + 35, 150), Shows("#00ff00"));
    EXPECT_THAT(picture->Pixel(356 + 45, 150), Shows("blue"));
    const auto sparks = test::Find<engine::Transform>("Sparks");
    EXPECT_THAT(sparks->LocalScale(), Near({2, 2, 2}));
    // Hiding the view has to undo the scale at once, as no frame runs before the check. Otherwise
    // a second showing could scale what is already doubled.
    view->SetActive(false);
    EXPECT_THAT(sparks->LocalScale(), Near({1, 1, 1}));
}

TEST_F(InterfacePictureTest, ACaptureIsAFileOfTheScriptsInTheDataFolder) {
    // The package lies apart from the data folder, as it does for the client, and the picture that sharing hands on
    // is the client's own.
    const test::TempFolder package;
    engine::CurrentSettings().packageFolder = package.Path();
    // This file has the same name as a capture but lies one folder higher. Its text must still be
    // there at the end.
    base::WriteFileAtomically(m_dataFolder / "ScreenShot.png", "shared");
    test::Show(R"({"layer": "UI", "rect": {}, "components": [{"type": "Image", "color": "#ff0000"}]})");
    Frames();
    const auto capture = [] { return UITools::CaptureScreen({350, 145, 10, 10}); };
    // Like every file that the host writes for scripts, it is held to their quota.
    engine::Service<script::ScriptLimits>().diskBytes = 1;
    EXPECT_THROW(capture(), base::Error);
    EXPECT_FALSE(std::filesystem::exists(m_dataFolder / "capture/ScreenShot.png"));
    // Zero lets the same capture through, so it works as no limit rather than as an empty
    // allowance.
    engine::Service<script::ScriptLimits>().diskBytes = 0;
    EXPECT_THAT(capture()->Pixel(5, 5), Shows("red"));
    EXPECT_EQ(engine::Texture2D::Decode(base::ReadFile(m_dataFolder / "capture/ScreenShot.png").value())->Width(), 10);
    // The second capture replaces the first under the same name, which the stored width shows by
    // going from 10 to 64. It is blue although a red image is on the screen, since the camera does
    // not draw the interface.
    EXPECT_THAT(UITools::CaptureCamera(*engine::Camera::Main(), {0, 0, 64, 64})->Pixel(32, 32), Shows("blue"));
    EXPECT_EQ(engine::Texture2D::Decode(base::ReadFile(m_dataFolder / "capture/ScreenShot.png").value())->Width(), 64);
    EXPECT_TRUE(std::filesystem::is_empty(package.Path()));
    EXPECT_EQ(base::ReadFile(m_dataFolder / "ScreenShot.png"), "shared");
}

TEST_F(InterfacePictureTest, GrayAndOverlayMaterialsChangeThePictureThatIsCaptured) {
    const auto image =
        test::Show(R"({"layer": "UI", "rect": {}, "components": [{"type": "Image", "color": "#ff0000"}]})");
    UITools::SetGrayImageGo(image, true);
    Frames();
    // Gray keeps the brightness of red: 0.299 of 255 is 76, or 4c in each channel.
    EXPECT_THAT(UITools::CaptureScreen({350, 145, 10, 10})->Pixel(5, 5), Shows("#4c4c4c"));
    UITools::SetGrayImageGo(image, false);
    EXPECT_THAT(ShootPixel(356, 150), Shows("red"));

    // The cube is centred 2 in front of the camera and the sign 3 behind the cube, so by depth the
    // cube hides the sign. Yellow can appear in the middle only once the sign is drawn regardless
    // of depth.
    test::Spawn(R"({"position": [0, 100, 2], "components": [
        {"type": "MeshRenderer", "mesh": "Cube", "material": {"shader": "Unlit", "_Color": "#00ff00"}}],
        "children": [{"name": "Sign", "position": [0, 0, 3], "scale": 0.01, "rect": {},
                      "components": [{"type": "Canvas"}, {"type": "Image", "color": "#ffff00"}]}]})");
    const auto seen = [] { return UITools::CaptureCamera(*engine::Camera::Main(), {0, 0, 64, 64})->Pixel(32, 32); };
    Frames();
    EXPECT_THAT(seen(), Shows("#00ff00"));
    SceneObject::Find("Sign")->AddComponent(*engine::ComponentType::Find("AddGUIOverlayShader"));
    Frames();
    EXPECT_THAT(seen(), Shows("#ffff00"));
    // The camera was lent a target for the captures. If it kept one, it would go on drawing there
    // instead of on the screen.
    EXPECT_FALSE(engine::Camera::Main()->TargetTexture());
}

using EffectsTest = test::WidgetTest;

TEST_F(EffectsTest, ARewardHoldsFliesFlashesAndCanBeBrokenOff) {
    const auto player = Start<EffectPlayer>(
        R"({"children": [{"name": "Bend", "position": [0, 400, 0]}, {"name": "To", "position": [400, 0, 0]},
        {"name": "Reward", "active": false, "components": [{"type": "EffectPlayer", "holdEffect": "Hold", "moveEffect": "Move",
            "highlightEffect": "Flash", "intervalTrans": "../Bend", "toTrans": "../To"}],
         "children": [{"name": "Hold"}, {"name": "Move"}, {"name": "Flash", "components": [{"type": "DelayTimeRemove"}]}]}]})");
    // The time is added to what has already run, so the four calls below look at 0.9, 2.0, 3.9 and
    // 4.6 s. Find passes over inactive objects, so the text names the stages that are showing.
    const auto stageAfter = [&](double seconds) {
        RunFor(seconds);
        std::string stages;
        for (const char* name : {"Hold", "Move", "Flash"}) stages += SceneObject::Find(name) ? name : "";
        return stages;
    };
    const auto node = player->GetTransform();
    // The first run is cut off at its very start, in the hold, in the flight and in the flash,
    // which ends at 3.5 s. The full run after it must not be touched by anything left over.
    for (const double brokenAfter : {0.0, 0.5, 2.0, 3.3}) {
        SCOPED_TRACE(brokenAfter);
        player->PlayEffect(2, 1, 0.5f);
        RunFor(brokenAfter);
        player->Object()->SetActive(false);
        // Hiding the object puts it back at its start without waiting for a frame.
        EXPECT_THAT(node->LocalPosition(), Near({}));

        player->PlayEffect(2, 1, 1);
        EXPECT_EQ(stageAfter(0.9), "Hold");
        EXPECT_THAT(node->LocalPosition(), Near({}));
        EXPECT_EQ(stageAfter(1.1), "Move");
        // At 2.0 s the flight of 2 s, begun at 1.0, is half done. On a curve from (0, 0) bent by
        // (0, 400) to (400, 0) that is a quarter of the start, half of the bend and a quarter of
        // the end, or (100, 200). The wide tolerance allows for frames that do not fall exactly on
        // the half.
        EXPECT_THAT(node->LocalPosition(), Near({100, 200, 0}, 35));
        EXPECT_EQ(stageAfter(1.9), "Flash");
        EXPECT_THAT(node->LocalPosition(), Near({400, 0, 0}));
        EXPECT_EQ(stageAfter(0.7), "");
        EXPECT_FALSE(player->Object()->ActiveSelf());
    }
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(EffectsTest, TweensFollowACurveAndGoFromTheWorldToTheInterface) {
    const auto mover = test::Show(R"({"name": "Mover", "rect": {}})");
    const auto curve = TweenBezier::Begin(mover, true);
    // The path is set after Begin but before a frame runs, so the tween has it from its first
    // step.
    curve->path = {{0, 0, 0}, {0, 80, 0}, {80, 80, 0}, {80, 0, 0}};
    RunFor(0.5);
    // Half way along a cubic curve the four points weigh 1, 3, 3 and 1 eighths: x is (3 * 80 + 80)
    // / 8 = 40 and y is (3 * 80 + 3 * 80) / 8 = 60.
    EXPECT_THAT(RectOf("Mover")->AnchoredPosition3D(), Near({40, 60, 0}, 0.01f));
    RunFor(1);

    const auto camera = test::Spawn(R"({"tag": "MainCamera", "components": [{"type": "Camera"}]})");
    const auto chest = test::Spawn(R"({"position": [-2, 1, 8]})");
    const auto purse = test::Show(R"({"rect": {"position": [300, 200]}})");
    TweenGameObjectTranslatePosToScreen::Begin(mover, chest, purse);
    const engine::Vector2 start = camera->GetComponent<engine::Camera>()->WorldToScreenPoint({-2, 1, 8}).XY();
    RunFor(0.5);
    // The chest's place is projected to the screen first, and the half-way point is then the mean
    // of two screen points.
    EXPECT_THAT(test::PointOf(mover).XYZ(), Near(((start + test::PointOf(purse)) / 2).XYZ(), 0.1f));
    // The source may vanish during the flight; the tween has to run out without logging an error.
    engine::DestroyImmediate(chest);
    RunFor(1);
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(EffectsTest, AMaterialIsAddedOnceAndTakenOffAgain) {
    const auto model =
        test::Spawn(R"({"children": [{"active": false, "components": [{"type": "MeshRenderer", "material": {}}]}]})");
    // The renderer sits on an inactive child, hence the `true`. The tool has to reach such
    // children as well.
    const auto renderer = model->GetComponentInChildren<engine::Renderer>(true);
    const auto skin = renderer->SharedMaterial(), glow = engine::Material::Create("Unlit");
    MaterialTool::AddMaterial(*model, glow);
    MaterialTool::AddMaterial(*model, glow);
    // The new material goes behind the model's own, and the second call adds nothing.
    EXPECT_THAT(renderer->SharedMaterials(), testing::ElementsAre(skin, glow));
    MaterialTool::RemoveMaterial(*model, glow);
    EXPECT_THAT(renderer->SharedMaterials(), testing::ElementsAre(skin));
}

}  // namespace
}  // namespace rivod
