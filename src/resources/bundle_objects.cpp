/*
 * Derives short names from bundle and asset paths, and creates instances of templates.
 */
#include "resources/bundle_objects.h"

#include "base/strings.h"

namespace rivod {
namespace {

std::string_view AfterLastSlash(std::string_view path) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

std::string FullABNameToShortABName(std::string_view fullName) {
    return base::Replace(AfterLastSlash(fullName), ".host3d", "");
}

std::string FullAssetNameToShortAssetName(std::string_view fullName) {
    const std::string_view file = AfterLastSlash(fullName);
    // Only the last suffix goes: "a/b.c.png" gives "b.c". A name without a dot stays whole.
    return std::string(file.substr(0, file.rfind('.')));
}

engine::Handle<engine::SceneObject> InstantiateObject(engine::Handle<engine::SceneObject> prefab, std::string name,
                                                      engine::Handle<engine::Transform> parent) {
    if (!prefab) return {};
    const auto instance = engine::Instantiate(prefab, parent);
    instance->SetName(std::move(name));
    const auto transform = instance->GetTransform();
    // Local values are relative to the parent, so this overrides whatever placement the template
    // brought along.
    transform->SetLocalScale({1, 1, 1});
    transform->SetLocalPosition({});
    transform->SetLocalRotation(engine::Quaternion::Identity());
    return instance;
}

}  // namespace rivod
