/*
 * Checks text layout by feeding short texts to one TextGenerator and reading back its lines,
 * characters and quads. The fixture's helpers turn vertices into boxes, drawn characters and atlas
 * texels; apart from Drawn, which populates by itself, they read the last layout, so a text must
 * be populated first. Indices count UTF-16 units of the source text, hidden tags included. A
 * change to m_settings holds for the rest of its test.
 */
#include "engine/text/text_generator.h"

#include "base/utf16.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "support/content.h"
#include "support/engine_test.h"

namespace rivod::engine {
namespace {

using testing::ElementsAreArray;

class TextGeneratorTest : public test::EngineTest {
protected:
    /// Ideographs are 20 wide, and the origin is the upper left corner.
    TextSettings m_settings{.font = Font::Default(), .fontSize = 20, .extents = {1000, 1000}, .pivot = {0, 1}};
    TextGenerator m_generator;

    void Populate(std::string_view text) { m_generator.Populate(text, m_settings); }
    // Each unit has four vertices, clockwise from the upper left, so corner 3 is the minimum of
    // the box and corner 1 the maximum.
    const Vertex& Corner(int unit, int corner) const { return m_generator.Vertices()[4 * unit + corner]; }
    Rect Box(int unit) const { return Rect::MinMax(Corner(unit, 3).position.XY(), Corner(unit, 1).position.XY()); }

    /// The characters of the text whose quads cover something.
    std::string Drawn(std::string_view text) {
        Populate(text);
        const std::u16string units = base::ToUtf16(text);
        std::u16string drawn;
        for (int i = 0; i < m_generator.VisibleCharacterCount(); ++i) {
            // A surrogate pair has its quad at the first unit alone, so texts given to Drawn keep
            // to characters of one unit. Blanks and hidden tags have empty boxes and drop out.
            if (!Box(i).IsEmpty()) drawn += units[i];
        }
        return base::ToUtf8(drawn);
    }

    std::vector<int> LineStarts() const {
        std::vector<int> starts;
        for (const TextLine& line : m_generator.Lines()) starts.push_back(line.start);
        return starts;
    }

    /// The atlas's pixels under a quad, row by row.
    std::vector<int> Ink(int unit) const {
        const Texture2D& atlas = *m_settings.font->Atlas().GetTexture();
        // The size is read at each call because the atlas can grow, which changes the uv of a
        // glyph. The products are rounded below, as a float may fall just short of a whole texel.
        const Vector2 size(atlas.Width(), atlas.Height());
        const Vector2 min = Vector2::Scale(Corner(unit, 3).uv, size);
        const Vector2 max = Vector2::Scale(Corner(unit, 1).uv, size);
        std::vector<int> ink;
        for (int y = RoundToInt(min.y); y < RoundToInt(max.y); ++y) {
            for (int x = RoundToInt(min.x); x < RoundToInt(max.x); ++x) ink.push_back(atlas.Pixel(x, y).a);
        }
        return ink;
    }
};

std::string Ideographs(int count, int first = 0) {
    std::string text;
    for (int i = 0; i < count; ++i) text += base::ToUtf8(U'\u4E00' + first + i);
    return text;
}

TEST_F(TextGeneratorTest, GivesAQuadForEveryUnitAndOneMore) {
    const std::string text = "H 中\n<b>😀</b>.";
    Populate(text);
    ASSERT_EQ(std::ssize(m_generator.Vertices()), 4 * (base::Utf16Length(text) + 1));
    for (int unit = 0; unit <= 14; ++unit) {
        // H is unit 0, the ideograph 2, the emoji 7 and 8, and the full stop 13. The blank, the
        // line break, the tags and the emoji's second half are empty, as is the extra quad 14.
        EXPECT_EQ(!Box(unit).IsEmpty(), unit == 0 || unit == 2 || unit == 7 || unit == 13) << unit;
        const Rect box = Box(unit);
        EXPECT_EQ(Corner(unit, 0).position.XY(), Vector2(box.XMin(), box.YMax()));
        EXPECT_EQ(Corner(unit, 2).position.XY(), Vector2(box.XMax(), box.YMin()));
    }
    EXPECT_EQ(Box(1).y, Box(0).y) << "a blank lies on the baseline";
    EXPECT_GE(Box(1).x, Box(0).XMax());
    EXPECT_LT(Box(13).height, 5) << "boxes are tight";
    EXPECT_LT(Box(7).YMax(), Box(0).y);
    EXPECT_EQ(std::ssize(Ink(2)), Box(2).width * Box(2).height) << "one texel for each pixel";
}

TEST_F(TextGeneratorTest, HidesWellFormedMarkupAndDrawsTheRestAsWritten) {
    // A tag is hidden only with a partner inside the same enclosing tag. In the crossed case the i
    // is still open when the b closes, so both i tags are drawn as text.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<b>a<i>b</i></b>c", "abc"},
        {"<COLOR=Red>a</color><size=30>b</size>", "ab"},
        {"<color=\"#00ff00\">a</color>", "a"},
        {"<b>open", "<b>open"},
        {"a</b>", "a</b>"},
        {"<b><i>a</b></i>", "<i>a</i>"},
        {"<u>a</u>", "<u>a</u>"},
        {"<color=nope>a</color>", "<color=nope>a</color>"},
        {"<size=>a</size>", "<size=>a</size>"},
        {"1<2<b>x</b><", "1<2x<"},
    };
    for (const auto& [text, drawn] : cases) EXPECT_EQ(Drawn(text), drawn);
    m_settings.richText = false;
    EXPECT_EQ(Drawn("<b>a</b>"), "<b>a</b>");
}

TEST_F(TextGeneratorTest, TagsStyleWhatTheyEnclose) {
    m_settings.color = {0, 0, 1, 0.2f};
    const std::string text = "<color=#ff000080>A<color=lime>B</color>C</color>D<size=40>中</size>国<b>E</b>E<i>l</i>l";
    Populate(text);
    // The last match counts, so a bare "E" or "l" finds the plain letter at the end, not the bold
    // or slanted one before it.
    const auto at = [&](std::string_view part) { return base::Utf16Index(text, text.rfind(part)); };
    EXPECT_EQ(Corner(at("A"), 0).color, Color32(255, 0, 0, 128));
    EXPECT_EQ(Corner(at("B"), 0).color, Color32(0, 255, 0));
    EXPECT_EQ(Corner(at("C"), 0).color, Color32(255, 0, 0, 128));
    EXPECT_EQ(Corner(at("D"), 0).color, Color32(0, 0, 255, 51));
    EXPECT_FLOAT_EQ(m_generator.Characters()[at("中")].width, 40);
    EXPECT_FLOAT_EQ(m_generator.Characters()[at("国")].width, 20);
    EXPECT_GT(m_generator.Lines()[0].height, 40);
    const auto weight = [&](int unit) { return std::ranges::count_if(Ink(unit), [](int ink) { return ink > 127; }); };
    EXPECT_GT(weight(at("E</b>")), weight(at("E")));
    EXPECT_GT(Box(at("l</i>")).width, Box(at("l")).width);
}

TEST_F(TextGeneratorTest, AQuadTagReservesAnInvisibleBox) {
    const std::string text = "中<quad name=coin size=30 width=2 />H<quad name=x size=150% width=1 />";
    Populate(text);
    const int after = base::Utf16Index(text, text.find('H'));
    // The ideograph ends at 20 and the quad is 30 x 2 = 60 wide, so H starts at 80. The second
    // tag's 150% is of the font size: 1.5 x 20 = 30.
    EXPECT_EQ(Box(1), Rect(20, Box(after).y, 60, 30));
    EXPECT_FLOAT_EQ(m_generator.Characters()[after].cursor.x, 80);
    EXPECT_EQ(Box(after + 1).Size(), Vector2(30, 30));
    EXPECT_LE(Box(1).YMax(), 0) << "the line grows to hold it";
    // All of the box samples texel (0, 0), which has to stay clear for the box to be invisible.
    EXPECT_EQ(Corner(1, 1).uv, Vector2());
    EXPECT_EQ(m_settings.font->Atlas().GetTexture()->Pixel(0, 0).a, 0);
}

TEST_F(TextGeneratorTest, WrapsLatinAtWordsAndChineseAnywhereButAtPunctuation) {
    const std::pair<std::string_view, std::vector<int>> cases[] = {
        {"hello brave world", {0, 6, 12}},
        {"一二三四五六七八九", {0, 4, 8}},
        {"一二三四，五", {0, 3}},
        {"一二三（四）", {0, 3}},
        {"一二三word", {0, 3}},
        {"0000000000", {0, 7}},
        {"一二三四      五", {0, 10}},
        {"一二三<b>四，</b>", {0, 6}},
        {"a\r\n\nb\n", {0, 3, 4, 6}},
        {"", {0}},
    };
    // Four ideographs take 80 of the 85. A comma may not begin a line, so it pulls the fourth down
    // with it; an opening bracket may not end one. Blanks hang past the edge, and a final line
    // break starts an empty line.
    m_settings.extents.x = 85;
    // The scale must not move a line break, even where it makes glyph sizes fractional.
    for (const float scale : {1.0f, 0.64f, 2.37f}) {
        m_settings.scaleFactor = scale;
        for (const auto& [text, starts] : cases) {
            Populate(text);
            EXPECT_THAT(LineStarts(), ElementsAreArray(starts)) << text << " at " << scale;
        }
    }
    // Even with no width a line takes one character, so the layout always advances.
    m_settings.extents.x = 0;
    Populate("abc");
    EXPECT_THAT(LineStarts(), ElementsAreArray({0, 1, 2}));
    m_settings.horizontalOverflow = HorizontalWrap::Overflow;
    Populate("a b c");
    EXPECT_THAT(LineStarts(), ElementsAreArray({0}));
}

TEST_F(TextGeneratorTest, AlignsLinesInTheRectangle) {
    m_settings.extents = {200, 100};
    m_settings.pivot = {0.5f, 0.5f};
    m_settings.scaleFactor = 2;
    for (const auto& [name, anchor] : EnumNames(TextAnchor())) {
        m_settings.alignment = anchor;
        m_generator.LayOut("一二", m_settings);
        const Vector2 share = AnchorPivot(anchor);
        const TextLine line = m_generator.Lines()[0];
        // The rectangle runs from -100 to 100 and the text is 40 wide, which leaves 160 to share
        // out. Centred, it starts at -100 + 0.5 x 160 = -20, doubled by the scale to -40.
        EXPECT_NEAR(m_generator.Characters()[0].cursor.x, 2 * (-100 + share.x * 160), 1e-3) << name;
        EXPECT_NEAR(m_generator.Characters()[2].cursor.x, 2 * (-60 + share.x * 160), 1e-3) << name;
        EXPECT_NEAR(line.top - line.height, -100 + share.y * (200 - line.height), 1e-3) << name;
    }
}

TEST_F(TextGeneratorTest, PreferredSizesHoldTheTextAndLessTruncatesIt) {
    const std::string text = "Fits exactly 正好\nsecond line";
    m_settings.lineSpacing = 1.5f;
    m_settings.extents.x = TextGenerator::PreferredWidth(text, m_settings);
    // Measured after the width is set, since a narrower width would wrap the text into more lines.
    m_settings.extents.y = TextGenerator::PreferredHeight(text, m_settings);
    Populate(text);
    ASSERT_THAT(LineStarts(), ElementsAreArray({0, 16}));
    // At a spacing of 1.5 two lines take 1.5 + 1 line heights.
    EXPECT_NEAR(m_settings.extents.y, 2.5f * m_generator.Lines()[0].height, 1);

    m_settings.extents.y -= 1;
    Populate(text);
    // The second line no longer fits: 16 units remain, line break included, and the one extra
    // quad.
    EXPECT_EQ(m_generator.Vertices().size(), 4u * 17);
    m_settings.extents.y = 1;
    // The first line is kept even when it is too tall itself.
    EXPECT_EQ(Drawn("a\nb"), "a");
    m_settings.verticalOverflow = VerticalWrap::Overflow;
    m_settings.extents.x -= 1;
    Populate(text);
    EXPECT_EQ(m_generator.Lines().size(), 3u);
}

TEST_F(TextGeneratorTest, BestFitTakesTheLargestSizeThatFits) {
    m_settings.bestFit = true;
    m_settings.horizontalOverflow = HorizontalWrap::Overflow;
    // Four ideographs of size 25 take 100 of 101, while size 26 would need 104. The other two
    // widths end at the largest and smallest size allowed.
    for (const auto& [width, size] : {std::pair(1000, 40), {101, 25}, {5, 10}}) {
        m_settings.extents.x = width;
        Populate("一二三四");
        EXPECT_EQ(m_generator.FontSizeUsed(), size);
    }
}

TEST_F(TextGeneratorTest, GlyphsSurviveTheAtlasGrowingAndFillingUp) {
    m_settings.fontSize = 190;
    m_settings.verticalOverflow = VerticalWrap::Overflow;
    Populate("国");
    const std::vector<int> ink = Ink(0);
    const Texture2D& atlas = *m_settings.font->Atlas().GetTexture();
    for (int page = 0; page < 3; ++page) {
        Frames();
        // Each page brings 250 ideographs that were not used before, while the first character
        // stays the same and must keep its exact texels.
        Populate("国" + Ideographs(250, 250 * page));
        EXPECT_GT(atlas.Height(), GlyphAtlas::kFirstSize);
        EXPECT_TRUE(Ink(0) == ink) << page;
        EXPECT_FALSE(Box(250).IsEmpty()) << page;
    }
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());

    // So many different glyphs in a single text can't all be held at this size, which is logged
    // once, not for each glyph.
    Populate(Ideographs(700));
    EXPECT_EQ(m_log.Count("too many large glyphs"), 1);
}

TEST_F(TextGeneratorTest, BadInputFallsBackVisibly) {
    // The second bad byte opens a sequence that z does not continue, so it is replaced alone and z
    // survives.
    EXPECT_EQ(Drawn("a\xFF\xC3z"), "a\uFFFD\uFFFDz");
    EXPECT_FALSE(m_settings.font->HasGlyph(U'\u0E01'));
    EXPECT_TRUE(m_settings.font->HasGlyph(U'中'));
    EXPECT_EQ(Drawn("\u0E01"), "\u0E01") << "a missing glyph is a box";

    m_settings.verticalOverflow = VerticalWrap::Overflow;
    for (const std::string_view piece : {"w", "中 ", "<", "<b>", "</i>", "\n", "😀"}) {
        std::string megabyte;
        while (megabyte.size() < 1 << 20) megabyte += piece;
        Populate(megabyte);
        // The limit counts units, not visible quads, so line breaks use it up as letters do.
        EXPECT_EQ(m_generator.VisibleCharacterCount(), TextGenerator::kMaxUnits) << piece;
    }
    // The last size is close to the largest int, so arithmetic on it must neither overflow nor
    // reach infinity in a vertex.
    for (const int size : {-5, 0, 2'000'000'000}) {
        m_settings.fontSize = size;
        Populate("A<size=1e30>B</size><quad size=1e30 width=1e30 />");
        for (const Vertex& vertex : m_generator.Vertices()) ASSERT_TRUE(IsFinite(vertex.position));
    }
    // A broken font fails as the content opens, not when text is first drawn with it.
    EXPECT_THROW(test::OpenContent({{"bundles/fonts/Broken.ttf", "no font"}}), base::Error);
}

}  // namespace
}  // namespace rivod::engine
