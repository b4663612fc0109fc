/*
 * Checks text widgets, number images, fitters and input fields by what they draw, report and
 * store. The picture tests serve a small set of bundles, tables and sprites, and compare the quads
 * of the finished mesh with those the text generator laid out, which shows how far replaced tokens
 * and tags have moved the rest. The plain text tests cover colours, sizes and timed texts. The
 * input tests press keys in an active field and write the caret as a bar within the string. Mesh
 * and layout are read after frames have passed, since a new text is not drawn before that.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/render/sprite.h"
#include "support/resources.h"
#include "ui/root/ui_manager.h"
#include "widgets/input/caret_pos_recorder.h"
#include "widgets/input/char_limit.h"
#include "widgets/input/re_input_field.h"
#include "widgets/text/emoji_config.h"
#include "widgets/text/emoji_text.h"
#include "widgets/text/gradient.h"
#include "widgets/text/image_text.h"
#include "widgets/text/shrink_text.h"
#include "widgets/text/text_effects.h"
#include "widgets/text/text_pic.h"
#include "widgets/widget_fixture.h"

namespace rivod::test {
namespace {

using namespace engine;

// Puts a text at the middle of the canvas, where a unit is a pixel. A mesh position added to
// `kMiddle` is therefore the point to tap on the screen.
class Texts : public WidgetTest {
protected:
    // `components` is the inside of a JSON list, so several can be given, parted by commas; T
    // picks the one returned. Frames pass first, so that the mesh exists when the caller reads it.
    template <class T>
    T& MakeText(const std::string& components, const std::string& size = "[600, 200]") {
        const Object object =
            Put(R"({"name": "Text", "rect": {"size": )" + size + R"(}, "components": [)" + components + "]}");
        Frames();
        return *object->GetComponent<T>();
    }

    void Show(Text& text, std::string string) {
        text.SetText(std::move(string));
        Frames();
    }

    // Each quad has four vertices, of which the first and third are opposite corners: quad 3 is
    // read from vertices 12 and 14. Taking minimum and maximum makes the result independent of
    // which corner comes first.
    static Rect Box(std::span<const Vertex> vertices, int quad) {
        const Vector2 a = vertices[4 * quad].position.XY(), b = vertices[4 * quad + 2].position.XY();
        return Rect::MinMax(Vector2::Min(a, b), Vector2::Max(a, b));
    }
    /// A quad of the mesh, and that of a unit as the generator gave it.
    static Rect Drawn(const Text& text, int quad) { return Box(text.GetMesh().Vertices(), quad); }
    // Units count the whole string, including the characters of tokens, and an emoji outside the
    // basic plane takes two. The same glyph can thus be unit 10 here and quad 4 in `Drawn`.
    static Rect Written(const Text& text, int unit) { return Box(text.Generator().Vertices(), unit); }
};

// Lets the resource code read the sprite tables through the UI manager without any dialogs.
// AskToRetry drops its callback, so a load that asks gets no answer.
class SpritesForResources final : public ResourceInterface {
    void LoadUIConfig() override { UIManager::Sprites().LoadUIConfig(); }
    std::optional<UIABConfigClass> GetUIConfig(UIConfigTypeEnum type, int id) override {
        return UIManager::Sprites().GetUIConfig(type, id);
    }
    void SetWaiting(bool) override {}
    void AskToRetry(const std::string&, base::Action<bool>) override {}
};

/// With the emoji table, and with icons and digits whose widths are their ids.
class PictureTexts : public Texts {
protected:
    // Serves the same sprite table for all four kinds. "minus" lies in a bundle of its own,
    // "slow", so that its load can be overtaken by those of the other icons.
    void StartWith(const std::string& emojiTable) {
        FileMap sources{{"bundles/lua/Main.lua", ""}, {"bundles/lua_config_ui/UIEmojiConfig.json", emojiTable}};
        const std::string table = R"({"id": [7, 10, 11, 12], "ab_name": ["slow", "icons", "icons", "icons"],
                                      "asset_name": ["minus", "zero", "one", "two"]})";
        for (const std::string kind : {"Head", "Icon", "Skill", "UI"}) {
            sources["bundles/lua_config_ui/ABFileConfig" + kind + ".json"] = table;
        }
        for (const auto& [file, width] :
             std::map<std::string, int>{{"slow/minus", 7}, {"icons/zero", 10}, {"icons/one", 11}, {"icons/two", 12}}) {
            sources["bundles/" + file + ".png"] = Texture2D(width, 8).EncodePng();
        }
        // The files have to be there before the tables are read, and the port has to be wired
        // before it is looked up.
        StartResources(sources);
        Port<ResourceInterface>::Wire(std::make_unique<SpritesForResources>());
        Port<ResourceInterface>::Find()->LoadUIConfig();
    }

    EmojiText& MakeEmojiText(const std::string& size = "[600, 200]") {
        // X is given as a string and Y as a number, as both forms are accepted. The picture covers
        // a quarter of the sheet in each direction, from (0.25, 0.5) to (0.5, 0.75).
        StartWith(R"([{"Key": "[smile]", "X": "0.25", "Y": 0.5, "Size": 0.25}])");
        return MakeText<EmojiText>(R"({"type": "EmojiText", "fontSize": 30})", size);
    }

    // Tells a disabled image, "off", from an enabled one that has no sprite, "none".
    static std::string SpriteOf(Handle<Transform> child) {
        const Image& image = *child->GetComponent<Image>();
        return !image.IsEnabled() ? "off" : image.GetSprite() ? image.GetSprite()->Name() : "none";
    }
};

TEST_F(PictureTexts, EmojiTableKeepsWhatIsSound) {
    StartWith(R"([{"Key": "[a]", "X": 1, "Y": 0, "Size": 1}, {"Key": "[a]", "X": 2, "Y": 0, "Size": 1}, 5,
                  {"Key": "[b]", "X": "left", "Y": 0, "Size": 1}, {"Key": "[c]", "X": 3, "Y": 0, "Size": 1}])");
    const auto& index = EmojiConfigUtils::EmojiIndex();
    EXPECT_THAT(index, testing::UnorderedElementsAre(testing::Key("[a]"), testing::Key("[c]")));
    EXPECT_EQ(index.at("[a]").x, 1);
    // The second "[a]", the bare 5 and the X that is no number are each logged and skipped. The
    // first entry for a key wins, and the sound entry after the bad ones is still read.
    EXPECT_EQ(m_log.Count("ui/UIEmojiConfig: "), 3);
}

TEST_F(PictureTexts, TokensBecomeSquaresAndTheTextClosesUp) {
    EmojiText& text = MakeEmojiText();
    Show(text, "\"😀[smile]c_[smile]d[nope]\ne");
    // One quad for the quote, two for the emoji's units, one per known token, and one per
    // remaining character. The unknown "[nope]" keeps its six and the line break its own, which
    // makes 16.
    ASSERT_EQ(text.GetMesh().VertexCount(), 4 * 16);
    const Rect picture = Drawn(text, 3);
    // The picture is a square on the lower left corner of the token's "[", with the height of that
    // glyph as its side.
    EXPECT_EQ(picture, Rect(Written(text, 3).Min(), Vector2::One() * Written(text, 3).height));
    // The corners are drawn in from the edges of the picture's cell by 1/256 on each side.
    EXPECT_EQ(text.GetMesh().GetVertex(12).uv2, Vector2(0.25f, 0.5f) + Vector2::One() / 256);
    EXPECT_EQ(text.GetMesh().GetVertex(14).uv2, Vector2(0.5f, 0.75f) - Vector2::One() / 256);
    // "c" keeps the gap it had behind the token's "]" (unit 9), now measured from the edge of the
    // picture. Behind the second token, "d" must have closed up for both.
    EXPECT_EQ(Drawn(text, 4).x - picture.XMax(), Written(text, 10).x - Written(text, 9).XMax());
    EXPECT_EQ(Drawn(text, 5).x - Drawn(text, 4).x, Written(text, 11).x - Written(text, 10).x)
        << "a low glyph starts no line";
    EXPECT_EQ(Drawn(text, 7).x - Drawn(text, 6).XMax(), Written(text, 19).x - Written(text, 18).XMax());
    // The shift ends with the line: "e" stays where the generator put it.
    EXPECT_EQ(Drawn(text, 15), Written(text, 27));

    // Without rich text a token is plain text and keeps its seven quads.
    text.SetSupportRichText(false);
    Show(text, "[smile]");
    EXPECT_EQ(text.GetMesh().VertexCount(), 4 * 7);
}

TEST_F(PictureTexts, TheLineAfterAWrappedTokenClosesUp) {
    // At a width of 70 the token itself wraps, so the generator ends up with two lines. The
    // picture stays on the first, and "a" moves to where the second line starts, keeping its own
    // height.
    EmojiText& text = MakeEmojiText("[70, 200]");
    Show(text, "[smile]a");
    ASSERT_EQ(text.Generator().Lines().size(), 2);
    EXPECT_EQ(Drawn(text, 0).y, Written(text, 0).y);
    EXPECT_EQ(Drawn(text, 1).Min(), Vector2(Written(text, text.Generator().Lines()[1].start).x, Written(text, 7).y));

    // Long runs of tokens, unclosed brackets, unclosed and empty links, and broken UTF-8 must all
    // be drawn without an error.
    for (const std::string piece : {"[smile]", "[", "<a href=x>", "<a href=x></a>", "\xff[smile]\xf0\x9f"}) {
        std::string flood;
        while (flood.size() < 30'000) flood += piece;
        text.SetHandleHref(true);
        Show(text, flood);
    }
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(PictureTexts, LinksAreClickedWhereTheyAreDrawn) {
    EmojiText& text = MakeEmojiText();
    text.HrefClickAction = Noting("link");
    Show(text, "four<a href=item_7>nine char</a> <a href=a b>x</a>");
    EXPECT_EQ(text.GetOutputText(), text.GetText());
    // As long as links are off, the text takes no taps at all.
    EXPECT_THAT(EventSystem::RaycastAll(kMiddle), testing::IsEmpty());
    text.SetHandleHref(true);
    // An address with a space does not make a link, so the second tag stays in the text as
    // written.
    EXPECT_EQ(text.GetOutputText(), "fournine char <a href=a b>x</a>");
    ASSERT_EQ(text.Links().size(), 1);
    // The range counts vertices of the output: four characters precede the link, 4 * 4 = 16, and
    // nine more end it at 4 * 13 - 1 = 51.
    EXPECT_EQ(std::pair(text.Links()[0].startIndex, text.Links()[0].endIndex), std::pair(16, 51));

    Show(text, "<a href=first>W[smile]\nW</a>W[smile]<a href=second>W</a>W");
    EXPECT_EQ(text.Links()[0].boxes.size(), 2);
    // The first link has a box on each of its two lines. Quad 2 is the line break and has nothing
    // to tap. The number is noted after the tap, so quads without a link, such as 4 and 5, appear
    // alone.
    for (const int quad : {0, 1, 3, 4, 5, 6, 7}) {
        Tap(kMiddle + Drawn(text, quad).Center());
        Note(std::to_string(quad));
    }
    EXPECT_EQ(TakeNotes(), "link first, 0, link first, 1, link first, 3, 4, 5, link second, 6, 7");
}

TEST_F(PictureTexts, InlineImagesFollowTheirTags) {
    StartWith("[]");
    TextPic& text = MakeText<TextPic>(R"({"type": "TextPic", "fontSize": 20})");
    // Moves the pivot to the top left corner, so that image positions must be right for a pivot
    // that is not the centre.
    text.GetRectTransform()->SetPivot({0, 1});
    const Transform& images = *text.GetTransform();
    Show(text, "中<quad name=one size=30 width=1 /><a href=go>W</a><quad name=two size=50% width=1 />");
    FinishLoads();
    EXPECT_EQ(SpriteOf(images.Child(0)) + SpriteOf(images.Child(1)), "onetwo");
    // A size in percent is not applied: the image gets the font size, 20, and neither 50 nor half
    // the font size.
    EXPECT_EQ(images.Child(1).As<RectTransform>()->Size(), Vector2(20, 20));
    EXPECT_THAT(images.Child(0)->LocalPosition(), Near((Written(text, 1).Min() + Vector2(30 * 0.625f, 10)).XYZ()));
    // The tag's own quad collapses to nothing, leaving just the image in its place.
    EXPECT_EQ(Drawn(text, 1).Size(), Vector2());

    text.onHrefClick.AddListener([](std::string name) { Note(name); });
    text.luaFunction = Noting("script");
    Tap(kMiddle + text.Links()[0].boxes[0].Center());
    Tap(kMiddle + Drawn(text, 0).Center());
    // The three last words are further arguments of the one script call. The second tap hits the
    // character beside the link and adds no note.
    EXPECT_THAT(TakeNotes(), testing::MatchesRegex("go, script go [a-z]+ [a-z]+ [a-z]+"));

    text.SetText("<quad name=minus size=30 width=1 />");
    // Replaces the text while the first sprite is still loading. That load must not overwrite the
    // newer one when it ends, and the image no longer needed is switched off.
    text.SetText("<quad name=one size=30 width=1 />");
    FinishLoads();
    EXPECT_EQ(SpriteOf(images.Child(0)) + SpriteOf(images.Child(1)), "oneoff") << "the slow load is outdated";
    text.SetText("<quad name=minus size=30 width=1 />");
    // The image goes away while its sprite is on the way, and the late load has to cope with that.
    DestroyImmediate(images.Child(0)->Object());
    FinishLoads();
    Frames();
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(PictureTexts, NumbersAreRowsOfSprites) {
    StartWith("[]");
    UIImageText& number =
        *Put(R"({"rect": {}, "components": [{"type": "UIImageText", "RawImg": "Num", "zeroSpriteId": 10, "spacing": 2}],
        "children": [{"name": "Num", "rect": {"pivot": [0, 0.5]}, "components": [{"type": "Image"}]}]})")
             ->GetComponent<UIImageText>();
    const RectTransform& row = *number.GetRectTransform();
    // Sets the value again once the sprites are loaded and their widths are known. The repeated
    // call must not add images to the row.
    const auto shown = [&](auto value) {
        number.SetValue(value);
        FinishLoads();
        number.SetValue(value);
        std::string sprites;
        for (const auto child : row.Children()) sprites += SpriteOf(child) + " ";
        return sprites + std::to_string(RoundToInt(row.Size().x));
    };
    // Digit d is the sprite 10 + d. The widths 7 + 11 + 12 and two gaps of 2 make 34, and the last
    // digit starts at 7 + 2 + 11 + 2 = 22.
    EXPECT_EQ(shown(-12), "minus one two 34");
    EXPECT_EQ(row.Child(2).As<RectTransform>()->AnchoredPosition().x, 22);
    EXPECT_EQ(shown("0"), "zero off off 10");
    // With n digits there are n - 1 gaps. No digits therefore give a width of -2, and the images
    // are kept for reuse, switched off.
    EXPECT_EQ(shown(""), "off off off -2");
    number.SetSprite(12);
    FinishLoads();
    EXPECT_EQ(number.RawImg->GetRectTransform()->Size(), Vector2(12, 8));
}

TEST_F(Texts, GradientSpansTheGraphicOrEachQuad) {
    Text& text = MakeText<Text>(R"({"type": "Text", "text": "WW<color=lime>W</color>"},
        {"type": "Gradient", "gradientDir": "Horizontal", "vertex1": "#ff0000", "vertex2": "#0000ff"})");
    rivod::Gradient& gradient = *text.GetComponent<rivod::Gradient>();
    const auto color = [&](int vertex) {
        Frames();
        return text.GetMesh().GetVertex(vertex).color;
    };
    const Color32 red(255, 0, 0), blue(0, 0, 255);
    // The characters of the opening tag count as quads too: two letters and the twelve of
    // "<color=lime>" put the tagged "W" at 14.
    constexpr int kTagged = 4 * 14;
    EXPECT_EQ(color(0), red);
    // The gradient spans all three letters, so the right edge of the first is a third of the way
    // to blue, 255 / 3 = 85. The tagged letter keeps its own colour.
    EXPECT_NEAR(color(1).b, 85, 10);
    EXPECT_EQ(color(kTagged), Color32(0, 255, 0));

    // Now each quad runs through the whole gradient, and the tagged letter is coloured as well. A
    // quad's vertices go clockwise from the top left, so vertex 1 is the top right corner and
    // vertex 3 the bottom left.
    gradient.SetMode(GradientMode::Local);
    gradient.SetOverwriteAllColor(true);
    EXPECT_EQ(std::pair(color(1), color(kTagged)), std::pair(blue, red));
    gradient.SetDirection(GradientDir::Vertical);
    EXPECT_EQ(std::pair(color(1), color(2)), std::pair(red, blue));
    gradient.SetDirection(GradientDir::DiagonalRightToLeft);
    EXPECT_EQ(std::pair(color(1), color(3)), std::pair(red, blue));
}

TEST_F(Texts, ShrinkTextShrinksButNeverGrows) {
    ShrinkText& text = MakeText<ShrinkText>(R"({"type": "ShrinkText", "fontSize": 24, "bestFit": true})", "[200, 60]");
    Show(text, "Hi");
    // There is room for a larger font, but the given 24 is the upper limit. Three lines in a
    // height of 60 leave less than 20 for each.
    EXPECT_EQ(std::pair(text.Generator().FontSizeUsed(), text.VisibleLines()), std::pair(24, 1));
    Show(text, "one\ntwo\nthree");
    EXPECT_LT(text.Generator().FontSizeUsed(), 20);
    EXPECT_EQ(text.VisibleLines(), 3);
}

TEST_F(Texts, FittersFollowTheirContent) {
    const auto sizeWith = [&](const std::string& fitter) {
        const Object object = Put(R"({"rect": {}, "components": [{"type": "Image"}, )" + fitter + R"(], "children": [
            {"rect": {"size": [30, 20]}, "components": [{"type": "Image"}]},
            {"active": false, "rect": {}, "components": [{"type": "Image"}]},
            {"rect": {"size": [120, 40]}, "components": [{"type": "Text", "text": "<quad size=50 width=1 />"}]}]})");
        Frames(2);
        return object->GetComponent<RectTransform>()->Size();
    };
    const std::string preferred =
        R"({"type": "PreferredAutoSize", "ApplyWidth": true, "DefaultSize": [1, 2], "Offset": [5, 5], )";
    // The width is the image's 30, the text's 50 and the offset 5; the inactive image does not
    // count. Without ApplyHeight the height is the default 2 plus 5.
    EXPECT_EQ(sizeWith(preferred + R"("FindImage": true, "FindText": true})"), Vector2(85, 7));
    // With neither Find flag, the size comes from the 30 x 20 image alone, plus 5 each way.
    EXPECT_EQ(sizeWith(preferred + R"("ApplyHeight": true})"), Vector2(35, 25));
    EXPECT_EQ(sizeWith(R"({"type": "ResetWidth", "offset": 10})"), Vector2(130, 70));
    EXPECT_EQ(sizeWith(R"({"type": "ResetWidth", "offset": 10, "isMutil": true})"), Vector2(60, 30));
    EXPECT_EQ(sizeWith(R"({"type": "ResetWidth", "offset": 10, "isMutil": true, "setHeight": true})"),
              Vector2(120, 40));
}

TEST_F(Texts, ColourTagsTakeTheTextsAlpha) {
    Text& text = MakeText<Text>(
        R"({"type": "Text", "text": "<color=#ff0000>a<COLOR=#FF000011>"}, {"type": "TextAlphaAdapter"})");
    // The second tag already has an alpha, which is replaced and not extended, also on later
    // rounds. 10 / 255 must come back as "0a" despite rounding, while 0.5, at 127.5, is cut to
    // "7f".
    for (const auto& [alpha, hex] :
         std::map<float, std::string>{{0, "00"}, {10 / 255.f, "0a"}, {0.5f, "7f"}, {1, "ff"}}) {
        text.SetColor(Color::White().WithAlpha(alpha));
        EXPECT_EQ(text.GetText(), "<color=#ff0000" + hex + ">a<COLOR=#FF0000" + hex + ">");
    }
}

TEST_F(Texts, TypingNeverSplitsACharacter) {
    Text& text =
        MakeText<Text>(R"({"type": "Text"}, {"type": "TweenTextWord", "ShowWord": "ab中😀", "enabled": false})");
    const auto tween = TweenTextWord::Begin(&text, 0, 5, 1, 0);
    // The text has five UTF-16 units, the last two being the emoji. Half and 0.7 of the way are
    // 2.5 and 3.5 units; both show three characters, as the emoji appears whole or not at all.
    for (const float progress : {0.5f, 0.7f}) {
        tween->Sample(progress);
        EXPECT_EQ(text.GetText(), "ab中");
    }
    RunFor(1.1);
    EXPECT_EQ(text.GetText(), "ab中😀");
}

TEST_F(Texts, LinesRollThroughWhileTheGameStandsStill) {
    Time::SetScale(0);
    Put(R"({"rect": {}, "components": [{"type": "UIAutoScrollText", "chatText": "Model", "content": "Lines",
        "bornPoint": "Below", "gonePoint": "Below", "tempText": ["one", "two"]}], "children": [{"name": "Lines", "rect": {}},
        {"name": "Model", "rect": {}, "components": [{"type": "Text"}]}, {"name": "Below", "rect": {"position": [0, -50]}}]})");
    const Transform& lines = *Find<Transform>("Lines");
    // Nothing is shown yet at 1.5 seconds. From then on each check, 3 seconds after the last,
    // meets one line at rest in the middle, so the former one must be gone. After "two" the list
    // starts again.
    RunFor(1.5);
    EXPECT_EQ(lines.ChildCount(), 0);
    for (const char* line : {"one", "two", "one"}) {
        RunFor(3);
        ASSERT_EQ(lines.ChildCount(), 1);
        EXPECT_EQ(lines.Child(0)->GetComponent<Text>()->GetText(), line);
        EXPECT_THAT(lines.Child(0)->LocalPosition(), Near({}));
    }
}

class ChatField : public WidgetTest {
protected:
    // Has to run before `Set` and `Get`, which use the field it stores. `beside` adds further
    // components and starts with a comma. The field is activated because keys go to the active
    // one.
    InputField& MakeField(const std::string& beside = "") {
        const Object object = Put(R"({"rect": {"size": [400, 50]}, "components": [{"type": "Image"},
            {"type": "ReInputField", "textComponent": "Text", "characterLimit": 20})" +
                                  beside + R"(],
            "children": [{"name": "Text", "rect": {"anchor": "stretch"}, "components": [{"type": "Text"}]}]})");
        Frames();
        m_field = object->GetComponent<InputField>();
        m_field->ActivateInputField();
        return *m_field;
    }

    /// Texts are given and shown with a bar at the caret.
    void Set(std::string text) {
        // The bar is required: without one, `erase` throws. Its byte offset serves as the caret
        // position, so the text before it is kept to ASCII, where bytes and characters count
        // alike.
        const std::size_t caret = text.find('|');
        m_field->SetText(text.erase(caret, 1));
        m_field->SetCaretPosition(static_cast<int>(caret));
    }
    std::string Get() const { return std::string(m_field->GetText()).insert(m_field->CaretPosition(), "|"); }

    Handle<InputField> m_field;
};

TEST_F(ChatField, BackspaceRemovesWholeTokens) {
    InputField& field = MakeField();
    // Behind a token, Backspace removes all of it. Inside, it depends on the caret: "[s|mi]" goes
    // as a whole, "[ab|cd]" loses one letter, and right behind the "[" only that goes. Delete
    // treats the bracket as any character, and Ctrl+X without a selection changes nothing.
    const std::array<const char*, 3> cases[] = {
        {"ab[smile]|", "Backspace", "ab|"}, {"x[s|mi]y", "Backspace", "x|y"}, {"[|abc]", "Backspace", "|abc]"},
        {"[ab|cd]", "Backspace", "[a|cd]"}, {"x]|", "Backspace", "x|"},       {"|[ok]", "Backspace", "|[ok]"},
        {"|[ok]", "Delete", "|ok]"},        {"[ok]|", "Ctrl+X", "[ok]|"},     {"[ok]|", "Ctrl+Left", "|[ok]"}};
    for (const auto& [before, key, after] : cases) {
        Set(before);
        PressKey(key);
        EXPECT_EQ(Get(), after) << key << " in " << before;
    }
    Set("[ok]|");
    // With a selection, Backspace removes just that, here the "]", and not the token it belongs
    // to.
    field.SetSelection(3, 4);
    PressKey("Backspace");
    EXPECT_EQ(Get(), "[ok|");
}

TEST_F(ChatField, CaretAvoidsTokensAndIsRememberedForInsertions) {
    InputField& field = MakeField(R"(, {"type": "CaretPosRecorder"})");
    CaretPosRecorder& recorder = *field.GetComponent<CaretPosRecorder>();
    // Within a short token the caret is moved out, forwards from "[o|k]" and back from "[|ok]";
    // within "[smile]" it stays. The last case leaves position 2 behind, where the insertion below
    // takes place.
    const std::pair<const char*, const char*> cases[] = {{"[o|k]", "[ok]|"},
                                                         {"[|ok]", "|[ok]"},
                                                         {"[sm|ile]", "[sm|ile]"},
                                                         {"[smi|le]", "[smi|le]"},
                                                         {"ab|cde", "ab|cde"}};
    for (const auto& [before, after] : cases) {
        Set(before);
        Frames();
        EXPECT_EQ(Get(), after);
    }
    field.DeactivateInputField();
    field.SetText(recorder.GetEmojiString(field.GetText(), "[ok]"));
    Frames();
    EXPECT_EQ(Get(), "ab[ok]|cde");
    // The remembered position is now 6, behind "ab[ok]". That is past the end of the first text,
    // which is appended to, and inside the emoji of the second, where the insertion goes before
    // it.
    EXPECT_EQ(recorder.GetEmojiString("中", "[ok]"), "中[ok]");
    EXPECT_EQ(recorder.GetEmojiString("12345😀", "[ok]"), "12345[ok]😀");
    recorder.caretPosition = -1;
    EXPECT_THROW(recorder.GetEmojiString("a", "b"), base::Error);
}

TEST_F(ChatField, TextIsFilteredAsTypedAndCutAtTheEnd) {
    InputField& field = MakeField(R"(, {"type": "CaretPosRecorder"}, {"type": "UICharLimit", "input": "."})");
    // The first call returns two values, the text and a count, of which the text is used. A nil
    // leaves the text as typed.
    const std::pair<std::string, const char*> filters[] = {
        {"text:gsub('<', '')", "ab"}, {"nil", "a<b"}, {"text:reverse()", "b<a"}};
    for (const auto& [result, filtered] : filters) {
        Lua("Str = {DeleteInvalidChar = function(text) return " + result + " end}");
        // Empties the field first, so that setting "a<b" is a change and is filtered in each
        // round.
        field.SetText("");
        field.SetText("a<b");
        EXPECT_EQ(field.GetText(), filtered);
    }

    // Typing has to work without the script's filter as well. The limit of 5 does not stop the
    // typing: all seven characters stay until Return cuts them to "seven".
    Lua("Str = nil");
    field.SetText("");
    field.GetComponent<UICharLimit>()->SetCharLimit(5);
    Type("seven c");
    EXPECT_EQ(field.GetText(), "seven c");
    PressKey("Return");
    EXPECT_EQ(field.GetText(), "seven");
    // A limit above the field's own 20 raises that too.
    field.GetComponent<UICharLimit>()->SetCharLimit(30);
    EXPECT_EQ(field.CharacterLimit(), 30);
}

}  // namespace
}  // namespace rivod::test
