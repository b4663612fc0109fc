/*
 * Checks the parts of rendering that need no graphics device: camera mathematics, draw counts,
 * screen scaling, materials, content loading, meshes and environments. The fixture supplies the
 * runtime and a log, while Spawn builds objects from JSON and OpenContent builds bundles from
 * files in memory. Many tests change global state such as the screen size or the active scene step
 * by step, so the order of their statements matters. No window gets opened; the last test makes
 * sure that a failed attempt leaves none behind.
 */
#include "engine/platform/screen.h"
#include "engine/render/environment.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "stage.h"

namespace rivod::engine {
namespace {

using test::Spawn;
using RenderLogic = test::EngineTest;

// Accepts any vector whose distance from the wanted one is below 0.02, which leaves room for
// rounding in the matrix round trips. It serves both Vector2 and Vector3.
MATCHER_P(Near, wanted, wanted.ToString(3)) {
    *result_listener << arg.ToString(3);
    return (arg - wanted).Length() < 0.02f;
}

TEST_F(RenderLogic, CamerasCullAndCountWithoutAWindow) {
    const auto camera = Make<Camera>();
    // Of the four cubes one is in view, one behind the camera, one far to the side and one in view
    // on the UI layer. Two are drawn at first, and one once the mask leaves out UI.
    for (const char* place : {R"("position": [0, 0, 5])", R"("position": [0, 0, -5])", R"("position": [50, 0, 5])",
                              R"("position": [0, 0, 5], "layer": "UI")"}) {
        // Doubled braces are literal ones for Format, so the text opens with one brace, followed
        // by the place.
        Spawn(base::Format(R"({{{0}, "components": [{{"type": "MeshRenderer", "mesh": "Cube"}}]}})", place));
    }
    Frames();
    EXPECT_EQ(Graphics::DrawCalls(), 2);
    camera->SetCullingMask(~LayerMask::Of(Layers::kUI));
    Frames();
    EXPECT_EQ(Graphics::DrawCalls(), 1);
    EXPECT_EQ(Graphics::CaptureScreen()->Pixel(5, 5), Color32());
    EXPECT_FALSE(Window::IsOpen());
}

TEST_F(RenderLogic, PointsConvertBothWaysAndAgreeWithTheProjection) {
    Screen::SetNativeResolution(800, 400);
    const auto camera = Make<Camera>();
    camera->GetTransform()->SetLocalPose({3, 4, -7}, Quaternion::Euler(20, 35, 10), {-2, 1, 1});
    // The right half of 800 x 400 is a square of 400 pixels centred on (600, 200). Clip
    // coordinates from -1 to 1 therefore reach 200 pixels to each side, as the expectation below
    // computes. The mirrored, stretched and turned transform makes sure that no axis is taken for
    // granted.
    camera->SetViewport({0.5f, 0, 0.5f, 1});
    const Vector3 point{6, 2, 1};
    for (const bool orthographic : {false, true}) {
        camera->SetOrthographic(orthographic);
        camera->SetNearClipPlane(orthographic ? -1 : 0.3f);
        const Vector3 screen = camera->WorldToScreenPoint(point);
        const Vector3 clip = (camera->ProjectionMatrix() * camera->WorldToCameraMatrix()).ProjectPoint(point);
        EXPECT_THAT(screen.XY(), Near(Vector2(600 + clip.x * 200, 200 + clip.y * 200)));
        EXPECT_THAT(camera->ScreenToWorldPoint(screen), Near(point));
        const Ray ray = camera->ScreenPointToRay(screen.XY());
        // Going along the ray by the distance from its origin to the point arrives at the point
        // only if the ray passes through it.
        EXPECT_THAT(ray.GetPoint(Vector3::Distance(ray.origin, point)), Near(point));
    }

    // Zero size, an aspect that is not a number and equal clip planes would each lead to a
    // division by zero or a NaN. The camera is still orthographic from the last round of the loop.
    camera->SetOrthographicSize(0);
    camera->SetAspect(NAN);
    camera->SetFarClipPlane(camera->NearClipPlane());
    EXPECT_TRUE(IsFinite(camera->ProjectionMatrix()));
}

TEST_F(RenderLogic, TheMainCameraIsTaggedAndEnabledAndCanBeCopied) {
    const auto other = Make<Camera>();
    const auto main = Spawn(R"({"tag": "MainCamera", "layer": "UI", "position": [1, 2, 3],
                                "components": [{"type": "Camera", "fieldOfView": 30, "depth": -1}]})");
    ASSERT_EQ(Camera::Main(), main->GetComponent<Camera>());
    // The tagged camera was made second but comes first, because its depth of -1 is lower.
    EXPECT_THAT(Camera::All(), testing::ElementsAre(Camera::Main(), other));
    other->CopyFrom(*Camera::Main());
    EXPECT_EQ(other->FieldOfView(), 30);
    EXPECT_EQ(other->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(other->Object()->Layer(), Layers::kUI);
    Camera::Main()->SetEnabled(false);
    EXPECT_FALSE(Camera::Main());
}

TEST_F(RenderLogic, AScaledResolutionFollowsTheDisplayAndMapsPointers) {
    Screen::SetNativeResolution(2000, 1000);
    Screen::SetResolution(1000, 500);
    // The window counts y downwards and the screen upwards. At half scale, x 500 becomes 250, and
    // the top edge becomes 500.
    EXPECT_THAT(Window::ToScreen({500, 0}), Near(Vector2(250, 500)));
    Screen::SetNativeResolution(1000, 1000);
    // The resolution was half the display's, and that ratio is kept: 1000 x 1000 gives 500 x 500.
    EXPECT_EQ(Screen::Size(), Vector2(500, 500));

    Screen::SetResolution(1000, 500);
    // A 2:1 picture on the square display leaves bars of 250 above and below. Window row 750 is
    // thus the bottom edge of the picture, screen y 0.
    EXPECT_EQ(Window::PictureArea(), Rect(0, 250, 1000, 500));
    EXPECT_THAT(Window::ToScreen({100, 750}), Near(Vector2(100, 0)));
    EXPECT_THAT(Window::FromScreen({100, 0}), Near(Vector2(100, 750)));

    // A width of 0 is refused with one logged error, and the resolution stays as it was.
    Screen::SetResolution(0, 100);
    EXPECT_EQ(Screen::Width(), 1000);
    EXPECT_EQ(m_log.Errors().size(), 1);
}

TEST_F(RenderLogic, OwnMaterialsAreCopiedOnceAndLeaveTheSharedOneAlone) {
    const auto shared = Material::Create("Unlit");
    const auto renderer = Make<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    const auto own = renderer->OwnMaterial();
    own->SetMainColor(Color::Red());
    EXPECT_EQ(renderer->OwnMaterial(), own);
    EXPECT_EQ(renderer->SharedMaterial()->Name(), "Unlit (Instance)");
    EXPECT_EQ(shared->MainColor(), Color::White());
    // A cloned renderer must get a copy of its own, or colouring one would colour both.
    EXPECT_NE(Instantiate(renderer)->OwnMaterial(), own);
    // Assigning the shared material again drops the red copy, so the next OwnMaterial starts
    // afresh from the white original.
    renderer->SetSharedMaterial(shared);
    EXPECT_EQ(renderer->OwnMaterial()->MainColor(), Color::White());
}

TEST_F(RenderLogic, ContentLoadsWithoutADevice) {
    Texture2D picture(8, 4);
    picture.SetPixel(1, 0, {10, 20, 30, 40});
    auto bundles = test::OpenContent({
        {"builtin/project.json", R"({"sortingLayers": ["Back", "Default", "Panel"]})"},
        {"bundles/fx/bundle.json",
         R"({"import": {"Sheet.png": {"border": 1, "wrap": "Repeat", "sprites": [{"name": "Right", "rect": [4, 0, 4, 4]}]}}})"},
        {"bundles/fx/Sheet.png", picture.EncodePng()},
        {"bundles/shaders/Glow.shader", R"({"name": "Game/Glow", "base": "Lit", "properties": {"_Power": 2}})"},
        {"bundles/fx/Hot.material", R"({"shader": "shaders:Glow", "_MainTex": "Sheet", "_MainTex_ST": [4, 2, 0, -1],
                                        "queue": "Transparent-1", "keywords": ["HOT"], "depthTest": "Always"})"},
    });
    const auto material = bundles["fx"]->Load<Material>("Hot");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Name(), "Hot");
    EXPECT_EQ(material->GetShader(), Shader::Find("Game/Glow"));
    EXPECT_EQ(material->GetShader()->Name(), "Game/Glow");
    EXPECT_EQ(material->GetFloat("_Power"), 2);
    EXPECT_EQ(material->GetFloat("_ZTest"), 8);
    EXPECT_EQ(material->GetTextureScale("_MainTex"), Vector2(4, 2));
    // The transparent queue is 3000, and the name allows an offset: 3000 - 1.
    EXPECT_EQ(material->RenderQueue(), 2999);
    EXPECT_TRUE(material->IsKeywordEnabled("HOT"));
    EXPECT_EQ(material->MainTexture()->Wrap(), TextureWrapMode::Repeat);
    EXPECT_EQ(bundles["fx"]->Load<Texture2D>("Sheet")->Pixel(1, 0), Color32(10, 20, 30, 40));
    EXPECT_EQ(bundles["fx"]->Load<Sprite>("Sheet")->Border(), Vector4::One());
    // The rectangle starts at column 4 of 8 and is 4 wide and 4 high, so as a share of the 8 x 4
    // picture it is (0.5, 0, 0.5, 1).
    EXPECT_EQ(bundles["fx"]->Load<Sprite>("Sheet#Right")->Uv(), Rect(0.5f, 0, 0.5f, 1));
    // Layers count from "Default", which is 0, so the one listed before it is negative.
    EXPECT_EQ(SortingLayers::ValueOf("Back"), -1);
    EXPECT_EQ(SortingLayers::ValueOf("Panel"), 1);
    EXPECT_FALSE(Shader::Find("Game/Absent"));
}

TEST_F(RenderLogic, APngFileGivesBackEveryPixelOfEachFormat) {
    // Smooth areas, edges and noise, so that each row's filter may differ.
    for (const TextureFormat format : {TextureFormat::Alpha8, TextureFormat::RGB24, TextureFormat::RGBA32}) {
        SCOPED_TRACE(static_cast<int>(format));
        Texture2D picture(37, 23, format);
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const auto noise = static_cast<std::uint8_t>((x * 7919 + y * 104729) % 251);
                // The largest value is 36 * 6 + 22 = 238, so the ramp never wraps within a byte.
                const auto ramp = static_cast<std::uint8_t>(x * 6 + y);
                picture.SetPixel(x, y,
                                 {ramp, y < 10 ? ramp : noise, static_cast<std::uint8_t>(x < 20 ? 0 : 255),
                                  x % 3 == 0 ? noise : ramp});
            }
        }
        const auto decoded = Texture2D::Decode(picture.EncodePng());
        ASSERT_EQ(decoded->Width(), 37);
        ASSERT_EQ(decoded->Height(), 23);
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                // The wanted value is read back from the picture, not taken from what was written,
                // since a format may not hold every channel.
                Color32 wanted = picture.Pixel(x, y);
                // A grey file has no alpha and reads back as grey.
                if (format == TextureFormat::Alpha8) wanted = {wanted.a, wanted.a, wanted.a, 255};
                ASSERT_EQ(decoded->Pixel(x, y), wanted) << x << ", " << y;
            }
        }
    }
}

TEST_F(RenderLogic, BadContentIsRefused) {
    const std::string png = Texture2D(64, 64).EncodePng();
    const std::pair<std::string, std::string> files[] = {
        {"A.png", "no picture"},
        {"A.png", png.substr(0, png.size() / 2)},
        {"A.material", R"({"shader": "Absent"})"},
        {"A.material", R"({"_Colour": "#ffffff"})"},
        {"A.material", R"({"queue": "Geometry+x"})"},
        {"A.material", R"({"keywords": ["A\nvoid"]})"},
        {"A.shader", R"({"name": "A", "blend": "Fancy"})"},
        {"A.shader", R"({"name": "A", "passes": []})"},
        {"A.shader", "{\"name\": \"A\"}\n---\n#include \"absent.glsl\""},
    };
    // Each file is opened in a bundle of its own, so that every one has to fail by itself, already
    // while the content is opened.
    for (const auto& [name, bytes] : files) {
        EXPECT_THROW(test::OpenContent({{"bundles/bad/" + name, bytes}}), base::Error) << bytes;
    }

    Mesh mesh;
    const std::vector<Vertex> vertices(3);
    // Index 3 is out of range for three vertices, whose last index is 2.
    EXPECT_THROW(mesh.SetGeometry(vertices, std::array{0u, 1u, 3u}), base::Error);
    EXPECT_THROW(mesh.SetGeometry(vertices, std::array{0u, 1u, 2u}, std::array{SubMesh{1, 3}}), base::Error);
    // Valid geometry has to be in place first, so that the skin is refused for its bone index
    // alone: the weights name bone 1, but there is only one bind pose.
    mesh.SetGeometry(vertices, std::array{0u, 1u, 2u});
    EXPECT_THROW(mesh.SetSkin({3, {{1}, {1}}}, {Matrix4()}), base::Error);
    EXPECT_THROW(Texture2D(0, 4), base::Error);
    // Two pixels from column 3 would end at 5 in a texture 4 wide. The 8 bytes are the right
    // amount for two pixels, so only the range is at fault.
    EXPECT_THROW(Texture2D(4, 4).Write(3, 0, 2, 1, std::array<std::uint8_t, 8>()), base::Error);
    // Unlike Texture2D, a render texture does not throw for a bad size: it logs the problem and
    // takes at least 1.
    EXPECT_EQ(RenderTexture(0, -5).Height(), 1);
    EXPECT_TRUE(m_log.Contains("can't be 0 x -5"));
}

TEST_F(RenderLogic, PrimitivesFaceOutwards) {
    for (const auto& [name, primitive] : EnumNames(Primitive())) {
        const Mesh& mesh = *Mesh::Of(primitive);
        ASSERT_FALSE(mesh.Indices().empty());
        for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
            const auto corner = [&](int k) { return mesh.Vertices()[mesh.Indices()[i + k]]; };
            const Vector3 front =
                Vector3::Cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
            // The cross product of two edges must point the same way as the vertex normal. The
            // small negative bound lets triangles without area pass. The next check wants normals
            // that point away from the centre.
            ASSERT_GT(Vector3::Dot(front, corner(0).normal), -1e-6f) << name;
            ASSERT_GE(Vector3::Dot(corner(0).position, corner(0).normal), 0) << name;
        }
    }
}

TEST_F(RenderLogic, AnEnvironmentEndsWithItsScene) {
    const Color standard = Environment::Current().ambientColor;
    const Scene first = Scenes::Active();
    const Scene town = Scenes::CreateEmpty("Town");
    Scenes::SetActive(town);
    Spawn(R"({"components": [{"type": "SceneEnvironment", "ambientColor": "#ff0000"}]})");
    EXPECT_EQ(Environment::Current().ambientColor, Color::Red());
    Environment::Current().ambientColor = Color::Green();
    Scenes::SetActive(first);
    // Making another scene active does not bring back the old values; only unloading the scene
    // that set them does.
    EXPECT_EQ(Environment::Current().ambientColor, Color::Green());
    Scenes::Unload(town);
    EXPECT_EQ(Environment::Current().ambientColor, standard);
}

TEST_F(RenderLogic, TemporariesAreReusedOnlyWhenLetGo) {
    auto first = RenderTexture::Temporary(8, 8);
    // The id is kept instead of a pointer, because the handle is about to be released and an
    // address could be used again by a new object.
    const int id = first->InstanceId();
    const auto second = RenderTexture::Temporary(8, 8);
    EXPECT_NE(second, first);
    first.reset();
    // A free texture is handed out only for an equal request: one with depth 16 must not get it,
    // and the plain one after it must.
    EXPECT_NE(RenderTexture::Temporary(8, 8, 16)->InstanceId(), id);
    EXPECT_EQ(RenderTexture::Temporary(8, 8)->InstanceId(), id);
}

TEST_F(RenderLogic, WithoutGlOpeningTheWindowSaysSo) {
    // SDL's dummy driver offers no GL, so opening has to fail. The variable holds for the whole
    // process and is removed again; EXPECT, unlike ASSERT, goes on to that line even after a
    // failure.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_THAT([] { Window::Open(); }, testing::ThrowsMessage<base::Error>(testing::HasSubstr("OpenGL ES 3.0")));
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(Window::IsOpen());
}

}  // namespace
}  // namespace rivod::engine
