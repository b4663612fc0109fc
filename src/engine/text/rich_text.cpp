/*
 * Resolves markup into a style for each UTF-16 unit of a text. FindTags collects the tags that
 * count as markup, in text order, and StyleText walks through them with a stack of styles, while
 * AppendPlain fills in the text between. The result has exactly one entry per input unit, and
 * StyleText uses its size as the reading position. Code that adds entries must therefore keep the
 * two in step, with Hidden entries for units that show nothing.
 */
#include "engine/text/rich_text.h"

#include "base/numbers.h"
#include "base/strings.h"
#include "base/utf16.h"

namespace rivod::engine {
namespace {

using Kind = StyledUnit::Kind;

// In UTF-16 units after the opening bracket, the closing one included. It also bounds the search
// made for each stray bracket.
constexpr std::size_t kLongestTag = 256;
constexpr float kWidestQuad = 100;

enum class TagKind { Bold, Italic, Size, Color, Quad };
// In the order of TagKind, because ParseTag casts the index. Quad has no partner and stays out.
constexpr std::array<std::string_view, 4> kPairedTags{"b", "i", "size", "color"};

struct Tag {
    TagKind kind = TagKind::Bold;
    bool closes = false;
    Color32 color;
    float size = 0;
    Vector2 quadSize;
    std::size_t start = 0;
    std::size_t length = 0;
    /// Whether it counts as markup: a quad does, any other tag only with its partner.
    bool complete = false;
};

std::string_view Unquoted(std::string_view value) {
    return base::Trim(value, "\"' ");
}

/// "30" or "150%". The flag tells a percentage, which comes back as a factor.
std::optional<std::pair<float, bool>> ParseMeasure(std::string_view value) {
    const bool relative = value.ends_with('%');
    // The flag counts as 1 when subtracted and so cuts off the percent sign: "150%" gives 1.5 and
    // true, "30" gives 30 and false.
    const std::optional<float> number = base::ParseFloat(value.substr(0, value.size() - relative));
    if (!number || *number <= 0) return std::nullopt;
    return std::pair(relative ? *number / 100 : *number, relative);
}

// A percentage size scales the height, while a plain size becomes the style's size. "size=20
// width=0.5" gives sides of 0.5 and 1, which at size 20 come to 10 by 20. Attributes that are
// unknown or can't be read are skipped.
Tag ParseQuad(std::string_view attributes) {
    Tag tag{.kind = TagKind::Quad, .complete = true};
    float height = 1;
    float aspect = 1;
    for (const std::string& attribute : base::Split(base::TrimEnd(attributes, "/ "), ' ', base::EmptyPieces::Drop)) {
        const std::size_t equals = attribute.find('=');
        if (equals == attribute.npos) continue;
        const std::string_view name = std::string_view(attribute).substr(0, equals);
        const auto measure = ParseMeasure(Unquoted(std::string_view(attribute).substr(equals + 1)));
        if (!measure) continue;
        const auto [value, relative] = *measure;
        if (name == "width") aspect = std::min(value, kWidestQuad);
        if (name == "size" && relative) height = std::min(value, kWidestQuad);
        if (name == "size" && !relative) tag.size = std::min(value, kMaxFontSize);
    }
    tag.quadSize = {height * aspect, height};
    return tag;
}

/// `body` is what stands between the angle brackets, in lower case.
std::optional<Tag> ParseTag(std::string_view body) {
    constexpr std::string_view kQuad = "quad ";
    if (body.starts_with(kQuad)) return ParseQuad(body.substr(kQuad.size()));

    Tag tag{.closes = body.starts_with('/')};
    body.remove_prefix(tag.closes);
    const std::size_t equals = body.find('=');
    const auto name = std::ranges::find(kPairedTags, body.substr(0, equals));
    if (name == kPairedTags.end()) return std::nullopt;
    tag.kind = static_cast<TagKind>(name - kPairedTags.begin());

    const bool takesValue = !tag.closes && (tag.kind == TagKind::Size || tag.kind == TagKind::Color);
    // A value has to be there exactly when the tag takes one, so "<size>", "<b=1>" and "</size=3>"
    // all stay visible text.
    if (takesValue != (equals != body.npos)) return std::nullopt;
    if (!takesValue) return tag;

    const std::string_view value = Unquoted(body.substr(equals + 1));
    if (tag.kind == TagKind::Color) {
        const std::optional<Color> color = Color::Parse(value);
        if (!color) return std::nullopt;
        tag.color = *color;
    } else {
        const std::optional<float> size = base::ParseFloat(value);
        if (!size) return std::nullopt;
        // The lower bound matters: 0 would mean the text's own size, and Applied would ignore it.
        tag.size = Clamp(*size, 1, kMaxFontSize);
    }
    return tag;
}

// Pairs tags through `open`, a stack of indices into `tags`. In "<b><i>x</b>" the closing tag
// finds index 0 and removes both entries from the stack, so the italic tag never completes and is
// shown as text. The pairs that remain are properly nested.
std::vector<Tag> FindTags(std::u16string_view text) {
    std::vector<Tag> tags;
    std::vector<std::size_t> open;
    for (std::size_t start = text.find(u'<'); start != text.npos; start = text.find(u'<', start + 1)) {
        const std::u16string_view rest = text.substr(start + 1, kLongestTag);
        const std::size_t end = rest.find_first_of(u"<>");
        // Another "<" before the ">" ends this attempt, so in "<<b>" the first bracket is text and
        // the second starts a tag.
        if (end == rest.npos || rest[end] != u'>') continue;
        std::optional<Tag> tag = ParseTag(base::ToLower(base::ToUtf8(rest.substr(0, end))));
        if (!tag) continue;
        tag->start = start;
        // `end` counts the units between the brackets: 1 for "<b>", whose length is 3.
        tag->length = end + 2;

        if (tag->closes) {
            // Tags that were opened inside the pair and not closed there stay incomplete.
            const auto partner =
                std::find_if(open.rbegin(), open.rend(), [&](std::size_t i) { return tags[i].kind == tag->kind; });
            if (partner == open.rend()) continue;
            tag->complete = tags[*partner].complete = true;
            // A reverse iterator's base() lies one past its element, hence the - 1.
            open.erase(partner.base() - 1, open.end());
        } else if (tag->kind != TagKind::Quad) {
            // The index that the push_back below will give this tag. An index stays valid when the
            // vector reallocates.
            open.push_back(tags.size());
        }
        tags.push_back(*tag);
    }
    std::erase_if(tags, [](const Tag& tag) { return !tag.complete; });
    return tags;
}

TextStyle Applied(TextStyle style, const Tag& tag) {
    if (tag.kind == TagKind::Bold) style.bold = true;
    if (tag.kind == TagKind::Italic) style.italic = true;
    if (tag.kind == TagKind::Color) style.color = tag.color;
    if (tag.size > 0) style.size = tag.size;
    return style;
}

Kind KindOf(char32_t c) {
    // Line breaks and tabs are below 0x20 too, so they have to be picked out before the test for
    // control characters.
    if (c == U'\n') return Kind::LineBreak;
    if (c == U' ' || c == U'\t' || c == U'\u3000') return Kind::Blank;
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    const bool zeroWidth = (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
    return control || zeroWidth ? Kind::Hidden : Kind::Glyph;
}

void AppendPlain(std::u16string_view text, const TextStyle& style, std::vector<StyledUnit>& units) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (base::IsHighSurrogate(text[i]) && i + 1 < text.size() && base::IsLowSurrogate(text[i + 1])) {
            units.push_back({Kind::Glyph, base::CombineSurrogates(text[i], text[i + 1]), style});
            // The pair takes two units of the text, so a hidden entry stands for its second half.
            units.push_back({Kind::Hidden, 0, style});
            ++i;
        } else {
            units.push_back({KindOf(text[i]), text[i], style});
        }
    }
}

}  // namespace

std::vector<StyledUnit> StyleText(std::u16string_view text, const TextSettings& settings) {
    const bool both = settings.fontStyle == FontStyle::BoldAndItalic;
    // The bottom entry is the text's own style. Complete tags are nested, so each closing tag pops
    // what its partner pushed and this one stays.
    std::vector<TextStyle> styles{{.color = settings.color,
                                   .bold = both || settings.fontStyle == FontStyle::Bold,
                                   .italic = both || settings.fontStyle == FontStyle::Italic}};
    std::vector<StyledUnit> units;
    units.reserve(text.size());

    for (const Tag& tag : settings.richText ? FindTags(text) : std::vector<Tag>()) {
        AppendPlain(text.substr(units.size(), tag.start - units.size()), styles.back(), units);
        if (tag.kind == TagKind::Quad) {
            units.push_back({Kind::Quad, 0, Applied(styles.back(), tag), tag.quadSize});
        } else if (tag.closes) {
            styles.pop_back();
        } else {
            styles.push_back(Applied(styles.back(), tag));
        }
        // Hides the tag's units, which for a quad are those after the first. "<b>" at 0 fills
        // entries 0 to 2, so the text after it starts at entry 3.
        units.resize(tag.start + tag.length, {Kind::Hidden, 0, styles.back()});
    }
    AppendPlain(text.substr(units.size()), styles.back(), units);
    return units;
}

}  // namespace rivod::engine
