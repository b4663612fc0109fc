#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/graphics/text.h"

namespace rivod {

/// A link of a text, written `<a href=name>shown text</a>`.
struct HrefInfo {
    /// The first and the last of its vertices, at four for each unit of the shown text.
    int startIndex = 0;
    int endIndex = 0;
    std::string name;
    /// One for each line that it covers, in the text's own space.
    std::vector<engine::Rect> boxes;
};

/// What the texts with links share: they show their text without the link tags, and know where each link lies.
class LinkText : public engine::Text, public engine::PointerClickHandler {
public:
    /// The text that is laid out.
    const std::string& GetOutputText() const { return m_outputText; }
    /// Their boxes are those of the last mesh.
    const std::vector<HrefInfo>& Links() const { return m_links; }

    void SetVerticesDirty() override;

protected:
    struct LinkHit {
        std::string name;
        engine::Rect box;
    };

    /// When false, link tags are shown as written.
    virtual bool HandlesLinks() const { return true; }
    std::string_view ShownText() const override { return m_outputText; }
    void OnAfterRead() override { ReadLinks(); }

    /// `quadUnits` tells which unit of the shown text each quad of the mesh stands for, in rising order.
    void BuildLinkBoxes(const engine::VertexBuffer& mesh, std::span<const int> quadUnits);
    std::optional<LinkHit> LinkUnder(const engine::PointerEventData& event) const;

private:
    void ReadLinks();

    std::string m_outputText;
    std::vector<HrefInfo> m_links;
};

}  // namespace rivod
