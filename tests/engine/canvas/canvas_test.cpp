/*
 * Exercises the canvas from layout to drawing: rectangles, mesh building, batching, hit tests and
 * depth order. A test spawns objects under one overlay canvas on an 800 by 600 screen, changes
 * them through their setters, then runs frames so that layout and rebuilding happen before meshes,
 * depths or draw calls are read. Rectangle writes need no frame and are read back at once.
 * Expected numbers follow from the screen size and from the default rectangle, 100 by 100 in the
 * centre, so changing either shifts many of them. Counters and event lists show how often and in
 * what order the passes ran.
 */
#include "engine/canvas/canvas.h"

#include <numeric>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/mesh_effects.h"
#include "engine/canvas/graphics/text.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "support/content.h"
#include "support/engine_test.h"

namespace rivod::engine {
namespace {

using testing::ElementsAre;

// Counts mesh builds and leaves the real work to Text, so a test can tell a rebuilt mesh from one
// left alone even when the vertices come out the same.
class CountingText : public Text {
public:
    int rebuilds = 0;

private:
    void OnPopulateMesh(VertexBuffer& mesh) override {
        ++rebuilds;
        Text::OnPopulateMesh(mesh);
    }
};

/// Makes its rectangle as large as the inputs on it ask.
class Fitter : public CanvasComponent, public LayoutController {
    void ApplyLayout(Axis axis) override {
        // The rectangle that is asked for its preferred size is also the one resized. The write
        // happens inside the layout pass, so a graphic on the same object is dirtied while that
        // pass is still running.
        GetRectTransform()->SetSizeKeepingAnchors(axis, LayoutPreferredSize(*GetRectTransform(), axis));
    }
    bool ControlsChildren() const override { return false; }
};

class CanvasTest : public test::EngineTest {
protected:
    // On an overlay canvas one unit is one pixel at the default scale, so rectangles compare
    // directly with screen coordinates. m_canvas is set by its initializer below, before this body
    // runs.
    CanvasTest() {
        Screen::SetNativeResolution(800, 600);
        m_canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    }

    Handle<RectTransform> Add(std::string_view json) {
        return test::Spawn(json, m_canvas->GetTransform())->GetComponent<RectTransform>();
    }

    template <class T>
    Handle<T> Add() {
        return SceneObject::Create("Graphic", m_canvas->GetTransform())->AddComponent<T>();
    }

    template <class T>
    Handle<T> Find(std::string_view name) {
        return m_canvas->GetTransform()->FindDescendant(name)->GetComponent<T>();
    }

    // Corner 0 is the bottom left and corner 2 the top right, so these two describe the rectangle
    // as long as it is neither rotated nor mirrored.
    static Rect OnScreen(Handle<RectTransform> rect) {
        return Rect::MinMax(rect->WorldCorners()[0].XY(), rect->WorldCorners()[2].XY());
    }

    /// The area of the triangles, and its centre.
    static std::pair<float, Vector2> Coverage(const VertexBuffer& mesh) {
        float total = 0;
        Vector2 moment;
        for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
            const auto corner = [&](int k) { return mesh.GetVertex(mesh.Indices()[i + k]).position; };
            // Half the length of the cross product is the triangle's area whichever way it winds.
            // Overlapping triangles are counted separately, which lets the outline test below see
            // stacked copies.
            const float area = Vector3::Cross(corner(1) - corner(0), corner(2) - corner(0)).Length() / 2;
            total += area;
            // The mean of the corners is weighted by the triangle's area, so the division by the
            // total gives the centre of the whole shape rather than the average of its triangles.
            moment += (corner(0) + corner(1) + corner(2)).XY() * (area / 3);
        }
        return {total, moment / total};
    }

    Handle<Canvas> m_canvas = Make<Canvas>("Canvas");
};

TEST_F(CanvasTest, TemplatesPlaceRectanglesTersely) {
    // The inset order is left, bottom, right, top: 800 - 10 - 30 = 760 wide and 600 - 20 - 40 =
    // 540 high. Unless a pivot is given it follows the anchor, so the top-left case has its upper
    // edge at 600 - 20 = 580 and its lower one at 550. With stretch-top the inset of 8 acts on the
    // stretched width alone, and the height stays 60.
    const std::pair<std::string, Rect> cases[] = {
        {R"({})", {350, 250, 100, 100}},
        {R"({"anchor": "stretch"})", {0, 0, 800, 600}},
        {R"({"anchorMin": [0, 0], "anchorMax": [0.5, 1]})", {0, 0, 400, 600}},
        {R"({"anchor": "stretch", "inset": [10, 20, 30, 40]})", {10, 20, 760, 540}},
        {R"({"anchor": "top-left", "position": [10, -20], "size": [50, 30]})", {10, 550, 50, 30}},
        {R"({"pivot": [0.5, 0.5], "anchor": "bottom-right"})", {750, -50, 100, 100}},
        {R"({"anchor": "stretch-top", "size": [0, 60], "inset": 8})", {8, 540, 784, 60}},
    };
    for (const auto& [fields, expected] : cases) {
        const Handle<RectTransform> rect = Add(R"({"rect": )" + fields + "}");
        EXPECT_EQ(OnScreen(rect), expected) << fields << OnScreen(rect).ToString();
        // A copy under the same parent has to land on the same pixels, which shows that anchors,
        // offsets and pivot are all carried over.
        EXPECT_EQ(OnScreen(Instantiate(rect, m_canvas->GetTransform())), expected) << fields;
    }
    EXPECT_THROW(Add(R"({"rect": {"anchor": "nowhere"}})"), base::Error);
}

TEST_F(CanvasTest, RectanglesAreCurrentRightAfterAWrite) {
    const auto outer = Add(R"({"rect": {"anchor": "bottom-left"}, "children": [
        {"name": "Inner", "rect": {"anchor": "stretch", "inset": 10}}]})");
    const auto inner = Find<RectTransform>("Inner");
    // No frame runs in this test: the child's rectangle has to follow its parent's new size
    // immediately. With 10 taken off each side, 300 by 200 leaves 280 by 180.
    outer->SetSizeDelta({300, 200});
    EXPECT_EQ(OnScreen(inner), Rect(10, 10, 280, 180));
    // The maximum offset is measured from the parent's top right corner, so the right edge goes to
    // 300 and the top to 200 - 50 = 150, while the lower left corner stays at 10, 10.
    inner->SetOffsetMax({0, -50});
    EXPECT_EQ(OnScreen(inner), Rect(10, 10, 290, 140));
    // On a stretched axis the size delta is the difference from the parent: 90 - 300 = -210. The
    // width shrinks about the pivot, from 10..300 to 110..200.
    inner->SetSizeKeepingAnchors(Axis::Horizontal, 90);
    EXPECT_EQ(inner->SizeDelta().x, -210);
    // The top edge sits 5 below the parent's 200, at 195, and a height of 400 puts the bottom at
    // -205. The bounds checked next therefore reach below the outer rectangle.
    inner->SetInsetFromEdge(Edge::Top, 5, 400);
    EXPECT_EQ(OnScreen(inner), Rect(110, -205, 90, 400));
    EXPECT_EQ(RelativeRectBounds(*outer, *outer), Bounds::MinMax({0, -205, 0}, {300, 200, 0}));

    // Local positions count from the canvas's centre but anchored ones from the anchor, here the
    // bottom left corner, so local zero reads as 400, 300.
    outer->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(outer->AnchoredPosition(), Vector2(400, 300));
    const Vector3 position = inner->Position();
    // Without a second argument the world position survives the change of parent; with false, as
    // below, the anchored position does and the object may move.
    inner->SetParent(m_canvas->GetTransform());
    EXPECT_EQ(inner->Position(), position);
    const Vector2 anchored = inner->AnchoredPosition();
    inner->SetParent(outer, false);
    EXPECT_EQ(inner->AnchoredPosition(), anchored);

    // One component that is not a number refuses the whole write, the valid height included, and
    // logs one error.
    outer->SetSizeDelta({NAN, 1});
    EXPECT_EQ(outer->Size(), Vector2(300, 200));
    EXPECT_EQ(m_log.Errors().size(), 1u);
}

TEST_F(CanvasTest, ACameraCanvasCoversTheViewEvenWhenTheCameraIsItsChild) {
    const auto scaler = m_canvas->Object()->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1334, 750});
    m_canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    m_canvas->SetPlaneDistance(10);
    const auto rect = m_canvas->GetRectTransform();
    // The first pass makes the camera a child of the canvas it positions, so each could push the
    // other along. The second uses a free perspective camera, moved and turned, to check the same
    // fit at an angle.
    for (const bool child : {true, false}) {
        const auto camera =
            test::Spawn(R"({"position": [0, 0, -1000], "components": [{"type": "Camera"}]})", child ? rect : nullptr)
                ->GetComponent<Camera>();
        camera->SetOrthographic(child);
        camera->SetOrthographicSize(3.75f);
        if (!child) camera->GetTransform()->SetLocalPose({1, 2, 3}, Quaternion::Euler({10, 50, 0}), Vector3::One());
        m_canvas->SetWorldCamera(camera);

        // Matching the height gives a scale of 1080 / 750 = 1.44 and a width of 2400 / 1.44 =
        // 1666.67. Matching the width gives 1024 / 1334, and so a height of 1000.5.
        for (const auto& [screen, match, size] :
             {std::tuple(Vector2(2400, 1080), 1.f, Vector2(1666.67f, 750)), {{1024, 768}, 0.f, {1334, 1000.5f}}}) {
            Screen::SetNativeResolution(screen.x, screen.y);
            scaler->SetMatchWidthOrHeight(match);
            // Several frames give a canvas and camera that chase each other time to drift, which a
            // single frame might hide.
            Frames(3);
            EXPECT_LT(Vector2::Distance(rect->Size(), size), 0.01f);
            EXPECT_LT(Vector2::Distance(WorldPointToScreenPoint(rect->WorldCorners()[2], camera), screen), 0.05f);
            EXPECT_LT(Vector2::Distance(*ScreenPointToLocalPoint(*rect, {0, 0}, camera), -size / 2), 0.05f);
            if (child) {
                EXPECT_EQ(rect->Position(), Vector3());
                // An orthographic size of 3.75 is half the view's height, so 7.5 world units are
                // shared among the canvas units: 0.01 each when the canvas is 750 high.
                EXPECT_FLOAT_EQ(rect->LocalScale().x, 7.5f / size.y);
            }
        }
    }
}

TEST_F(CanvasTest, OnlyWhatChangedIsRebuiltAndOnlyAfterItsLayout) {
    const auto idle = Add<CountingText>();
    const auto text = Add<CountingText>();
    text->Object()->AddComponent<Fitter>();
    // This frame gives both texts their first mesh, so the counts checked at the end start from
    // one and the listeners below miss the initial work.
    Frames();
    int dirtied = 0;
    std::vector<std::string> events;
    text->verticesDirtied += [&] { ++dirtied; };
    Service<CanvasUpdater>().willRenderCanvases += [&] { events.push_back("will render"); };
    Service<RectTransformEvents>().reapplyDrivenProperties +=
        [&](Handle<RectTransform> rect) { events.push_back(rect == text->GetRectTransform() ? "driven" : "other"); };

    text->SetText("一二三四五六七八九十");
    text->SetFontSize(30);
    text->SetFontSize(30);
    // The new text and the new font size dirty the vertices once each; setting the same size again
    // does nothing.
    EXPECT_EQ(dirtied, 2);
    Service<CanvasUpdater>().ForceUpdate();
    // The fitter writes its size after willRenderCanvases has been raised, and the idle text,
    // which would appear as "other", is not touched.
    EXPECT_THAT(events, ElementsAre("will render", "driven"));
    // Ten full-width characters of 30 make 300, and four vertices for each make 40.
    EXPECT_EQ(text->GetRectTransform()->Size().x, 300);
    EXPECT_EQ(text->GetMesh().VertexCount(), 40);

    // Moving and tinting leave the mesh alone, so the count stays at two: the first frame and the
    // forced update.
    text->GetRectTransform()->SetAnchoredPosition({5, 5});
    text->CrossFadeTint(Color::Red(), 0.1f);
    RunFor(0.2);
    EXPECT_EQ(text->Tint(), Color::Red());
    EXPECT_EQ(text->rebuilds, 2);
    EXPECT_EQ(idle->rebuilds, 1);

    text->Object()->SetActive(false);
    text->SetText("一");
    // The preferred width is worked out from the current text on demand, even while the object is
    // inactive.
    EXPECT_EQ(text->PreferredWidth(), 30);
}

TEST_F(CanvasTest, TextsFollowTheAtlasWhenAnotherMakesItGrow) {
    const auto early = Add<Text>();
    early->SetText("A");
    Frames();
    // Vertex 1 is kept as a sample; the early text is not written to again, so a change in its
    // coordinates must come from the atlas.
    const Vector2 before = early->GetMesh().GetVertex(1).uv;
    const auto large = Add<Text>();
    large->SetFontSize(150);
    large->SetHorizontalOverflow(HorizontalWrap::Overflow);
    large->SetText("壹贰叁肆伍陆柒捌玖拾佰仟万亿元角分");
    Frames();
    // The atlas starts 512 high. If it doubles, a glyph that keeps its texels has its v coordinate
    // halved, so v times the growth gives the old value back. The assertion makes sure that growth
    // really happened.
    const float growth = large->MainTexture()->Height() / 512.f;
    ASSERT_GT(growth, 1);
    EXPECT_FLOAT_EQ(early->GetMesh().GetVertex(1).uv.y * growth, before.y);
}

TEST_F(CanvasTest, NeighboursOfOneTextureAreOneDrawCall) {
    const auto atlas = std::make_shared<Texture2D>(64, 64);
    for (int i = 0; i < 500; ++i) {
        // The sprites show different parts of one texture; sharing the texture is what lets them
        // be drawn together.
        Add<Image>()->SetSprite(std::make_shared<Sprite>(atlas, Rect(i % 8 * 8, 0, 8, 8), Vector2()));
    }
    const auto between = Add<Text>();
    // Still empty, this text sits among the images and adds no draw call. Once it has characters
    // it splits their run: images, text, images, then the remaining texts, four calls in place of
    // two.
    between->GetTransform()->SetSiblingIndex(250);
    for (int i = 0; i < 500; ++i) Add<Text>()->SetText("第" + std::to_string(i));
    Frames();
    EXPECT_EQ(Graphics::DrawCalls(), 2);
    between->SetText("now");
    Frames();
    EXPECT_EQ(Graphics::DrawCalls(), 4);
    m_canvas->SetEnabled(false);
    Frames();
    EXPECT_EQ(Graphics::DrawCalls(), 0);
}

TEST_F(CanvasTest, FilledImagesCoverTheirShareOnTheRightSide) {
    using enum FillMethod;
    const struct {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 center;
    } cases[] = {
        {Horizontal, 0, true, 0.2f, {-40, 0}},        {Horizontal, 1, true, 0.2f, {40, 0}},
        {Vertical, 1, true, 0.5f, {0, 25}},           {Radial360, 2, true, 0.25f, {25, 25}},
        {Radial360, 2, false, 0.5f, {-25, 0}},        {Radial360, 1, true, 0.25f, {25, -25}},
        {Radial180, 0, true, 0.5f, {-25, 0}},         {Radial180, 3, false, 0.5f, {0, 25}},
        {Radial90, 0, true, 0.5f, {-16.67f, 16.67f}}, {Radial90, 1, false, 0.5f, {-16.67f, -16.67f}},
    };
    const auto image = Add<Image>();
    image->SetImageType(ImageType::Filled);
    // The same image goes through the cases, so a setter that fails to dirty the mesh leaves the
    // previous shape and fails. The square spans -50 to 50: a horizontal fill of 0.2 from the left
    // covers -50 to -30, with its centre at -40. Half a Radial90 fill is a triangle, hence centres
    // at a third of 50.
    for (const auto& each : cases) {
        image->SetFillMethod(each.method);
        image->SetFillOrigin(each.origin);
        image->SetFillClockwise(each.clockwise);
        image->SetFillAmount(each.amount);
        Frames();
        const auto [area, center] = Coverage(image->GetMesh());
        // Subtracting the array from the element's address prints the index of the failing case.
        EXPECT_NEAR(area, 10000 * each.amount, 1) << &each - cases;
        EXPECT_LT(Vector2::Distance(center, each.center), 0.1f) << &each - cases << center.ToString();
    }
}

TEST_F(CanvasTest, ImagesSliceKeepTheirAspectAndTakeEffects) {
    const auto image = Add<Image>();
    image->SetSprite(std::make_shared<Sprite>(std::make_shared<Texture2D>(128, 128), Rect(0, 0, 80, 40), Vector2(), 200,
                                              Vector4(20, 10, 20, 10)));
    // The comma runs the frame first, so the area is measured on a rebuilt mesh.
    const auto area = [&] { return Frames(), Coverage(image->GetMesh()).first; };
    image->SetPreserveAspect(true);
    // The sprite is 80 by 40, so keeping its aspect inside 100 by 100 gives 100 by 50.
    EXPECT_FLOAT_EQ(area(), 100 * 50);
    image->SetImageType(ImageType::Sliced);
    image->SetFillCenter(false);
    // At 200 pixels per unit the borders of 20 and 10 pixels become 10 and 5 canvas units, leaving
    // a hole of 80 by 90. Keeping the aspect has no effect on a sliced image.
    EXPECT_FLOAT_EQ(area(), 100 * 100 - 80 * 90);
    EXPECT_EQ(image->GetMesh().GetVertex(2).uv, Vector2(20, 10) / 128);
    // Two borders of 10 do not fit into a width of 8. They shrink until they meet, so the whole
    // rectangle is covered even without the centre.
    image->GetRectTransform()->SetSizeDelta({8, 100});
    EXPECT_FLOAT_EQ(area(), 8 * 100) << "borders shrink to fit";
    image->SetImageType(ImageType::Simple);
    image->SetNativeSize();
    // The native size halves the sprite's 80 by 40 pixels for the same reason as the borders.
    EXPECT_EQ(image->GetRectTransform()->Size(), Vector2(40, 20));

    image->SetColor({1, 1, 1, 0.5f});
    const auto outline = image->Object()->AddComponent<Outline>();
    outline->SetEffectColor(Color::Red());
    outline->SetEffectDistance({2, 3});
    // The outline draws four shifted copies beneath the original, five layers of 40 by 20. The
    // first copy moves the corner from -20, -10 to -18, -7.
    EXPECT_FLOAT_EQ(area(), 5 * 800);
    EXPECT_EQ(image->GetMesh().GetVertex(0).position, Vector3(-18, -7, 0));
    // The effect's alpha is multiplied by the image's 0.5. The copies take up the first 16
    // vertices, so the original starts at 16 with its own colour.
    EXPECT_EQ(image->GetMesh().GetVertex(0).color, Color32(255, 0, 0, 128));
    EXPECT_EQ(image->GetMesh().GetVertex(16).color, Color32(255, 255, 255, 128));
    outline->SetEnabled(false);
    EXPECT_FLOAT_EQ(area(), 800);
}

TEST_F(CanvasTest, APixelPerfectCanvasKeepsCornersOnPixelsAsTheyMove) {
    m_canvas->SetScaleFactor(2);
    m_canvas->SetPixelPerfect(true);
    const auto image = Add<Image>();
    // At scale 2 the image's left edge lies at 150 units, or 300 pixels. An offset of 0.2 gives
    // 300.4 and rounds to 300; 0.3 gives 300.6 and rounds to 301.
    for (const auto& [x, pixel] : {std::pair(0.2f, 300), {0.3f, 301}}) {
        image->GetRectTransform()->SetAnchoredPosition({x, 0});
        Frames();
        EXPECT_NEAR(image->GetTransform()->TransformPoint(image->GetMesh().GetVertex(0).position).x, pixel, 1e-3);
    }
}

TEST_F(CanvasTest, HitsHeedMasksGroupsAndScale) {
    const auto group =
        Add(R"({"rect": {}, "components": [{"type": "CanvasGroup"}, {"type": "RectMask2D"}], "children": [
        {"name": "Wide", "rect": {"size": [400, 50]}, "components": [{"type": "Image", "color": "#00000000"}]}]})");
    const auto wide = Find<Image>("Wide");
    // The wide image spans 200 to 600 across and 275 to 325 up, while its parent's mask lets
    // through 350 to 450. The second point is thus on the image but outside the mask. Full
    // transparency does not stop a hit.
    const Vector2 inside(400, 300);
    const Vector2 clipped(550, 300);
    EXPECT_TRUE(wide->HitTest(inside, {}));
    EXPECT_FALSE(wide->HitTest({400, 330}, {}));
    EXPECT_FALSE(wide->HitTest(clipped, {}));
    // A canvas with its own sorting is no longer clipped by masks above it.
    wide->Object()->AddComponent<Canvas>()->SetOverrideSorting(true);
    EXPECT_TRUE(wide->HitTest(clipped, {}));

    group->SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(wide->HitTest(inside, {}));
    // A mirrored rectangle can still be hit, but one flattened to zero width has no area to hit.
    group->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(wide->HitTest(inside, {}));
    group->SetLocalScale(Vector3::One());
    group->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_FALSE(wide->HitTest(inside, {}));
    // The image's own group shuts out the parent's setting, so it can be hit although the parent
    // still refuses.
    wide->Object()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_TRUE(wide->HitTest(inside, {}));
}

TEST_F(CanvasTest, DepthsFollowTheTreeThroughNestedCanvasesAndPlainObjects) {
    Add(R"({"children": [{"name": "A", "components": [{"type": "Image"}]},
        {"name": "B", "components": [{"type": "Canvas"}, {"type": "Image"}]},
        {"name": "C", "components": [{"type": "Image"}]}]})");
    const auto a = Find<Graphic>("A");
    const auto b = Find<Graphic>("B");
    const auto c = Find<Graphic>("C");
    const auto depths = [&] { return Frames(), std::vector{a->Depth(), b->Depth(), c->Depth()}; };
    // A graphic is listed by its nearest canvas, so B is absent here, yet its depth still takes a
    // place in the outer count.
    EXPECT_THAT(m_canvas->Graphics(), ElementsAre(a, c));
    EXPECT_THAT(depths(), ElementsAre(0, 1, 2));
    a->GetTransform()->SetAsLastSibling();
    EXPECT_THAT(depths(), ElementsAre(2, 0, 1));
    // With its own sorting B starts a count of its own from zero, and the outer canvas numbers
    // just C and A.
    b->GetCanvas()->SetOverrideSorting(true);
    EXPECT_THAT(depths(), ElementsAre(1, 0, 0));
    c->GetTransform()->SetParent(b->GetTransform());
    EXPECT_THAT(depths(), ElementsAre(0, 0, 1));
    // A disabled canvas gives its graphics depth -1, including C, which is now below it.
    // Destroying the canvas component instead hands both back to the outer canvas.
    b->GetCanvas()->SetEnabled(false);
    EXPECT_THAT(depths(), ElementsAre(0, -1, -1));
    DestroyImmediate(b->GetCanvas());
    EXPECT_THAT(depths(), ElementsAre(2, 0, 1));
}

TEST_F(CanvasTest, CanvasesWokenTogetherTakeTheirPlacesInTheTree) {
    // Sleeping canvases, flat and nested, woken by one switch, with a plain image after them.
    const auto sleeper = SceneObject::Create("Sleeper", m_canvas->GetTransform());
    sleeper->SetActive(false);
    std::vector<Handle<Image>> images;
    for (int i = 0; i < 200; ++i) {
        const auto object = SceneObject::Create("Flat", sleeper->GetTransform());
        object->AddComponent<Canvas>();
        images.push_back(object->AddComponent<Image>());
    }
    Handle<Transform> parent = sleeper->GetTransform();
    for (int i = 0; i < 50; ++i) {
        const auto object = SceneObject::Create("Nested", parent);
        object->AddComponent<Canvas>();
        images.push_back(object->AddComponent<Image>());
        parent = object->GetTransform();
    }
    images.push_back(Add<Image>());
    // Collects depths after a frame, in order of creation, which is also tree order: 200 flat, 50
    // nested one inside the other, then the plain image. Awake they must read 0 to 250.
    const auto depths = [&] {
        Frames();
        std::vector<int> depths;
        for (const auto& image : images) depths.push_back(image->Depth());
        return depths;
    };
    std::vector<int> inOrder(images.size());
    std::iota(inOrder.begin(), inOrder.end(), 0);
    // Graphics under the sleeping parent report -1, so the plain image is the first one counted
    // and gets 0.
    const std::vector<int> asleep = [&] {
        std::vector<int> depths(images.size(), -1);
        depths.back() = 0;
        return depths;
    }();
    EXPECT_EQ(depths(), asleep);
    sleeper->SetActive(true);
    EXPECT_EQ(depths(), inOrder);
    // Asleep and awake again within one frame, and once more in frames of their own.
    sleeper->SetActive(false);
    sleeper->SetActive(true);
    EXPECT_EQ(depths(), inOrder);
    sleeper->SetActive(false);
    EXPECT_EQ(depths(), asleep);
    sleeper->SetActive(true);
    EXPECT_EQ(depths(), inOrder);
}

TEST_F(CanvasTest, ListenersMayDestroyThingsInThePass) {
    const auto first = Add<Text>();
    const auto second = Add<Text>();
    first->Object()->AddComponent<Fitter>();
    first->SetText("resized by its fitter");
    // Subscribed after the text is set, so the next event comes from the fitter's resize inside
    // the pass. The listener then starts an update within the running one and destroys the canvas
    // being processed.
    first->verticesDirtied += [&] {
        Service<CanvasUpdater>().ForceUpdate();
        DestroyImmediate(m_canvas->Object());
    };
    // A second frame shows that nothing left queued refers to the destroyed objects.
    Frames(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(Graphics::DrawCalls(), 0);
}

}  // namespace
}  // namespace rivod::engine
