/*
 * Caps the largest size at the font size, so fitting can't enlarge the text, and reports no lines
 * while no character is visible.
 */
#include "widgets/text/shrink_text.h"

namespace rivod {

RIVOD_COMPONENT(ShrinkText, "ShrinkText");

int ShrinkText::VisibleLines() const {
    return Generator().VisibleCharacterCount() > 0 ? static_cast<int>(Generator().Lines().size()) : 0;
}

engine::TextSettings ShrinkText::GenerationSettings(engine::Vector2 extents) const {
    engine::TextSettings settings = Text::GenerationSettings(extents);
    settings.maxSize = settings.fontSize;
    return settings;
}

}  // namespace rivod
