/*
 * Draws small scenes and compares single pixels with the colour that sorting, culling, blending or
 * shader code must give. Most tests place objects through the Stage fixture, change a setting and
 * shoot again, so a later expectation often rests on state left by earlier steps. The numbers work
 * with ten pixels to a world unit, the origin at pixel (50, 50), y upwards and a blue background.
 * Batches feeds the draw queue directly as a DrawSource, and PaintByDepth filters a camera's
 * finished picture. The last test has no fixture, as it starts and ends the runtime itself.
 */
#include "base/files.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_queue.h"
#include "engine/render/environment.h"
#include "engine/render/gl/program.h"
#include "engine/render/light.h"
#include "engine/render/projector.h"
#include "engine/render/quality.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "stage.h"

namespace rivod::engine {
namespace {

using test::Shows;
using Drawing = test::Stage;

TEST_F(Drawing, ASpriteIsUprightAndTinted) {
    const auto renderer = Make<SpriteRenderer>();
    // Two texels at 0.5 texels to a unit make the sprite 4 units wide, and the pivot in its lower
    // left corner puts it on pixels 50 to 90. Each texel covers 20 pixels, so (60, 60) is in the
    // lower left one and (80, 80) in the upper right.
    renderer->SetSprite(std::make_shared<Sprite>(FourColors(), Rect(0, 0, 2, 2), Vector2(0, 0), 0.5f));
    renderer->SetColor({1, 0.5f, 1});
    const auto picture = Shoot();
    EXPECT_THAT(picture->Pixel(60, 60), Shows("red"));
    EXPECT_THAT(picture->Pixel(80, 60), Shows("#008000"));
    EXPECT_THAT(picture->Pixel(80, 80), Shows("#ff80ff"));
    EXPECT_THAT(picture->Pixel(45, 60), Shows("blue"));
}

TEST_F(Drawing, TextureChangesReachTheDevice) {
    const auto atlas = std::make_shared<Texture2D>(1, 1, TextureFormat::Alpha8);
    atlas->SetFilter(FilterMode::Point);
    AddQuad("#ff0000", {}, "UI/Default")->SharedMaterial()->SetMainTexture(atlas);
    EXPECT_THAT(Middle(), Shows("blue"));
    // An alpha of 128 mixes half the red quad with half the blue behind it. The texture has been
    // drawn already, so the new pixel shows only if the change is uploaded again.
    atlas->SetPixel(0, 0, {0, 0, 0, 128});
    EXPECT_THAT(Middle(), Shows("#800080"));
    atlas->Resize(3, 3);
    EXPECT_THAT(ShootPixel(35, 35), Shows("#800080"));
    atlas->Write(1, 1, 1, 1, std::array<std::uint8_t, 1>{255});
    EXPECT_THAT(Middle(), Shows("red"));
    // With its texture destroyed the material draws as if it had none: (35, 65) lies in a texel
    // that was never written, yet turns solid red.
    atlas->Destroy();
    EXPECT_THAT(ShootPixel(35, 65), Shows("red"));
}

TEST_F(Drawing, OrderGoesByOpacityLayerOrderQueueAndDistance) {
    SortingLayers::Define({"Front"});
    const auto near = AddQuad("#ff0000", {0, 0, -1}, "Unlit/Transparent");
    const auto far = AddQuad("#00ff00", {0, 0, 1}, "Unlit/Transparent");
    // Being opaque, this quad is drawn before the transparent ones in spite of its sorting order
    // of 100, and stays behind them.
    AddQuad("#ffffff", {0, 0, 2})->SetSortingOrder(100);
    EXPECT_THAT(Middle(), Shows("red"));
    // Queue 3001 comes after the 3000 of transparent shaders, so the farther quad is now drawn
    // last. The next steps each use a stronger key: sorting order beats the queue, and the sorting
    // layer beats the order.
    far->SharedMaterial()->SetRenderQueue(3001);
    EXPECT_THAT(Middle(), Shows("lime"));
    near->SetSortingOrder(1);
    EXPECT_THAT(Middle(), Shows("red"));
    far->SetSortingLayerName("Front");
    EXPECT_THAT(Middle(), Shows("lime"));
    // An opaque quad is drawn early but writes depth, so the transparent quads behind it fail
    // their depth test until one of them is told to pass always.
    AddQuad("#ffff00", {0, 0, -2});
    EXPECT_THAT(Middle(), Shows("yellow"));
    far->SharedMaterial()->SetFloat("_ZTest", 8);
    EXPECT_THAT(Middle(), Shows("lime"));
}

TEST_F(Drawing, BackFacesAreCulledAndMirrorsDoNotChangeThat) {
    const auto quad = AddQuad("#ff0000", {2, 0, 0})->GetTransform();
    // The negative width reverses the winding of the triangles, and culling has to make up for
    // that. The quad covers columns 50 to 90; if the mirrored rig flipped the view as well, it
    // would move to 10 to 50 and leave pixel 80 blue.
    quad->SetLocalScale({-4, 4, 4});
    const auto rig = SceneObject::Create("Rig")->GetTransform();
    m_camera->GetTransform()->SetParent(rig);
    rig->SetLocalScale({-1, 1, 1});
    EXPECT_THAT(ShootPixel(80, 50), Shows("red"));
    quad->SetEulerAngles({0, 180, 0});
    EXPECT_THAT(ShootPixel(80, 50), Shows("blue"));
}

TEST_F(Drawing, CamerasStackByDepthInsideTheirViewports) {
    AddQuad("#ff0000");
    // Centred at y 3, this quad overlaps the red one on rows 60 to 70 and lies behind it at z 5.
    // Pixel (50, 65) therefore tells whether depth was cleared between the two cameras.
    AddQuad("#00ff00", {0, 3, 5})->Object()->SetLayer(Layers::kUI);
    m_camera->SetCullingMask(LayerMask::Of(Layers::kDefault));
    const auto overlay = AddCamera(R"("depth": 1, "cullingMask": ["UI"], "clearFlags": "Depth")");
    // Mask 0 draws no objects, so only the clear of this camera shows. It must stop at the
    // viewport, where 0.2 of 100 pixels gives columns and rows 0 to 19.
    AddCamera(R"("depth": 2, "cullingMask": 0, "viewport": [0, 0, 0.2, 0.2], "backgroundColor": "#ffffff")");
    const auto picture = Shoot();
    EXPECT_THAT(picture->Pixel(50, 65), Shows("lime"));
    EXPECT_THAT(picture->Pixel(50, 50), Shows("red"));
    EXPECT_THAT(picture->Pixel(19, 19), Shows("white"));
    EXPECT_THAT(picture->Pixel(20, 19), Shows("blue"));
    // Without a clear, the first camera's depth stays and the red quad at z 0 hides the green one.
    overlay->SetClearFlags(CameraClearFlags::Nothing);
    EXPECT_THAT(ShootPixel(50, 65), Shows("red"));
    overlay->SetDepth(-1);
    EXPECT_THAT(ShootPixel(50, 80), Shows("blue"));
}

TEST_F(Drawing, ValuesComeFromBlockMaterialAndGlobals) {
    const auto renderer = AddQuad("#ffffff");
    const auto material = MaterialOf(R"({"name": "Mix", "properties": {"_Red": 0.5}}
---
uniform float _Global[3];
#fragment
vec4 Shade() {
#ifdef BRIGHT
    return vec4(1.0);
#endif
    return vec4(_Red, _Global[2], 0.0, 1.0);
})");
    renderer->SetSharedMaterial(material);
    Shader::Globals().SetFloatArray("_Global", {0, 0, 1});
    EXPECT_THAT(Middle(), Shows("#80ff00"));
    // The renderer's own properties beat the material's 0.5, which gave the 0x80 above. The green
    // comes from the third element of the global array throughout.
    renderer->Properties().SetFloat("_Red", 1);
    EXPECT_THAT(Middle(), Shows("yellow"));
    material->EnableKeyword("BRIGHT");
    EXPECT_THAT(Middle(), Shows("white"));
}

TEST_F(Drawing, OnlyKeywordsThatTheCodeTestsMakeVariantsAndTheirSetsAreCapped) {
    const auto renderer = AddQuad("#ffffff");
    const auto shader = MaterialOf(R"({"name": "Bits"}
---
#fragment
vec4 Shade() {
    vec4 color = vec4(0.0, 0.0, 0.0, 1.0);
#ifdef K0
    color.r = 1.0;
#endif
#if defined(K1) || defined(K2) || defined(K3) || defined(K4) || defined(K5)
    color.g = 1.0;
#endif
    return color;
})")
                            ->GetShader();
    // Each call builds a new material on the one shader, so a variant that is found again must be
    // kept with the shader and not with a material.
    const auto draw = [&](std::initializer_list<std::string_view> keywords) {
        const auto material = std::make_shared<Material>(shader);
        for (const std::string_view keyword : keywords) material->EnableKeyword(keyword);
        renderer->SetSharedMaterial(material);
        return Middle();
    };
    // A keyword that no condition tests changes nothing, and makes no variant of its own.
    EXPECT_THAT(draw({"UNTESTED", "K0"}), Shows("red"));
    // The first sets each get their variant, up to the cap.
    const std::string_view names[] = {"K0", "K1", "K2", "K3", "K4", "K5"};
    // Bit n of the set stands for Kn. Set 1, K0 alone, was drawn above. Each set from 2 on holds
    // at least one of K1 to K5 and so has green; bit 0 adds red, which makes yellow.
    for (unsigned set = 2; set <= gl::ProgramSet::kMostKeywordSets; ++set) {
        const auto material = std::make_shared<Material>(shader);
        for (unsigned bit = 0; bit < 6; ++bit) {
            if (set & (1u << bit)) material->EnableKeyword(names[bit]);
        }
        renderer->SetSharedMaterial(material);
        ASSERT_THAT(Middle(), Shows(set & 1 ? "yellow" : "lime")) << set;
    }
    const auto cuts = [&] {
        return std::ranges::count_if(m_log.Lines(), [](const std::string& line) {
            return line.find("draws without its keywords") != line.npos;
        });
    };
    EXPECT_EQ(cuts(), 0);
    // Past it, a new set draws without its keywords, which is said once; the sets that have variants keep them.
    EXPECT_THAT(draw({"K0", "K5"}), Shows("black"));
    // This is set 49 and the one before it was 33, so both are new only while the cap is 32 or
    // less.
    EXPECT_THAT(draw({"K0", "K4", "K5"}), Shows("black"));
    EXPECT_THAT(draw({"K0"}), Shows("red"));
    EXPECT_THAT(draw({"K0", "K1"}), Shows("yellow"));
    EXPECT_EQ(cuts(), 1);
}

TEST_F(Drawing, ASurplusMaterialDrawsTheMeshAgain) {
    // The second material has no part of the mesh to itself and draws the quad once more. Adding
    // lime to the opaque red gives yellow, in two draw calls.
    AddMesh("Quad",
            R"([{"shader": "Unlit", "_Color": "#ff0000"}, {"shader": "Particles/Additive", "_Color": "#00ff00"}])");
    EXPECT_THAT(Middle(), Shows("yellow"));
    EXPECT_EQ(Graphics::DrawCalls(), 2);
}

TEST_F(Drawing, ABrokenShaderIsMagentaAndLoggedOnceWithItsLine) {
    // The bad line is the fifth of the source when the JSON header and the divider are counted,
    // hence the 0:5 in the log.
    AddQuad("#ffffff")->SetSharedMaterial(MaterialOf("{\"name\": \"Broken\"}\n---\n#fragment\n\nnonsense here\n"));
    EXPECT_THAT(Middle(), Shows("magenta"));
    // A second shot must not log the error again, or ElementsAre would find two.
    EXPECT_THAT(Middle(), Shows("magenta"));
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre(testing::ContainsRegex("Broken.*0:5")));
}

TEST_F(Drawing, EveryStandardShaderCompiles) {
    using namespace standard_shader;
    Environment::Current().fogMode = FogMode::Exponential;
    for (const std::string_view name :
         {kLit, kLitTransparent, kUnlit, kUnlitTransparent, kParticlesAdditive, kParticlesBlended, kSprite, kInterface,
          kSkyGradient, kProjectorShadow, kShadowCaster, kCopy, kError}) {
        AddQuad("#ffffff", {}, name);
    }
    Shoot();
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

/// The packer has no GL, so nothing else would notice a fault in their code.
TEST_F(Drawing, EveryShaderOfTheSampleCompiles) {
    int count = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(SAMPLE_FOLDER)) {
        if (file.path().extension() != ".shader") continue;
        const auto material = MaterialOf(base::ReadFile(file.path()).value());
        const auto variant = material->Copy();
        variant->EnableKeyword("_ORTHOGRAPHIC");
        AddQuad("#ffffff")->SetSharedMaterials({material, variant});
        ++count;
    }
    Shoot();
    // Without this check a wrong or empty folder would pass with nothing drawn.
    EXPECT_GT(count, 0);
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

/// Submits what a canvas would.
struct Batches final : DrawSource {
    // The source registers itself by reference and withdraws in the destructor, so it has to stay
    // at one address while it lives.
    Batches() { Add(*this); }
    ~Batches() { Remove(*this); }

    // Appends a square item and returns it for further settings. The reference points into the
    // vector, so the next AddItem may leave it dangling: finish one item before adding another.
    // Mesh and material are bare pointers that keep nothing alive.
    DrawItem& AddItem(Color color, Vector2 center, float size) {
        DrawItem& item = items.emplace_back();
        item.mesh = Mesh::Of(Primitive::Quad).get();
        item.material = Material::Default(standard_shader::kInterface).get();
        item.localToWorld = Matrix4::TRS(center.XYZ(), {}, Vector3::One() * size);
        item.tint = color;
        return item;
    }

    void CollectDraws(const Camera&, DrawQueue& queue) override {
        if (!overlay) AddAll(queue);
    }
    void CollectOverlay(DrawQueue& queue) override {
        if (overlay) AddAll(queue);
    }
    void AddAll(DrawQueue& queue) const {
        // All items get the same empty key, so the order of adding has to decide, and a stencil
        // mask must be added before what it masks.
        for (const DrawItem& item : items) queue.Add({}, item);
    }

    std::vector<DrawItem> items;
    bool overlay = false;
};

TEST_F(Drawing, BatchesAreMaskedClippedAndShareTheStencilWithRenderers) {
    const auto shape = std::make_shared<Texture2D>(2, 1);
    shape->SetFilter(FilterMode::Point);
    // Only the right texel is opaque. Alpha clipping discards the left half of the mask, so its 8
    // units mark the stencil on columns 50 to 90 alone.
    shape->SetPixel(1, 0, Color::White());
    Batches batches;
    DrawItem& mask = batches.AddItem(Color::White(), {}, 8);
    mask.mainTexture = shape.get();
    mask.stencil = StencilState{.reference = 2, .pass = StencilOp::Replace};
    mask.writeColor = false;
    mask.alphaClip = true;
    DrawItem& content = batches.AddItem(Color::Red(), {}, 10);
    content.stencil = StencilState{.reference = 2, .compare = CompareFunction::Equal};
    // The clip rectangle is measured from -1 to 1 across the picture, so y 0 to 1 is the upper
    // half: row 50 is inside, row 49 is not.
    content.clipRect = Rect(-1, 0, 2, 1);
    // Sorting order 1 draws this renderer after the mask, when the stencil already holds 2. It
    // shows at column 60 but not at 40, where the mask was clipped.
    AddMesh("Quad", R"({"shader": "Particles/Blended", "_Color": "#00ff00", "_Stencil": 2, "_StencilComp": 4})",
            {0, -4, 0})
        ->SetSortingOrder(1);

    const auto picture = Shoot();
    EXPECT_THAT(picture->Pixel(60, 50), Shows("red"));
    EXPECT_THAT(picture->Pixel(60, 49), Shows("blue"));
    EXPECT_THAT(picture->Pixel(40, 60), Shows("blue"));
    EXPECT_THAT(picture->Pixel(95, 60), Shows("blue"));
    EXPECT_THAT(picture->Pixel(60, 20), Shows("lime"));
    EXPECT_THAT(picture->Pixel(40, 20), Shows("blue"));

    batches.items.clear();
    // Overlay items are placed in pixels, here a square of 4 around (10, 90). With the camera
    // disabled nothing clears to blue, so the middle is black.
    batches.AddItem(Color::Yellow(), {10, 90}, 4);
    batches.overlay = true;
    m_camera->SetEnabled(false);
    EXPECT_THAT(ShootPixel(10, 90), Shows("yellow"));
    EXPECT_THAT(Middle(), Shows("black"));
}

TEST_F(Drawing, BonesBendTheMeshAndCarryItsBounds) {
    const auto mesh = std::static_pointer_cast<Mesh>(Mesh::Of(Primitive::Quad)->Clone());
    std::vector<BoneWeights> weights;
    for (const Vertex& vertex : mesh->Vertices()) weights.push_back({{vertex.position.x > 0}, {1}});
    // The second bind pose moves the right edge from x 0.5 to 0, and its bone at x 4 carries it to
    // 4. The left edge stays at -0.5, so the quad ends at pixel 90 and the renderer's own place at
    // 100 has no say.
    mesh->SetSkin(weights, {Matrix4(), Matrix4::Translate({-0.5f, 0, 0})});
    const auto left = SceneObject::Create()->GetTransform();
    const auto right = SceneObject::Create()->GetTransform();
    right->SetPosition({4, 0, 0});
    const auto renderer = Add<SkinnedMeshRenderer>("SkinnedMeshRenderer", R"("material": {"shader": "Unlit"})");
    renderer->GetTransform()->SetPosition({100, 0, 0});
    renderer->SetMesh(mesh);
    renderer->SetBones({left, right});

    EXPECT_EQ(renderer->WorldBounds(), Bounds::MinMax({-0.5f, -0.5f, 0}, {4, 0.5f, 0}));
    const auto picture = Shoot();
    EXPECT_THAT(picture->Pixel(88, 50), Shows("white"));
    EXPECT_THAT(picture->Pixel(92, 50), Shows("blue"));
    // Without its bone the right edge no longer stops at 4. The quad reaches over pixel 92, as it
    // would if the renderer's transform took the bone's place.
    DestroyImmediate(right->Object());
    EXPECT_THAT(ShootPixel(92, 50), Shows("white"));
}

TEST_F(Drawing, LightsAmbientLightmapsAndFog) {
    Environment& environment = Environment::Current();
    environment.ambientColor = {0, 0.2f, 0};
    const auto quad = AddQuad("#ffffff", {}, "Lit");
    const auto light = Add<Light>("Light", R"("color": "#ff0000", "intensity": 2)");
    EXPECT_THAT(Middle(), Shows("#ff3300"));
    light->GetTransform()->SetEulerAngles({0, 180, 0});
    EXPECT_THAT(Middle(), Shows("#003300"));
    light->GetTransform()->SetEulerAngles({});
    light->SetCullingMask(LayerMask::Of(Layers::kUI));
    EXPECT_THAT(Middle(), Shows("#003300"));

    environment.lightmaps = {{FourColors()}};
    // Scale 0.1 and offset (0.7, 0.2) take the middle of the quad to 0.05 + 0.7 = 0.75 and 0.05 +
    // 0.2 = 0.25, inside the lower right texel, which is lime.
    quad->SetLightmap(0, {0.1f, 0.1f, 0.7f, 0.2f});
    EXPECT_THAT(Middle(), Shows("lime"));

    environment.fogMode = FogMode::Linear;
    environment.fogColor = Color::Red();
    // The fog is half thick at the quad, which gives red 0x80. Green is still full after being
    // halved, so it must enter the fog at 2 or more, not clamped to 1.
    environment.fogEnd = 20;
    EXPECT_THAT(Middle(), Shows("#80ff00"));
    quad->SharedMaterial()->SetShader(Shader::Find("UI/Default"));
    EXPECT_THAT(Middle(), Shows("white"));
}

TEST_F(Drawing, TheSkyLiesBehindEverything) {
    Add<SceneEnvironment>("SceneEnvironment", R"("skybox": {"shader": "Skybox/Gradient", "_SkyColor": "#00ff00",
                                                            "_GroundColor": "#ffff00", "_Height": 0.1})");
    m_camera->SetOrthographic(false);
    AddMesh("Quad", R"({"shader": "Unlit"})", {0, 0, 900}, 100);
    const auto picture = Shoot();
    EXPECT_THAT(picture->Pixel(0, 99), Shows("lime"));
    EXPECT_THAT(picture->Pixel(99, 0), Shows("yellow"));
    EXPECT_THAT(picture->Pixel(50, 50), Shows("white"));
}

TEST_F(Drawing, AProjectorThrowsWhatAReplacementCameraSaw) {
    const auto wall = AddMesh("Quad", R"({"shader": "Unlit"})", {0, 0, 3}, 10);
    AddQuad("#ff0000", {2, 0, 0})->Object()->SetLayer(Layers::kUI);
    AddQuad("#ff0000", {-2, 0, 0}, "Unlit/Transparent")->Object()->SetLayer(Layers::kUI);
    m_camera->SetCullingMask(LayerMask::Of(Layers::kDefault));
    const auto shadow = std::make_shared<RenderTexture>(32, 32, 0, RenderTextureFormat::ARGB4444);
    const auto eye = AddCamera(R"("cullingMask": ["UI"], "backgroundColor": "#00000000", "depth": 5)");
    // The replacement depends on the RenderType of each material: the opaque quad at x 2 darkens
    // the wall by half, while the transparent one at x -2 leaves no mark.
    eye->SetReplacementShader(Shader::Find(standard_shader::kShadowCaster), "RenderType");
    eye->SetTargetTexture(shadow);
    const auto projector = Add<Projector>("Projector", R"("orthographicSize": 5, "farClipPlane": 1,
                                          "material": {"shader": "Projector/Shadow", "_Strength": 0.5})");
    projector->GetMaterial()->SetTexture("_ShadowTex", shadow);

    const auto picture = Shoot();
    EXPECT_THAT(picture->Pixel(70, 50), Shows("#808080"));
    EXPECT_THAT(picture->Pixel(30, 50), Shows("white"));
    projector->SetIgnoreLayers(LayerMask::Of(wall->Object()->Layer()));
    EXPECT_THAT(ShootPixel(70, 50), Shows("white"));
    // The wall's layer is let in again first, so that the white below is due to the destroyed
    // texture alone.
    projector->SetIgnoreLayers({});
    shadow->Destroy();
    EXPECT_THAT(ShootPixel(70, 50), Shows("white"));
}

TEST_F(Drawing, SeveralCamerasRenderOnceIntoATextureOfAnyFormat) {
    AddQuad("#ff0000", {-3, -3, 0});
    AddQuad("#00ff00", {3, 3, 0})->Object()->SetLayer(Layers::kUI);
    m_camera->SetCullingMask(LayerMask::Of(Layers::kDefault));
    m_camera->SetBackgroundColor({0.1f, 0.1f, 0.1f, 0});
    // The overlay clears only depth and must render second, or the main camera's clear would wipe
    // its green quad. It is disabled so that it draws through Render alone.
    const auto overlay = AddCamera(R"("cullingMask": ["UI"], "clearFlags": "Depth", "enabled": false)");
    using enum RenderTextureFormat;
    // The background of 0.1 is rounded to the steps of each format: 25.5 of 255 gives 26, 3 of 31
    // gives 25, and 2 of 15 gives 34.
    for (const auto& [format, gray] : {std::pair(ARGB32, 26), {ARGB1555, 25}, {ARGB4444, 34}}) {
        for (const int samples : {1, 2}) {
            const auto texture = std::make_shared<RenderTexture>(20, 20, 16, format, samples);
            for (const Handle<Camera> camera : {m_camera, overlay}) {
                camera->SetTargetTexture(texture);
                camera->Render();
            }
            const auto picture = texture->ReadBack();
            EXPECT_EQ(picture->Pixel(4, 4), Color32(255, 0, 0));
            EXPECT_EQ(picture->Pixel(16, 16), Color32(0, 255, 0));
            EXPECT_NEAR(picture->Pixel(4, 16).r, gray, 1);
            EXPECT_EQ(picture->Pixel(4, 16).a, 0);
        }
    }
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(Drawing, BlitsUseTheChosenPassAndReadsAreClipped) {
    const auto material = MaterialOf(R"({"name": "Two", "passes": [{}, {}]}
---
#fragment
vec4 Shade() { return PASS == 0 ? BaseColor().gbra : vec4(1.0 - BaseColor().rgb, 1.0); })");
    const auto texture = RenderTexture::Temporary(8, 8);
    // Pass 1 inverts the red corner to cyan. Pass 0 then turns (0, 1, 1) into (1, 1, 0), yellow,
    // with one texture as both source and target. The missing pass 2 is logged and leaves the
    // yellow for the reads below.
    Graphics::Blit(*FourColors(), texture.get(), material.get(), 1);
    EXPECT_THAT(texture->ReadBack()->Pixel(0, 0), Shows("cyan"));
    Graphics::Blit(*texture, texture.get(), material.get(), 0);
    Graphics::Blit(*texture, texture.get(), material.get(), 2);
    EXPECT_TRUE(m_log.Contains("has no pass 2"));

    Texture2D part(4, 4, TextureFormat::RGB24);
    RenderTexture::SetActive(texture);
    // Source column -1 does not exist, so target column 1 stays black and source (0, 0) lands on
    // (2, 2). The far side is cut to the 4 x 4 target.
    part.ReadPixels({-1, 0, 1000, 1000}, 1, 2);
    EXPECT_THAT(part.Pixel(2, 2), Shows("yellow"));
    EXPECT_THAT(part.Pixel(1, 2), Shows("black"));
    EXPECT_THAT(part.Pixel(2, 1), Shows("black"));
}

// Takes a camera's picture in source and draws it through the material into destination. The
// material is assigned after the component is added, before the first shot.
struct PaintByDepth final : Component, ImageEffect {
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        Graphics::Blit(source, &destination, material.get());
    }

    std::shared_ptr<Material> material;
};

TEST_F(Drawing, AnImageEffectSeesThePictureAndItsDepth) {
    AddQuad("#ff0000", {0, 0, 3});
    const auto effect = m_camera->Object()->AddComponent<PaintByDepth>();
    // Green is added where the position rebuilt from depth is within 0.1 of z 3, so the red quad
    // turns yellow only if the depth is right.
    effect->material = MaterialOf(R"({"name": "Depth"}
---
#include "effects.glsl"
#fragment
vec4 Shade() { return BaseColor() + vec4(0.0, abs(ScenePosition(v_uv).z - 3.0) < 0.1, 0.0, 0.0); })");
    for (const int samples : {0, 2}) {
        Quality::SetAntiAliasing(samples);
        EXPECT_THAT(Middle(), Shows("yellow"));
        EXPECT_THAT(ShootPixel(5, 5), Shows("blue"));
    }
    AddCamera(R"("depth": -1, "backgroundColor": "#ffffff", "cullingMask": 0)");
    // The main camera now keeps the white of the camera before it, and the effect has to find that
    // white in its source.
    m_camera->SetClearFlags(CameraClearFlags::Depth);
    EXPECT_THAT(ShootPixel(5, 5), Shows("white"));
    effect->SetEnabled(false);
    EXPECT_THAT(Middle(), Shows("red"));
}

TEST_F(Drawing, CallbacksMayRenderFailAndDestroy) {
    Graphics::SetDrawOnDemand(false);
    const auto quad = AddQuad("#ff0000");
    std::string order;
    m_camera->preCull += [&] {
        order += "cull ";
        // Rendering a camera from its own callback must not start it again, or order would hold a
        // second "cull".
        m_camera->Render();
        quad->SetEnabled(false);
    };
    // The error is logged and does not keep postRender from running, which matters because that
    // callback enables the quad again.
    m_camera->preRender += [&] { throw base::Error("failed"); };
    m_camera->postRender += [&] {
        order += "done";
        quad->SetEnabled(true);
    };
    const auto doomed = AddCamera(R"("depth": 1, "backgroundColor": "#ffffff")");
    // A camera that destroys itself here is dropped, and its white background never covers the
    // blue.
    doomed->preCull += [doomed] { DestroyImmediate(doomed->Object()); };
    EXPECT_THAT(Middle(), Shows("blue"));
    EXPECT_EQ(order, "cull done");
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre("failed"));
}

TEST_F(Drawing, QualitySettingsChangeThePicture) {
    const auto quad = AddQuad("#ffffff");
    const auto texture = Texture2D::Decode(FourColors()->EncodePng());
    quad->SharedMaterial()->SetMainTexture(texture);
    EXPECT_THAT(ShootPixel(32, 32), Shows("red"));
    // A limit of 1 halves the 2 x 2 texture to a single texel, the mean of red, lime, blue and
    // white, which is 127.5 in each channel.
    Quality::SetTextureLimit(1);
    EXPECT_THAT(ShootPixel(32, 32), Shows("#808080"));

    quad->SetSharedMaterial(MaterialOf(R"({"name": "Detail", "passes": [{}, {"lod": 300}]}
---
#fragment
vec4 Shade() { return vec4(1.0, PASS, LOD >= 200, 1.0); })"));
    // At 300 the second pass draws over the first and adds green, giving white. At 200 only the
    // first is left, with its blue term; at 100 that term goes too.
    for (const auto& [lod, color] : {std::pair(300, "white"), {200, "magenta"}, {100, "red"}}) {
        Quality::SetMaximumShaderLod(lod);
        EXPECT_THAT(Middle(), Shows(color));
    }

    // The left edge falls on column 30.45, just before the centre of pixel 30 at 30.5, so a single
    // sample is fully red. Of two samples only one is inside, which gives half red and half blue.
    quad->GetTransform()->SetPosition({0.045f, 0, 0});
    EXPECT_THAT(ShootPixel(30, 50), Shows("red"));
    Quality::SetAntiAliasing(2);
    EXPECT_THAT(ShootPixel(30, 50), Shows("#800080"));

    Screen::SetResolution(50, 20);
    const auto small = Graphics::CaptureScreen();
    EXPECT_EQ(small->Width(), 50);
    EXPECT_THAT(small->Pixel(25, 10), Shows("red"));
    EXPECT_THAT(small->Pixel(32, 10), Shows("blue"));
}

TEST(DrawingAcrossRuntimes, AnAssetOutlivesItsContext) {
    std::shared_ptr<Texture2D> texture;
    for (int run = 0; run < 2; ++run) {
        const Runtime runtime;
        Window::Open({.width = 8, .height = 8, .offScreen = true});
        // The texture is made and painted in the first run only. The second run has a new context,
        // so the pixels must be uploaded again from what the object itself keeps.
        if (!texture) texture = std::make_shared<Texture2D>(1, 1);
        if (run == 0) texture->SetPixel(0, 0, Color::Red());
        Graphics::Blit(*texture, nullptr);
        EXPECT_THAT(Graphics::CaptureScreen()->Pixel(4, 4), Shows("red"));
    }
}

}  // namespace
}  // namespace rivod::engine
