#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "engine/core/component.h"

namespace rivod::engine {

/// One file of a bundle, as its loader sees it.
struct AssetSource {
    /// The file's name without its last extension.
    std::string_view name;
    std::string_view bytes;
    /// The file's entry under "import" in its folder's bundle.json, such as a sprite's border; null without one.
    const base::Json& import;
    ReadContext& context;
};

/// A file of a source folder, as the packer shows it to AssetKind::bake.
struct BakeSource {
    std::string_view bytes;
    /// Loads from the sources being packed.
    ReadContext& context;
    /// The file's path within its bundle, such as "Hero/Hero.gltf".
    std::string_view path;
    /// Another file of the same bundle by its path there, as its author wrote it; null when there is none.
    std::function<const std::string*(std::string_view path)> findFile;
};

/// A kind of file that bundles hold. Each area registers its own with RIVOD_ASSET_KIND.
struct AssetKind {
    std::string_view name;
    /// With the dot, in lower case. A file whose extension no kind claims is a TextAsset.
    std::vector<std::string_view> extensions;
    /// Gives the file's main asset first, then any others. One left without a name gets the file's, so a picture
    /// gives a Texture and a Sprite of one name; a named one is found as "file#name" and, failing all else, by its own
    /// name. Throws Error for bad content. The packer loads everything once to check it, so a loader must work without
    /// a GL context or a sound device: upload on first use.
    std::vector<std::shared_ptr<Asset>> (*load)(const AssetSource& source);
    /// Optional: turns the source file into the bytes that are packed, and that `load` then gets.
    std::string (*bake)(const BakeSource& source) = nullptr;
    /// Optional: what `load` will make of the file, by what the file declares (a sound's header, a template's
    /// objects), in bytes. A script's load weighs it before anything is loaded; without it, the file's own size is
    /// weighed. Throws Error for a file that declares nothing readable, which `load` then refuses as well.
    std::size_t (*declares)(const std::string& bytes) = nullptr;

    /// What loading a file of this kind will make, by `declares`.
    std::size_t Declared(const std::string& bytes) const;
    /// A `declares` for a kind whose files are JSON: the text, and the most that parsing it makes. What the loader
    /// makes of the values is metered as it loads.
    static std::size_t DeclaredByJson(const std::string& bytes);

    static bool Register(AssetKind kind);
    static const AssetKind& ForFile(std::string_view fileName);
    /// Every kind that is registered, for a test that goes over them all.
    static const std::deque<AssetKind>& All();
};

}  // namespace rivod::engine

#define RIVOD_ASSET_KIND(...)                                              \
    [[maybe_unused]] static const bool RIVOD_JOIN(kRegistered, __LINE__) = \
        ::rivod::engine::AssetKind::Register({__VA_ARGS__})
