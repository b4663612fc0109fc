#include "ui/root/image_sprites.h"

#include "engine/canvas/graphics/image.h"
#include "engine/core/core.h"
#include "resources/bundles/asset_bundle_module.h"

namespace rivod {
namespace {

using Row = std::pair<UIConfigTypeEnum, int>;

/// The row that each image waits for.
struct WantedSprites : std::unordered_map<engine::Handle<engine::Image>, Row> {};

}  // namespace

void SetImageSprite(engine::Handle<engine::Image> image, UIConfigTypeEnum type, int id, base::Action<> onSet) {
    if (!image) return base::LogError("ChangeImageSprite error: image is null");
    WantedSprites& wanted = engine::Service<WantedSprites>();
    std::erase_if(wanted, [](const auto& entry) { return !entry.first; });
    const Row row = wanted[image] = {type, id};
    AssetBundleModule::GetInst()->LoadSprite(
        type, id, [&wanted, image, row, onSet](std::shared_ptr<engine::Sprite> sprite) {
            const auto request = wanted.find(image);
            if (!image || !sprite || request == wanted.end() || request->second != row) return;
            wanted.erase(request);
            image->SetSprite(std::move(sprite));
            onSet();
        });
}

}  // namespace rivod
