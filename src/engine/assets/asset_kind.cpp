/*
 * Keeps the process-wide list of file kinds that static initializers fill, picks the kind for a
 * file name by its ending, and gives the size that a load is weighed by.
 */
#include "engine/assets/asset_kind.h"

#include <deque>

#include "base/json_bound.h"
#include "base/strings.h"
#include "engine/assets/text_asset.h"

namespace rivod::engine {
namespace {

/// Filled before main, and then only read.
std::deque<AssetKind>& Kinds() {
    // Built on first use, so registrations in other source files work in whatever order their
    // initializers run.
    static std::deque<AssetKind> kinds;
    return kinds;
}

std::vector<std::shared_ptr<Asset>> LoadText(const AssetSource& source) {
    return {std::make_shared<TextAsset>(std::string(source.bytes))};
}

}  // namespace

std::size_t AssetKind::Declared(const std::string& bytes) const {
    if (!declares) return bytes.size();
    try {
        return declares(bytes);
    } catch (const std::exception&) {
        // The load refuses such a file before it makes anything.
        return bytes.size();
    }
}

std::size_t AssetKind::DeclaredByJson(const std::string& bytes) {
    return bytes.size() + base::JsonParseBound(bytes);
}

bool AssetKind::Register(AssetKind kind) {
    Kinds().push_back(std::move(kind));
    return true;
}

const std::deque<AssetKind>& AssetKind::All() {
    return Kinds();
}

const AssetKind& AssetKind::ForFile(std::string_view fileName) {
    static const AssetKind text{"Text", {}, &LoadText};
    const std::string lower = base::ToLower(fileName);
    for (const AssetKind& kind : Kinds()) {
        // The first registered match wins: "Hero.GLTF" is lowered and matches ".gltf". The
        // reference stays good because push_back on a deque moves no elements.
        if (std::ranges::any_of(kind.extensions, [&](std::string_view ending) { return lower.ends_with(ending); })) {
            return kind;
        }
    }
    return text;
}

}  // namespace rivod::engine
