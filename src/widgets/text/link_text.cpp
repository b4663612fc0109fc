/*
 * Strips link tags from the text, remembers which units of the shown text each link covers, and
 * later turns those ranges into boxes for hit tests. ReadLinks must come first, then a mesh made
 * from the shown text, then BuildLinkBoxes; LinkUnder searches what that left.
 */
#include "widgets/text/link_text.h"

#include "base/pattern.h"
#include "base/utf16.h"
#include "engine/canvas/rect_geometry.h"
#include "widgets/text/text_units.h"

namespace rivod {

using engine::Vector2;

void LinkText::SetVerticesDirty() {
    ReadLinks();
    Text::SetVerticesDirty();
}

void LinkText::ReadLinks() {
    static const base::Pattern kLink(R"((?s)<a href=([^>\n\s]+)>(.*?)</a>)");
    const std::string text = base::ToValidUtf8(GetText());
    m_outputText.clear();
    m_links.clear();

    int units = 0;
    const auto append = [&](std::string_view piece) {
        m_outputText += piece;
        units += base::Utf16Length(piece);
    };
    std::size_t read = 0;
    // Past the generator's limit no more links are sought, and the remaining text is appended with
    // its tags.
    while (HandlesLinks() && units < engine::TextGenerator::kMaxUnits) {
        const std::optional<base::PatternMatch> link = kLink.Find(text, read);
        if (!link) break;
        append(std::string_view(text).substr(read, link->Start() - read));
        const int start = units;
        append(link->Group(2));
        // For "ab<a href=x>cde</a>" the units 2 to 4 give the indices 8 and 19.
        m_links.push_back({.startIndex = 4 * start, .endIndex = 4 * units - 1, .name = std::string(link->Group(1))});
        read = link->End();
    }
    m_outputText.append(text, read);
}

void LinkText::BuildLinkBoxes(const engine::VertexBuffer& mesh, std::span<const int> quadUnits) {
    for (HrefInfo& link : m_links) {
        link.boxes.clear();
        int boxLine = -1;
        // A unit may have no quad of its own, so the search takes the first at or after the link's
        // start.
        auto quad = std::ranges::lower_bound(quadUnits, link.startIndex / 4);
        for (; quad != quadUnits.end() && 4 * *quad < link.endIndex; ++quad) {
            const std::span<const engine::Vertex> corners = mesh.Vertices().subspan(4 * (quad - quadUnits.begin()), 4);
            // Corners 0 and 2 are opposite, but either may be the lower one, hence the minimum and
            // maximum.
            Vector2 min = Vector2::Min(corners[0].position.XY(), corners[2].position.XY());
            Vector2 max = Vector2::Max(corners[0].position.XY(), corners[2].position.XY());
            if (min == max) continue;

            const int line = LineOf(Generator(), *quad);
            // Quads on one line merge into one box. The initial -1 matches no line, so back() is
            // never called on an empty list.
            if (std::exchange(boxLine, line) == line) {
                min = Vector2::Min(min, link.boxes.back().Min());
                max = Vector2::Max(max, link.boxes.back().Max());
                link.boxes.pop_back();
            }
            link.boxes.push_back(engine::Rect::MinMax(min, max));
        }
    }
}

std::optional<LinkText::LinkHit> LinkText::LinkUnder(const engine::PointerEventData& event) const {
    const auto point = engine::ScreenPointToLocalPoint(*GetRectTransform(), event.position, event.PressEventCamera());
    if (!point) return std::nullopt;
    for (const HrefInfo& link : m_links) {
        for (const engine::Rect& box : link.boxes) {
            if (box.Contains(*point)) return LinkHit{link.name, box};
        }
    }
    return std::nullopt;
}

}  // namespace rivod
