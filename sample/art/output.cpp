/*
 * Turns asset names into paths below the root and writes the files there. AddSprite also notes the
 * borders of sliced sprites, which WriteImportSettings later turns into one bundle.json per
 * bundle. The map of borders is the only state that changes after construction, so it alone is
 * guarded.
 */
#include "output.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "paint/picture.h"
#include "shape/model.h"

namespace rivod::art {

namespace {

// Splits at the first colon: "ui:a/b.png" gives "ui" and "a/b.png". Without a colon it throws.
std::pair<std::string, std::string> SplitName(const std::string& name) {
    const std::size_t colon = name.find(':');
    if (colon == name.npos) throw std::invalid_argument(name + " names no bundle");
    return {name.substr(0, colon), name.substr(colon + 1)};
}

}  // namespace

void Output::AddSprite(const std::string& name, const Picture& picture, Border border) {
    AddFile(name + ".png", picture.EncodePng());
    // A sprite without borders needs no entry, so a bundle that has none gets no bundle.json from
    // here.
    if (border.horizontal == 0 && border.vertical == 0) return;
    const auto [bundle, file] = SplitName(name + ".png");
    // Taken only after encoding and writing, so threads don't wait for each other's slow work.
    const std::lock_guard lock(m_mutex);
    m_borders[bundle][file] = border;
}

void Output::AddModel(const std::string& bundle, const Model& model) const {
    model.WriteGlb(PathOf(bundle + ":" + model.name + ".glb"));
}

void Output::AddFile(const std::string& nameWithExtension, std::string_view bytes) const {
    const std::filesystem::path path = PathOf(nameWithExtension);
    std::ofstream file(path, std::ios::binary);
    // Flushing before the check also catches errors that show up when buffered bytes reach the
    // disk. A file that failed to open ends up here too.
    if (!(file << bytes).flush()) throw std::runtime_error("can't write " + path.string());
}

std::filesystem::path Output::PathOf(const std::string& nameWithExtension) const {
    const auto [bundle, file] = SplitName(nameWithExtension);
    // "builtin" lies directly below the root, other bundles below "bundles".
    const std::filesystem::path path = (bundle == "builtin" ? m_root : m_root / "bundles") / bundle / file;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

void Output::WriteImportSettings() const {
    // Reads the map without the lock, so no thread may still be adding sprites.
    for (const auto& [bundle, borders] : m_borders) {
        std::ostringstream json;
        // Holds what goes before the next entry: the opening first, a comma from then on. That way
        // no comma follows the last one.
        const char* before = "{\"import\": {\n";
        for (const auto& [file, border] : borders) {
            // Each pair is written twice, once for either side: 8 and 4 become [8, 4, 8, 4].
            json << before << "  \"" << file << "\": {\"border\": [" << border.horizontal << ", " << border.vertical
                 << ", " << border.horizontal << ", " << border.vertical << "]}";
            before = ",\n";
        }
        json << "\n}}\n";
        AddFile(bundle + ":bundle.json", json.view());
    }
}

}  // namespace rivod::art
