#pragma once

#include "script/values.h"
#include "widgets/text/link_text.h"

namespace rivod {

/// A text that draws a picture for each token such as "[smile]" that the emoji table lists, and may have links.
/// A picture is a quad whose second texture coordinate addresses the atlas, so it needs a material that reads it.
/// Lines break, and preferred sizes are measured, as if the tokens were written out.
class EmojiText : public LinkText, public engine::RaycastFilter {
public:
    static void Describe(engine::Fields<EmojiText>& fields);

    /// While it is off, link tags are shown as written and the text takes no pointer hits.
    bool IsHandleHref() const { return m_handleHref; }
    void SetHandleHref(bool handle);

    bool IsRaycastLocationValid(engine::Vector2, engine::Handle<engine::Camera>) const override { return m_handleHref; }
    void OnPointerClick(engine::PointerEventData& event) override;

    /// Gets the name of the link that was clicked.
    ScriptFunctionRef HrefClickAction;

private:
    bool HandlesLinks() const override { return m_handleHref; }
    void OnPopulateMesh(engine::VertexBuffer& mesh) override;

    bool m_handleHref = false;
};

}  // namespace rivod
