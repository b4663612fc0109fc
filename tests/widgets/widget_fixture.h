#pragma once

#include "base/strings.h"
#include "support/content.h"
#include "support/game_test.h"
#include "support/interface.h"
#include "support/near.h"

namespace rivod::test {

/// A game with a canvas on which a unit is a pixel, and a list of the calls that a test's callbacks have noted.
class WidgetTest : public GameTest {
protected:
    using Object = engine::Handle<engine::SceneObject>;

    WidgetTest() {
        StartGame();
        m_canvas = MakeCanvas();
        Frames();
        Lua(R"(
            notes = {}
            function Note(...)
                local parts = {}
                for i = 1, select("#", ...) do
                    local value = select(i, ...)
                    parts[i] = type(value) == "userdata" and "object" or type(value) == "table" and "table" or tostring(value)
                end
                notes[#notes + 1] = table.concat(parts, " ")
            end)");
    }

    Object Put(const std::string& json) const { return Spawn(json, m_canvas); }

    /// A scroll view of 300 x 300 in the screen's middle, whose content "View/Content" hangs from its top left corner.
    /// Beside it lie the templates "Item" and "Header", and the bar "Bar". `beside` are its further components.
    Object PutView(const std::string& scrollFields, const std::string& beside, const std::string& inContent = "",
                   const std::string& name = "View") const {
        const std::string item =
            R"("active": false, "rect": {"anchor": "top-left"}, "components": [{"type": "Image"}])";
        return Put(R"({"name": ")" + name + R"(", "rect": {"size": [300, 300]}, "components": [{"type": "Image"},
            {"type": "ReScrollRect", "content": "Content", )" +
                   scrollFields + "}, " + beside + R"(], "children": [
            {"name": "Content", "rect": {"anchor": "top-left", "size": [300, 300]})" +
                   inContent + R"(},
            {"name": "Item", )" +
                   item + R"(}, {"name": "Header", )" + item + R"(},
            {"name": "Bar", "rect": {"size": [0, 0]}, "components": [{"type": "Scrollbar"}]}]})");
    }

    static engine::RectTransform& Content() { return *Find<engine::RectTransform>("View/Content"); }

    void ScrollTo(float x, float y) {
        Content().SetAnchoredPosition({x, y});
        Frames();
    }

    /// The names of an object's active children, sorted.
    static std::string Shown(std::string_view path = "View/Content") {
        std::vector<std::string> names;
        for (const auto child : Find<engine::Transform>(path)->Children()) {
            if (child->Object()->ActiveSelf()) names.push_back(child->Name());
        }
        std::ranges::sort(names, {}, [](const std::string& name) { return std::pair(name.size(), name); });
        return base::Join(names, " ");
    }

    /// A script function that notes its arguments after the label.
    static ScriptFunctionRef Noting(const std::string& label) {
        return Eval("function(...) Note('" + label + "', ...) end").AsFunction();
    }
    static void Note(const std::string& text) { Lua("Note('" + text + "')"); }
    static std::string TakeNotes() {
        const std::string notes = Eval("table.concat(notes, ', ')").ToString();
        Lua("notes = {}");
        return notes;
    }

    static constexpr engine::Vector2 kMiddle{667, 375};
    static constexpr const char* kVertical = R"("horizontal": false, "verticalScrollbar": "Bar")";
    static constexpr const char* kHorizontal = R"("vertical": false, "horizontalScrollbar": "Bar")";

    engine::Handle<engine::RectTransform> m_canvas;
};

}  // namespace rivod::test
