/*
 * Lays out a field's text and shows the part around the caret that fits the label. Show does the
 * work only when the content or the label's shape has changed: LayOut measures the whole text in
 * m_whole, picks the range from m_start to m_end, and lays that piece out again in m_visible.
 * Indices passed in and out belong to the whole text, so whatever reads m_visible shifts them by
 * m_start. The selection, the underline of composed text and the caret are rectangles on a child
 * of the label.
 */
#include "engine/canvas/controls/input_field_view.h"

#include <algorithm>

#include "base/utf16.h"
#include "engine/core/core.h"

namespace rivod::engine {
namespace {

constexpr float kCaretWidth = 2;
constexpr float kBlinkPeriod = 1.06f;

/// Reads a generator's lines and caret places by index, in its pixels. Indices are clamped to what it laid out.
class Layout {
public:
    explicit Layout(const TextGenerator& generator) : m_generator(generator) {}

    bool IsEmpty() const { return m_generator.Lines().empty() || m_generator.Characters().empty(); }
    int LineCount() const { return static_cast<int>(m_generator.Lines().size()); }
    const TextLine& Line(int line) const { return m_generator.Lines()[static_cast<std::size_t>(line)]; }
    float Bottom(int line) const { return Line(line).top - Line(line).height; }

    int LineOf(int index) const {
        const auto lines = m_generator.Lines();
        return std::max(
            0, static_cast<int>(std::ranges::upper_bound(lines, index, {}, &TextLine::start) - lines.begin()) - 1);
    }

    /// The last index at which the caret stands on that line.
    int LastOn(int line) const {
        return line + 1 < LineCount() ? Line(line + 1).start - 1 : m_generator.VisibleCharacterCount();
    }

    float X(int index) const { return Character(index).cursor.x; }
    float RightOf(int index) const { return X(index) + Character(index).width; }

private:
    const TextCharacter& Character(int index) const {
        // The entry at VisibleCharacterCount() is the caret's place after the last character. The
        // list must not be empty, hence the callers' IsEmpty tests.
        return m_generator.Characters()[static_cast<std::size_t>(Clamp(index, 0, m_generator.VisibleCharacterCount()))];
    }

    const TextGenerator& m_generator;
};

}  // namespace

RIVOD_COMPONENT(InputFieldMarks, "HostEngine.UI.InputFieldMarks");

void InputFieldMarks::Show(std::vector<Rect> rects, Color color) {
    m_rects = std::move(rects);
    SetColor(color);
    // The rectangles may have changed while the colour stayed the same.
    SetVerticesDirty();
}

void InputFieldMarks::OnPopulateMesh(VertexBuffer& mesh) {
    for (const Rect& rect : m_rects) mesh.AddRect(rect, GetColor());
}

InputFieldView::LabelShape InputFieldView::ShapeOf(const Text& label) {
    return {label.InstanceId(), label.GetRectTransform()->LocalRect(), label.PixelsPerUnit(), label.FontSize()};
}

void InputFieldView::Show(Text& label, Content content) {
    if (content != m_content || IsOutdated(label)) {
        m_content = std::move(content);
        // Must be set before LayOut and RectsOf, which read it.
        m_shape = ShapeOf(label);
        // Restarts the blinking, so the caret is lit right after every key or move.
        m_changedAt = Time::UnscaledNow();
        LayOut(label);
        ShowMarks(label);
    }
    if (!m_marks) return;
    const bool blinks = m_content.anchor == m_content.caret && m_content.composed == 0;
    // The caret is lit for the first 0.53 seconds of each period and dark for the rest.
    const bool dark = blinks && Repeat(Time::UnscaledNow() - m_changedAt, kBlinkPeriod) >= kBlinkPeriod / 2;
    m_marks->SetTint(dark ? Color::Clear() : Color::White());
}

void InputFieldView::LayOut(Text& label) {
    // Tags must count as plain characters, or the indices of the layout would not match those of
    // the text.
    label.SetSupportRichText(false);
    label.SetBestFit(false);
    label.SetHorizontalOverflow(m_content.multiLine ? HorizontalWrap::Wrap : HorizontalWrap::Overflow);
    label.SetVerticalOverflow(VerticalWrap::Overflow);
    const TextSettings settings = label.GenerationSettings(m_shape->rect.Size());

    const std::u16string_view units = m_content.units;
    m_whole.LayOut(base::ToUtf8(units), settings);
    // Without focus the text is shown from its beginning. With it, the old start is kept, so the
    // text scrolls no more than it must.
    if (!m_content.focused) m_start = 0;
    // The layout measures in pixels, the label's rectangle in its own units.
    const Vector2 room = m_shape->rect.Size() * m_shape->pixelsPerUnit;
    if (Layout(m_whole).IsEmpty()) {
        m_start = 0;
        m_end = static_cast<int>(units.size());
    } else if (m_content.multiLine) {
        FitLines(room.y);
    } else {
        FitCharacters(room.x);
    }

    label.SetText(
        base::ToUtf8(units.substr(static_cast<std::size_t>(m_start), static_cast<std::size_t>(m_end - m_start))));
    // Pointer hits and marks are read from this second layout, which holds exactly what the label
    // shows.
    m_visible.LayOut(label.GetText(), settings);
}

void InputFieldView::FitCharacters(float width) {
    const Layout layout(m_whole);
    const int length = m_whole.VisibleCharacterCount();
    const int caret = m_content.focused ? std::min(m_content.caret, length) : 0;
    const auto fits = [&](int from, int to) { return layout.X(to) - layout.X(from) <= width; };
    const auto splitsPair = [&](int index) {
        return base::IsLowSurrogate(m_content.units[static_cast<std::size_t>(index)]);
    };

    // The start moves right until the caret fits, then left while the whole rest of the text still
    // fits. With characters 10 wide, room for 50 and 10 characters, a caret at 8 moves the start
    // from 0 to 3. If the text then shrinks to 6, the start goes back to 1, so that no room is
    // wasted.
    m_start = std::min(m_start, caret);
    while (m_start < caret && !fits(m_start, caret)) ++m_start;
    while (m_start > 0 && fits(m_start - 1, length)) --m_start;
    // Both ends move inwards off the middle of a surrogate pair, so the label never gets half of
    // one.
    if (splitsPair(m_start)) ++m_start;
    m_end = std::max(m_start, caret);
    while (m_end < length && fits(m_start, m_end + 1)) ++m_end;
    if (splitsPair(m_end)) --m_end;
}

void InputFieldView::FitLines(float height) {
    const Layout layout(m_whole);
    const int lastLine = layout.LineCount() - 1;
    const int caretLine = m_content.focused ? layout.LineOf(m_content.caret) : 0;
    const auto fits = [&](int from, int to) { return layout.Line(from).top - layout.Bottom(to) <= height; };

    // The same scrolling as in FitCharacters, by whole lines.
    int first = std::min(layout.LineOf(m_start), caretLine);
    while (first < caretLine && !fits(first, caretLine)) ++first;
    while (first > 0 && fits(first - 1, lastLine)) --first;
    int last = caretLine;
    while (last < lastLine && fits(first, last + 1)) ++last;

    m_start = layout.Line(first).start;
    // This is the line's last unit, left out so far. If "abcd" wraps after "ab", the end goes from
    // 1 to 2; in "ab\ncd" it stays at 2, before the break.
    m_end = layout.LastOn(last);
    // A line that wraps keeps its last unit; one that ends in a break would open another with it.
    if (last < lastLine && m_content.units[static_cast<std::size_t>(m_end)] != u'\n') ++m_end;
}

int InputFieldView::IndexAt(Vector2 point) const {
    const Layout layout(m_visible);
    if (!m_shape || layout.IsEmpty()) return 0;
    const Rect& rect = m_shape->rect;
    // A point beyond the edge gives an index just outside the shown part, so dragging there
    // scrolls the text. The result can be -1 or exceed the length, and the caller has to clamp it.
    if (m_content.multiLine ? point.y > rect.YMax() && m_start > 0 : point.x < rect.XMin()) return m_start - 1;
    if (m_content.multiLine ? point.y < rect.YMin() && m_end < std::ssize(m_content.units) : point.x > rect.XMax()) {
        return m_end + 1;
    }

    const Vector2 pixel = point * m_shape->pixelsPerUnit;
    // A point below the last line counts as on it.
    int line = 0;
    while (line + 1 < layout.LineCount() && pixel.y < layout.Bottom(line)) ++line;
    // The caret goes to the nearer side of a character: for one at 10 with width 8, pixel 13 gives
    // the place before it and 15 the place after.
    int index = layout.Line(line).start;
    while (index < layout.LastOn(line) && pixel.x > (layout.X(index) + layout.RightOf(index)) / 2) ++index;
    return m_start + index;
}

int InputFieldView::IndexOnNextLine(int index, int step) const {
    // Uses the whole text, because the line to reach may lie outside the shown part.
    const Layout layout(m_whole);
    const int line = layout.LineOf(index) + step;
    if (line < 0) return 0;
    if (layout.IsEmpty() || line >= layout.LineCount()) return static_cast<int>(m_content.units.size());
    // Takes the first place that is not left of the old one, or else the end of the line. With
    // places at 0, 20 and 40, a caret at 30 lands on 40. No column is remembered, so passing
    // through a short line loses it.
    int target = layout.Line(line).start;
    while (target < layout.LastOn(line) && layout.X(target) < layout.X(index)) ++target;
    return target;
}

Rect InputFieldView::CaretRect() const {
    const Layout layout(m_visible);
    if (!m_shape || layout.IsEmpty()) return {};
    const int index = m_content.caret - m_start;
    const int line = layout.LineOf(index);
    const float scale = m_shape->pixelsPerUnit;
    return {layout.X(index) / scale - kCaretWidth / 2, layout.Bottom(line) / scale, kCaretWidth,
            layout.Line(line).height / scale};
}

std::vector<Rect> InputFieldView::RectsOf(int from, int to) const {
    const Layout layout(m_visible);
    std::vector<Rect> rects;
    for (int line = 0; !layout.IsEmpty() && line < layout.LineCount(); ++line) {
        // One rectangle for each line that the range touches. `to` is exclusive and `last`
        // inclusive: with m_start 2, the range 3 to 6 covers the visible characters 1 to 3. An
        // empty range gives no rectangles.
        const int first = std::max(from - m_start, layout.Line(line).start);
        const int last = std::min(std::min(to, m_end) - m_start - 1, layout.LastOn(line));
        if (first > last) continue;
        rects.push_back(Rect::MinMax(Vector2(layout.X(first), layout.Bottom(line)) / m_shape->pixelsPerUnit,
                                     Vector2(layout.RightOf(last), layout.Line(line).top) / m_shape->pixelsPerUnit));
    }
    return rects;
}

void InputFieldView::ShowMarks(Text& label) {
    if (m_marks) m_marks->Object()->SetActive(m_content.focused);
    if (!m_content.focused) return;

    // A cloned field brings the original's marks along.
    m_marks = label.GetComponentInChildren<InputFieldMarks>(true);
    if (!m_marks) {
        const Handle<SceneObject> object = SceneObject::Create("Caret", label.GetTransform());
        object->SetLayer(label.Object()->Layer());
        m_marks = object->AddComponent<InputFieldMarks>();
        m_marks->SetRaycastTarget(false);
    }
    m_marks->Object()->SetActive(true);
    // The same pivot and size give the marks the label's local coordinates, in which the
    // rectangles are measured.
    m_marks->GetRectTransform()->SetPivot(label.GetRectTransform()->Pivot());
    m_marks->GetRectTransform()->Stretch();

    const auto [from, to] = std::minmax(m_content.anchor, m_content.caret);
    // A selection is shown in place of the caret.
    if (from != to) {
        m_marks->Show(RectsOf(from, to), m_content.selectionColor);
        return;
    }
    std::vector<Rect> rects = RectsOf(to - m_content.composed, to);
    // Cuts each rectangle down to a thin strip at the bottom of its line. Without composed text
    // there are none, and only the caret is drawn.
    for (Rect& underline : rects) underline.height = kCaretWidth;
    rects.push_back(CaretRect());
    m_marks->Show(std::move(rects), label.GetColor());
}

}  // namespace rivod::engine
