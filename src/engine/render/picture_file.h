#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace rivod::engine {

/// A PNG or JPEG file, read by libpng or libjpeg-turbo within bounds, since its bytes come from outside.
///
/// The header is read first, and a size past `kMaxSide` on either side is refused before anything of the image is
/// made, so that the caller can weigh the declared size against the memory it may take. Decoding then makes the
/// declared rows and no more: a PNG is read row by row as its data arrives, so compressed data past the last row is
/// never inflated; a chunk that asks for more than `kLargestChunk` bytes, a JPEG of more than `kMostScans` scans, a
/// file that ends early and any warning about damaged data fail with an Error. The deadline of a script's call is
/// checked between rows and while a JPEG's scans are read, so a large picture can't hold a call past its time limit.
/// The decoders' own allocations are plain `malloc`; one that the system refuses fails with
/// ProcessMemory::NotEnoughMemory.
class PictureFile {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr std::size_t kLargestChunk = 1 << 20;
    static constexpr int kMostScans = 256;

    /// Reads the header. Throws Error for anything but a PNG or JPEG file, or for a bad or too large header.
    explicit PictureFile(std::string_view bytes);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// What the decoder holds beside the rows while it decodes: a progressive JPEG keeps all its coefficients.
    std::size_t WorkingBytes() const { return m_workingBytes; }
    /// What a texture decoded of the file makes, by the header: its pixels, the device's copy of them, and what the
    /// decoder holds beside them meanwhile.
    std::size_t TextureBytes() const {
        return 2 * static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4 + m_workingBytes;
    }

    /// Decodes 8-bit RGBA pixels, the top row first; `row(y)` gives where row y goes, room for Width() * 4 bytes.
    /// An interlaced PNG writes each row in several passes, and asks for it again each time. Throws Error for a
    /// damaged file, with what was written left in place. Once only.
    void Decode(const std::function<std::uint8_t*(int y)>& row);

private:
    struct Decoders;

    std::string_view m_bytes;
    std::unique_ptr<Decoders> m_decoders;
    int m_width = 0;
    int m_height = 0;
    std::size_t m_workingBytes = 0;
};

}  // namespace rivod::engine
