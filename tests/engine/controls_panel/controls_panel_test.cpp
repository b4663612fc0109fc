/*
 * Plays through a sample panel as a user would, and judges it by both the state of the controls
 * and the colours on the captured screen. The base fixture opens a window, loads the bundles and
 * puts the panel on a canvas; a parameterised fixture does this off screen for several
 * resolutions, and another test does it in a window on the display. The steps share one panel and
 * build on each other, so their order matters. Pictures of some stages are written below the build
 * folder.
 */
#include "base/files.h"
#include "engine/assets/bundle.h"
#include "engine/assets/template.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"
#include "support/interface.h"

namespace rivod::engine {
namespace {

using namespace test;

const std::filesystem::path kBuild = BUILD_FOLDER;

Color32 PixelAt(Vector2 point) {
    return Graphics::CaptureScreen()->Pixel(FloorToInt(point.x), FloorToInt(point.y));
}

// The margin of 30 over both other channels keeps greys and faint tints from counting as green.
bool IsGreen(Color32 color) {
    return color.g > color.r + 30 && color.g > color.b + 30;
}

/// How many pixels of an object's rectangle pass a test.
int CountPixels(std::string_view path, bool (*passes)(Color32)) {
    const auto screen = Graphics::CaptureScreen();
    const Vector2 min = PointOf(path, {0, 0});
    const Vector2 max = PointOf(path, {1, 1});
    int count = 0;
    // Rounding inward leaves out the pixels that the rectangle covers only in part, so a
    // neighbour's colour at the border isn't counted.
    for (int y = CeilToInt(min.y); y < FloorToInt(max.y); ++y) {
        for (int x = CeilToInt(min.x); x < FloorToInt(max.x); ++x) count += passes(screen->Pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Dark pixels stand for glyphs and the caret, so this tells whether something was drawn without
// comparing whole pictures. The lambda must capture nothing, as it is passed as a plain function
// pointer.
int InkIn(std::string_view path) {
    return CountPixels(path, [](Color32 color) { return color.r < 110; });
}

/// The sample's panel of every control on a canvas of its own.
class PanelTest : public EngineTest {
protected:
    // Called by the tests and not by a constructor of this class, so that a test can choose its
    // window or skip before one is opened.
    void OpenPanel(const WindowOptions& window) {
        Window::Open(window);
        Graphics::SetDrawOnDemand(true);
        const std::filesystem::path package = kBuild / "sample/package";
        Bundle::Open(package / "builtin");
        // These bundles are opened before the panel is loaded and instantiated.
        for (const char* name : {"art_ui", "art_icons", "ui_kit"}) Bundle::Open(package / "Android" / name);
        const auto bundle = Bundle::Open(package / "Android/ui_controls_panel");
        m_panel = Instantiate(RootOf(base::Require(bundle).LoadAsset("UI_Controls_Panel")), MakeCanvas());
        Frames(2);
    }

    Handle<SceneObject> m_panel;
};

class ControlsPanelTest : public PanelTest, public testing::WithParamInterface<Resolution> {
protected:
    ControlsPanelTest() { OpenPanel({.width = GetParam().width, .height = GetParam().height, .offScreen = true}); }

    static void SavePicture(std::string_view name) {
        // The width in the name keeps the resolutions apart, as in "controls_1024_fresh.png". Two
        // resolutions of the same width would overwrite each other's pictures.
        base::WriteFileAtomically(kBuild / base::Format("pictures/controls_{0}_{1}.png", Screen::Width(), name),
                                  Graphics::CaptureScreen()->EncodePng());
    }

    void UseFields() {
        // The empty text has to be free of ink first, or the counts below would prove nothing
        // about the caret and the typed name.
        EXPECT_EQ(InkIn("Name/Text"), 0);
        Tap("Name");
        EXPECT_GT(InkIn("Name"), 20) << "the caret";
        Type("小火狐 Ember");
        Tap("Password");
        Type("secret");
        // Read after the password was typed, so it also shows that the second tap moved the input
        // away from this field.
        EXPECT_EQ(Find<InputField>("Name")->GetText(), "小火狐 Ember");
        EXPECT_GT(InkIn("Name/Text"), 300);

        Tap("Notes");
        Type("今天天气很好，我们一起去草原冒险吧！Meet me at the old windmill.");
        PressKey("Ctrl+Shift+Left");
        EXPECT_EQ(Find<InputField>("Notes")->GetSelectedString(), "windmill.");
        EXPECT_GT(CountPixels("Notes", [](Color32 color) { return color.b > color.r + 30; }), 1000) << "the selection";
        SavePicture("typed");
    }

    void UseSwitches() {
        const Vector2 nearEnd = PointOf("Volume/Track", {0.8f, 0.5f});
        EXPECT_FALSE(IsGreen(PixelAt(nearEnd)));
        // The drag ends on the list, outside the track, and the value must stop at 100.
        Drag(PointOf("Volume/Track/Handle"), PointOf("List"));
        EXPECT_EQ(Find<Slider>("Volume")->Value(), 100);
        EXPECT_TRUE(IsGreen(PixelAt(nearEnd)));

        EXPECT_GT(CountPixels("Music/Box", IsGreen), 50);
        // Tapping the label switches the music off, and the volume slider with it, so the slider
        // has to be dragged before this.
        Tap("Music/Text");
        Tap("High");
        // Gives the box time to lose its green before the pixels are counted.
        RunFor(0.2);
        EXPECT_EQ(CountPixels("Music/Box", IsGreen), 0);
        EXPECT_FALSE(Find<Slider>("Volume")->Interactable());
        EXPECT_FALSE(Find<Toggle>("Low")->IsOn());

        // The same point is sampled while pressed and after release, so the change of colour comes
        // from the button's state.
        const Vector2 face = PointOf("Swap", {0.1f, 0.5f});
        Press(face);
        EXPECT_GT(PixelAt(face).r, PixelAt(face).b);
        Release(face);
        EXPECT_LT(PixelAt(face).r, PixelAt(face).b);
    }

    void UseLists() {
        // A point 3% of the list's height above its top edge. Its colour is kept from before the
        // scrolling, since a row drawn outside the list would change it.
        const Vector2 aboveList = PointOf("List", {0.3f, 1.03f});
        const Color32 uncovered = PixelAt(aboveList);
        Fling(PointOf("Row3"), PointOf("Row0"));
        Fling(PointOf("Elixir"), PointOf("Coin"));
        // Time for the flings to run out, so that both lists rest exactly at their ends, 0 for the
        // bottom and 1 for the right.
        RunFor(3);
        EXPECT_EQ(Find<ScrollRect>("List")->VerticalNormalizedPosition(), 0);
        EXPECT_EQ(Find<ScrollRect>("Items")->HorizontalNormalizedPosition(), 1);
        EXPECT_EQ(PixelAt(aboveList), uncovered) << "rows are clipped";
        EXPECT_GT(InkIn("Row7/Text"), 300);

        Tap("Server");
        EXPECT_GT(InkIn("Item 2/Text"), 300);
        SavePicture("open");
        // This drag must leave the dropdown open and pick nothing, or there would be no Item 5 to
        // tap.
        Drag(PointOf("Item 3"), PointOf("Item 0"));
        Tap("Item 5");
        EXPECT_EQ(Find<Dropdown>("Server")->Value(), 5);
    }
};

TEST_P(ControlsPanelTest, APlayerUsesEveryControl) {
    SavePicture("fresh");
    UseFields();
    UseSwitches();
    UseLists();
    // Closing comes last: it deactivates the panel, and a search by name finds active objects
    // only.
    Tap("Close");
    EXPECT_FALSE(m_panel->ActiveSelf());
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlsPanelTest,
                         testing::Values(Resolution{1024, 768}, Resolution{1280, 720}, Resolution{1680, 720}));

/// The same panel in a window of the display, which the tests' own X server gives; without a display there is none.
TEST_F(PanelTest, WorksInARealWindow) {
    // The skip comes before the panel is opened, so no window is asked for where none can be had.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    OpenPanel({.width = 1280, .height = 720});
    ASSERT_FALSE(Window::IsOffScreen());
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);

    Tap("Name");
    Type("小火狐 Ember");
    EXPECT_EQ(Find<InputField>("Name")->GetText(), "小火狐 Ember");
    EXPECT_GT(InkIn("Name/Text"), 300);
    Tap("Music/Text");
    RunFor(0.2);
    EXPECT_EQ(CountPixels("Music/Box", IsGreen), 0);
    base::WriteFileAtomically(kBuild / "pictures/controls_window.png", Graphics::CaptureScreen()->EncodePng());
    Tap("Close");
    EXPECT_FALSE(m_panel->ActiveSelf());
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace rivod::engine
