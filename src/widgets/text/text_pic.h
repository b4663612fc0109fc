#pragma once

#include "engine/core/event.h"
#include "script/values.h"
#include "widgets/text/link_text.h"

namespace rivod {
namespace engine {
class Image;
class Sprite;
}  // namespace engine

/// A text with links, and with a child image for each `<quad name=asset size=30 width=1 />`, whose sprite is the icon
/// that the sprite tables list under that asset name.
class TextPic : public LinkText {
public:
    using HrefClickEvent = engine::Event<std::string>;

    static void Describe(engine::Fields<TextPic>& fields);

    /// Also brings the images up to date.
    void SetVerticesDirty() override;
    void OnPointerClick(engine::PointerEventData& event) override;

    /// Raised with the name of the link that was clicked.
    HrefClickEvent onHrefClick;
    /// Called after it with that name, the middle of the link's box, the click in world space and the text's middle.
    ScriptFunctionRef luaFunction;

private:
    struct Picture {
        engine::Handle<engine::Image> image;
        /// The name in its tag: a load of any other is outdated.
        std::string name;
        /// Where its tag starts in the shown text; negative while it is unused.
        int unit = -1;
    };

    void OnPopulateMesh(engine::VertexBuffer& mesh) override;

    void UpdatePictures();
    Picture& PictureAt(std::size_t index);
    void LoadSprite(engine::Handle<engine::Image> image, const std::string& name);
    void OnSpriteLoaded(engine::Handle<engine::Image> image, const std::string& name,
                        std::shared_ptr<engine::Sprite> sprite);

    std::vector<Picture> m_pictures;
};

}  // namespace rivod
