#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/graphics/text.h"

namespace rivod::engine {

/// Plain rectangles over an input field's text: the caret, the selection, the line under a composition.
class InputFieldMarks : public Graphic {
public:
    void Show(std::vector<Rect> rects, Color color);

private:
    void OnPopulateMesh(VertexBuffer& mesh) override;

    std::vector<Rect> m_rects;
};

/// Shows on a label the part of an input field's text that fits, keeping the caret in view, and relates places on the
/// label to indices of the whole text.
class InputFieldView {
public:
    struct Content {
        /// As the player sees it: a password's asterisks, a composition's pending units.
        std::u16string units;
        int anchor = 0;
        int caret = 0;
        /// How many of the units before the caret are still being composed.
        int composed = 0;
        bool focused = false;
        bool multiLine = false;
        Color selectionColor;

        bool operator==(const Content&) const = default;
    };

    /// Lays out only when something changed. Call it every frame while focused, for the blinking.
    void Show(Text& label, Content content);
    /// Whether the label has changed since it was last laid out for.
    bool IsOutdated(const Text& label) const { return m_shape != ShapeOf(label); }

    /// The caret place nearest to a point in the label's space; just out of view for a point beyond the label.
    int IndexAt(Vector2 point) const;
    /// The place above (-1) or below (1) an index; the text's start or end where there is no such line.
    int IndexOnNextLine(int index, int step) const;
    /// In the label's space.
    Rect CaretRect() const;

private:
    struct LabelShape {
        int instanceId;
        Rect rect;
        float pixelsPerUnit;
        int fontSize;

        bool operator==(const LabelShape&) const = default;
    };

    static LabelShape ShapeOf(const Text& label);

    void LayOut(Text& label);
    void FitCharacters(float width);
    void FitLines(float height);
    /// One rectangle for each visible line of a range.
    std::vector<Rect> RectsOf(int from, int to) const;
    void ShowMarks(Text& label);

    Content m_content;
    std::optional<LabelShape> m_shape;
    /// The whole text, and the visible part from m_start to m_end as the label draws it.
    TextGenerator m_whole;
    TextGenerator m_visible;
    int m_start = 0;
    int m_end = 0;
    Handle<InputFieldMarks> m_marks;
    float m_changedAt = 0;
};

}  // namespace rivod::engine
