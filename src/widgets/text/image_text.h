#pragma once

#include <string_view>
#include <vector>

#include "engine/canvas/canvas_component.h"
#include "framework/text/ui_config_type.h"

namespace rivod {
namespace engine {
class Image;
}

/// A number as a row of sprites, which sizes its own rectangle to the row. A character shows the sprite whose id is
/// as far from that of "0" as its code is. Template fields: "RawImg", "zeroSpriteId", "atlasType" and "spacing".
class UIImageText : public engine::CanvasComponent {
public:
    /// Further characters are left out.
    static constexpr int kMaxCharacters = 256;

    static void Describe(engine::Fields<UIImageText>& fields);

    /// Places each image by its present sprite: one that arrives later moves nothing until the next call.
    void SetValue(std::string_view text);
    void SetValue(int value);
    /// Shows one sprite, at its own size, in RawImg.
    void SetSprite(int spriteId);

    /// The first image of the row, and the model of the others. Its pivot is its left edge.
    engine::Handle<engine::Image> RawImg;

private:
    engine::Handle<engine::Image> ImageAt(std::size_t index);

    int m_zeroSpriteId = 0;
    UIConfigTypeEnum m_atlasType = UIConfigTypeEnum::UIOther;
    float m_spacing = 0;
    std::vector<engine::Handle<engine::Image>> m_images;
};

}  // namespace rivod
