/*
 * Times the engine's PNG decoding against stb_image on the same files. The pictures are read into
 * memory first, so neither side pays for the disk. Both sides then turn each one into four bytes
 * per pixel in a shared buffer.
 */
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/picture_file.h"
#include "support/figures.h"

namespace {

/// Every PNG that the sample's art generator made, as the bundles hold them.
std::vector<std::string> SamplePictures() {
    std::vector<std::string> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SAMPLE_PICTURES)) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        pictures.push_back((std::stringstream() << file.rdbuf()).str());
    }
    // With no pictures both sides would do nothing and the comparison would mean nothing.
    if (pictures.empty()) throw std::runtime_error("build the sample first");
    return pictures;
}

}  // namespace

int main() {
    using namespace rivod;
    const std::vector<std::string> pictures = SamplePictures();
    std::size_t bytes = 0;
    for (const std::string& picture : pictures) bytes += picture.size();
    bench::Report("the sample's pictures", static_cast<double>(pictures.size()), "files");
    bench::Report("their bytes", static_cast<double>(bytes) / (1 << 20), "MB");

    std::vector<std::uint8_t> pixels;
    const auto decode = [&] {
        for (const std::string& picture : pictures) {
            engine::PictureFile file(picture);
            // The cast comes first, so the product is worked out in std::size_t and not in int.
            pixels.resize(static_cast<std::size_t>(file.Width()) * file.Height() * 4);
            // Tells the decoder where row y begins: in a picture 10 wide, row 3 starts at byte
            // 120.
            file.Decode([&](int y) { return &pixels[static_cast<std::size_t>(y) * file.Width() * 4]; });
        }
    };
    const auto decodeBefore = [&] {
        for (const std::string& picture : pictures) {
            int width = 0;
            int height = 0;
            // The last argument asks for four channels whatever the file holds, to match the other
            // side.
            stbi_uc* out = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(picture.data()),
                                                 static_cast<int>(picture.size()), &width, &height, nullptr, 4);
            if (!out) throw std::runtime_error("a sample picture would not decode");
            // stb_image returns a buffer of its own, so this side also pays for a copy before
            // freeing it.
            pixels.assign(out, out + static_cast<std::size_t>(width) * height * 4);
            stbi_image_free(out);
        }
    };
    bench::Compare({.figure = "decoding them within bounds",
                    .baseline = "by the decoder before",
                    .instructions = true,
                    .rounds = 9},
                   decode, decodeBefore);
}
