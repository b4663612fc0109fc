#include "ui/root/image_sprites.h"

#include "engine/canvas/controls/selectable.h"
#include "engine/canvas/graphics/image.h"
#include "engine/core/core.h"
#include "resources/bundles/asset_bundle_module.h"

namespace rivod {
namespace {

using SpritePtr = std::shared_ptr<engine::Sprite>;
using Row = std::pair<UIConfigTypeEnum, int>;
/// A component, and which of its sprites.
using Slot = std::pair<engine::Handle<engine::Component>, int>;

/// The row that each slot waits for.
struct WantedSprites : std::vector<std::pair<Slot, Row>> {};

/// Calls `use` unless the load fails, the component is gone, or the slot has been asked for another row since.
void RequestSprite(Slot slot, Row row, base::Action<SpritePtr> use) {
    WantedSprites& wanted = engine::Service<WantedSprites>();
    std::erase_if(wanted, [&](const auto& entry) { return !entry.first.first || entry.first == slot; });
    const auto request = wanted.emplace_back(slot, row);
    AssetBundleModule::GetInst()->LoadSprite(row.first, row.second, [&wanted, request, use](SpritePtr sprite) {
        if (sprite && std::erase(wanted, request) > 0 && request.first.first) use(std::move(sprite));
    });
}

}  // namespace

void SetImageSprite(engine::Handle<engine::Image> image, UIConfigTypeEnum type, int id, base::Action<> onSet) {
    if (!image) return base::LogError("ChangeImageSprite error: image is null");
    RequestSprite({image, 0}, {type, id}, [image, onSet](SpritePtr sprite) {
        image->SetSprite(std::move(sprite));
        onSet();
    });
}

void SetStateSprite(engine::Handle<engine::Selectable> control, ButtonState state, UIConfigTypeEnum type, int id) {
    RequestSprite({control, static_cast<int>(state)}, {type, id}, [control, state](SpritePtr sprite) {
        engine::StateSprites sprites = control->Sprites();
        if (state == ButtonState::Highlighted) sprites.selected = sprite;
        if (state == ButtonState::Pressed) sprites.pressed = sprite;
        if (state == ButtonState::Disabled) sprites.disabled = sprite;
        control->SetSprites(sprites);
    });
}

}  // namespace rivod
