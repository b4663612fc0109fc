/*
 * Renders a canvas into an off-screen window and judges it by the pixels of the captured screen.
 * The fixture sets up a black camera and a canvas, Add spawns elements from JSON below that
 * canvas, and At or Ink read the result. Both go through Picture, which runs frames before it
 * captures, so a change made just before is already visible.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/masks.h"
#include "engine/canvas/graphics/text.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/text/font.h"
#include "support/content.h"
#include "support/engine_test.h"

namespace rivod::engine {
namespace {

constexpr Color32 kBlack(0, 0, 0);
constexpr Color32 kRed(255, 0, 0);
constexpr Color32 kGreen(0, 255, 0);
constexpr Color32 kBlue(0, 0, 255);

class CanvasPictureTest : public test::EngineTest {
protected:
    // With an odd width the middle of the screen falls inside a column of pixels, and with an even
    // height between two rows, so centred elements meet both cases.
    static constexpr int kWidth = 241;
    static constexpr int kHeight = 200;

    CanvasPictureTest() {
        Window::Open({.width = kWidth, .height = kHeight, .offScreen = true});
        m_camera->SetClearFlags(CameraClearFlags::SolidColor);
        m_camera->SetBackgroundColor(Color::Black());
        m_canvas->SetWorldCamera(m_camera);
        m_canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    }

    void Add(std::string_view json) { test::Spawn(json, m_canvas->GetTransform()); }

    // The name must exist below the canvas, as the result of the search is used without a check.
    template <class T>
    Handle<T> Find(std::string_view name) {
        return m_canvas->GetTransform()->FindDescendant(name)->GetComponent<T>();
    }

    std::shared_ptr<Texture2D> Picture() {
        Frames();
        return Graphics::CaptureScreen();
    }

    /// From the middle of the screen.
    Color32 At(int x, int y) { return Picture()->Pixel(kWidth / 2 + x, kHeight / 2 + y); }

    /// The red values of a picture that are not 0, in order.
    std::vector<int> Ink() {
        std::vector<int> ink;
        const auto picture = Picture();
        for (int y = kHeight - 1; y >= 0; --y) {
            for (int x = 0; x < kWidth; ++x) ink.push_back(picture->Pixel(x, y).r);
        }
        std::erase(ink, 0);
        return ink;
    }

    Handle<Camera> m_camera = Make<Camera>();
    Handle<Canvas> m_canvas = Make<Canvas>();
};

TEST_F(CanvasPictureTest, GlyphsReachTheScreenUnblurredAtAnyScaleAndPosition) {
    // The fractions in the position would smear the glyph over neighbouring pixels if it were not
    // aligned to whole ones.
    Add(R"({"name": "Text", "rect": {"position": [3.3, -7.6]}, "components": [{"type": "Text", "text": "國", "fontSize": 20}]})");
    for (const float scale : {1.0f, 0.75f, 1.44f}) {
        m_canvas->SetScaleFactor(scale);
        const std::vector<int> shown = Ink();

        const std::shared_ptr<Font> font = Font::Default();
        // The glyph is expected in the size it has on the screen: 20, 15, and 29 for 28.8.
        const AtlasGlyph glyph = font->Glyph({U'國', RoundToInt(20 * scale)});
        std::vector<int> drawn;
        for (int y = glyph.height - 1; y >= 0; --y) {
            for (int x = 0; x < glyph.width; ++x)
                drawn.push_back(font->Atlas().GetTexture()->Pixel(glyph.x + x, glyph.y + y).a);
        }
        std::erase(drawn, 0);
        // Equal sequences mean that each inked texel of the atlas became exactly one pixel,
        // neither blended nor scaled.
        EXPECT_EQ(shown, drawn) << scale;
    }
}

TEST_F(CanvasPictureTest, TextInTheWorldIsAsDenseAsItIsSeen) {
    m_canvas->SetRenderMode(RenderMode::WorldSpace);
    Add(R"({"name": "Text", "components": [{"type": "Text", "text": "國", "alignment": "MiddleCenter"}]})");
    std::size_t inkBefore = 0;
    for (const float pixelsPerUnit : {0.6f, 1.3f, 3.0f}) {
        // Half the screen height, 100 pixels, is seen under 30 degrees. For 1.3 pixels per unit
        // that gives 100 / 0.577 / 1.3, a distance of about 133.
        const float distance = kHeight / 2 / std::tan(30 * kDegToRad) / pixelsPerUnit;
        m_canvas->GetTransform()->SetLocalPose({0, 0, distance}, Quaternion::Identity(), Vector3::One());
        const std::size_t ink = Ink().size();
        // Compares with the previous round and stores the new count in the same step. The scales
        // rise, so the ink must too.
        EXPECT_GT(ink, std::exchange(inkBefore, ink));
        // Allows 1.0 to 2.1 times the density seen: never coarser than the screen, and not
        // wastefully finer.
        EXPECT_NEAR(Find<Text>("Text")->PixelsPerUnit() / pixelsPerUnit, 1.55f, 0.55f);
    }
}

TEST_F(CanvasPictureTest, StencilMasksNestTakeTheirPicturesShapeAndEnd) {
    Add(R"({"name": "Outer", "components": [{"type": "Image", "color": "#0000ff"}, {"type": "Mask"}], "children": [
        {"rect": {"size": [200, 20]}, "components": [{"type": "Image"}, {"type": "Mask", "showMaskGraphic": false}],
         "children": [{"rect": {"size": [20, 200]}, "components": [{"type": "Image", "color": "#ff0000"}]}]},
        {"rect": {"position": [40, 0], "size": [10, 200]}, "components": [{"type": "Image", "color": "#00ff00"}]}]})");
    // The red bar is 200 high, but the inner mask ends 10 above the middle, so blue shows at 30.
    // At 25 to the side the inner mask's own image would show if it were not hidden.
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(0, 30), kBlue);
    EXPECT_EQ(At(25, 0), kBlue);
    EXPECT_EQ(At(40, 0), kGreen) << "the inner mask has ended";
    // The green bar reaches up to 100, but the outer mask cuts it off at 50.
    EXPECT_EQ(At(40, 70), kBlack);

    const auto upperHalf = std::make_shared<Texture2D>(1, 2);
    // Rows count from the bottom, so this is the upper texel. Point filtering keeps the border
    // between the halves sharp; blending would let some of the white reach the lower one.
    upperHalf->SetPixel(0, 1, Color32::White());
    upperHalf->SetFilter(FilterMode::Point);
    Find<Image>("Outer")->SetSprite(std::make_shared<Sprite>(upperHalf));
    EXPECT_EQ(At(0, 5), kRed);
    EXPECT_EQ(At(0, -5), kBlack);
    Find<Mask>("Outer")->SetEnabled(false);
    EXPECT_EQ(At(40, 70), kGreen);
}

TEST_F(CanvasPictureTest, RectangleMasksFollowMovesAndGroupsFade) {
    Add(R"({"name": "Mask", "components": [{"type": "RectMask2D"}, {"type": "CanvasGroup"}], "children": [
        {"name": "Bar", "rect": {"position": [0, 80], "size": [200, 20]}, "components": [{"type": "Image", "color": "#ff0000"}]}]})");
    EXPECT_EQ(At(0, 80), kBlack);
    // A bar entirely outside its mask is left out of the batches, not merely clipped away.
    EXPECT_EQ(m_canvas->BatchCount(), 0);
    Find<RectTransform>("Bar")->SetAnchoredPosition({0, 0});
    EXPECT_EQ(At(45, 0), kRed);
    EXPECT_EQ(At(55, 0), kBlack);
    Find<RectTransform>("Mask")->SetAnchoredPosition({20, 0});
    // The mask moved by 20 and now spans -30 to 70, which takes in 55.
    EXPECT_EQ(At(55, 0), kRed);
    // As x, y, width and height, this rectangle ends at x = 0, so 55 is cut off while -5 stays
    // visible for the fading below.
    Find<Image>("Bar")->EnableRectClipping({-100, -100, 100, 200});
    EXPECT_EQ(At(55, 0), kBlack);
    Find<CanvasGroup>("Mask")->SetAlpha(0.5f);
    // Red at half alpha over black: 255 * 0.5 is about 128.
    EXPECT_NEAR(At(-5, 0).r, 128, 2);
}

TEST_F(CanvasPictureTest, CanvasesDrawByOrderAndThenByTree) {
    for (const std::string color : {"ff0000", "00ff00"}) {
        Add(R"({"name": ")" + color + R"(", "components": [{"type": "Canvas", "overrideSorting": true},
            {"type": "Image", "color": "#)" +
            color + R"("}]})");
    }
    // Both canvases have the same sorting order, so the later sibling covers the earlier one. A
    // higher order then outweighs the place in the tree.
    EXPECT_EQ(At(0, 0), kGreen);
    Find<Transform>("ff0000")->SetAsLastSibling();
    EXPECT_EQ(At(0, 0), kRed);
    Find<Canvas>("00ff00")->SetSortingOrder(1);
    EXPECT_EQ(At(0, 0), kGreen);
    m_camera->SetCullingMask({});
    // The canvas is drawn by its camera and vanishes when that culls everything.
    EXPECT_EQ(At(0, 0), kBlack);
    m_canvas->SetWorldCamera({});
    EXPECT_EQ(At(0, 0), kGreen) << "without a camera it is an overlay";
}

TEST_F(CanvasPictureTest, PatchedBatchesLookLikeFreshOnes) {
    for (const std::string name : {"-60", "0", "60"}) {
        Add(R"({"name": ")" + name + R"(", "rect": {"position": [0, )" + name + R"(], "size": [200, 50]},
            "components": [{"type": "Text", "text": "label"}, {"type": "Shadow", "effectColor": "#800000"}]})");
    }
    const auto text = Find<Text>("0");
    // Covers text that grows, shrinks, disappears and returns with new characters.
    for (const std::string_view next : {"label grows", "label grows on", "x", "", "回来了"}) {
        // Draws the current state first, so that the change below meets existing batches.
        Frames();
        text->SetText(std::string(next));
        text->GetRectTransform()->Translate({1, 0, 0});
        const std::vector<int> patched = Ink();
        // Switching the canvas off and on makes it build its batches anew, and the picture must
        // stay the same.
        m_canvas->SetEnabled(false);
        m_canvas->SetEnabled(true);
        EXPECT_TRUE(patched == Ink()) << next;
        // Even when the middle label is empty, the other two leave ink, so two blank pictures
        // cannot pass as equal.
        EXPECT_FALSE(patched.empty());
    }
}

}  // namespace
}  // namespace rivod::engine
