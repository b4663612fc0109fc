/*
 * Lays out a string as a row of images from left to right, one for each UTF-16 unit, and fits its
 * own width to them. Images are cloned from RawImg on demand and kept: a shorter text disables the
 * surplus, and a longer one enables it again.
 */
#include "widgets/text/image_text.h"

#include "base/utf16.h"
#include "engine/canvas/graphics/image.h"
#include "engine/core/scene_object.h"
#include "ui/root/image_sprites.h"

namespace rivod {

RIVOD_COMPONENT(UIImageText, "UIImageText");

void UIImageText::Describe(engine::Fields<UIImageText>& fields) {
    fields.Add("RawImg", &UIImageText::RawImg)
        .Add("zeroSpriteId", &UIImageText::m_zeroSpriteId)
        .Add("atlasType", &UIImageText::m_atlasType)
        .Add("spacing", &UIImageText::m_spacing)
        .Add("images", &UIImageText::m_images);
}

void UIImageText::SetValue(int value) {
    SetValue(std::to_string(value));
}

void UIImageText::SetValue(std::string_view text) {
    // Puts the model itself first in the row, so that ImageAt doesn't clone it for the first
    // character.
    if (m_images.empty() && RawImg) m_images.push_back(RawImg);
    const std::u16string characters = base::ToUtf16(text).substr(0, kMaxCharacters);
    float x = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const engine::Handle<engine::Image> image = ImageAt(i);
        image->SetEnabled(true);
        // With a zero sprite of 100, "7" shows 107 and "-", three codes below "0", shows 97.
        SetImageSprite(image, m_atlasType, m_zeroSpriteId + characters[i] - u'0');
        const float width = image->PreferredSize(engine::Axis::Horizontal);
        image->GetRectTransform()->SetInsetFromEdge(engine::Edge::Left, x, width);
        x += width + m_spacing;
    }
    for (std::size_t i = characters.size(); i < m_images.size(); ++i) {
        if (m_images[i]) m_images[i]->SetEnabled(false);
    }
    // The loop adds a spacing after the last image too: three of width 20 with spacing 2 reach 66,
    // and the row is 64.
    GetRectTransform()->SetSizeKeepingAnchors(engine::Axis::Horizontal, x - m_spacing);
}

void UIImageText::SetSprite(int spriteId) {
    const engine::Handle<engine::Image> image = RawImg;
    SetImageSprite(image, m_atlasType, spriteId, [image] { image->SetNativeSize(); });
}

// The index may be at most one past the end, which holds as SetValue counts upwards.
engine::Handle<engine::Image> UIImageText::ImageAt(std::size_t index) {
    if (index == m_images.size()) m_images.emplace_back();
    if (!m_images[index]) m_images[index] = engine::Instantiate(RawImg, GetTransform());
    return m_images[index];
}

}  // namespace rivod
