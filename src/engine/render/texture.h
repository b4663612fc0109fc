#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/process_memory.h"

namespace rivod::engine {

namespace gl {
class TextureObject;
}

enum class FilterMode { Point, Bilinear, Trilinear };
constexpr auto EnumNames(FilterMode) {
    using enum FilterMode;
    return Names<FilterMode>({{"Point", Point}, {"Bilinear", Bilinear}, {"Trilinear", Trilinear}});
}

enum class TextureWrapMode { Repeat, Clamp };
constexpr auto EnumNames(TextureWrapMode) {
    return Names<TextureWrapMode>({{"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp}});
}

/// What a shader can sample. Pixel (0, 0) and texture coordinate (0, 0) are at the lower left.
class Texture : public Asset {
public:
    static constexpr int kMaxSize = 8192;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    FilterMode Filter() const { return m_filter; }
    void SetFilter(FilterMode filter) { m_filter = filter; }
    TextureWrapMode Wrap() const { return m_wrap; }
    void SetWrap(TextureWrapMode wrap) { m_wrap = wrap; }

    /// The up-to-date copy on the graphics device, for the drawing code. Needs an open window.
    virtual gl::TextureObject& OnDevice() const = 0;

    /// What the graphics device holds for a picture of `bytesPerPixel` at this size, with its mip levels: the device
    /// pads each row to a whole cache line of 4-pixel blocks and each level to 4-row blocks, so that a picture one
    /// pixel wide takes sixteen times its bytes. The software renderer keeps it in memory.
    static std::size_t DeviceBytes(int width, int height, int bytesPerPixel, bool mipmaps = false);

protected:
    /// Throws Error for a size below 1 or above kMaxSize.
    void SetSize(int width, int height);

private:
    int m_width = 1;
    int m_height = 1;
    FilterMode m_filter = FilterMode::Bilinear;
    TextureWrapMode m_wrap = TextureWrapMode::Clamp;
};

/// Alpha8 samples as white with that alpha, so a glyph atlas needs no shader of its own.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4 };
constexpr auto EnumNames(TextureFormat) {
    using enum TextureFormat;
    return Names<TextureFormat>({{"Alpha8", Alpha8}, {"RGB24", RGB24}, {"RGBA32", RGBA32}});
}

/// A picture in memory. Changes reach the graphics device by themselves, when it is next drawn.
class Texture2D final : public Texture {
public:
    /// All bytes start as 0. Throws Error for a size below 1 or above kMaxSize.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
    ~Texture2D() override;

    /// Of a PNG or JPEG file's bytes, decoded within PictureFile's bounds. Throws Error for anything else or a damaged
    /// file, and ProcessMemory::NotEnoughMemory, before any row is made, when the size that the file declares does
    /// not fit under the process's ceiling. The texture limit applies to the result.
    static std::shared_ptr<Texture2D> Decode(std::string_view bytes, bool mipmaps = false);
    static const std::shared_ptr<Texture2D>& White();

    TextureFormat Format() const { return m_format; }
    /// Whether Quality::TextureLimit shrinks it.
    void SetFollowsTextureLimit(bool follows);

    /// Coordinates outside are clamped.
    Color32 Pixel(int x, int y) const;
    /// Coordinates outside are ignored.
    void SetPixel(int x, int y, Color32 color);
    /// Rows from the bottom up, without padding.
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }
    /// Overwrites a block with bytes laid out like Bytes(). Throws Error when it does not fit.
    void Write(int x, int y, int width, int height, std::span<const std::uint8_t> bytes);
    /// Pixels keep their coordinates, and new ones are 0.
    void Resize(int width, int height);

    /// Copies an area of the active render texture, or else of the screen, to (x, y). What lies outside is left out.
    void ReadPixels(Rect source, int x = 0, int y = 0);
    /// A PNG file of the picture. Inside a script's call it ends with the call's time limit.
    std::string EncodePng() const;

    std::shared_ptr<Asset> Clone() const override;
    gl::TextureObject& OnDevice() const override;

private:
    void OnDestroy() override;
    void MarkRows(int first, int count);
    std::size_t HeldBytes(int width, int height) const;
    /// Admits, inside a script's call, the pixels of a new size and their copy on the device, before either is made.
    /// Throws ProcessMemory::NotEnoughMemory when they don't fit under the ceiling.
    void AdmitSize(int width, int height);
    std::size_t Offset(int x, int y) const;

    TextureFormat m_format;
    bool m_mipmaps;
    bool m_followsLimit = false;
    std::vector<std::uint8_t> m_bytes;

    mutable std::unique_ptr<gl::TextureObject> m_object;
    /// What a script's picture was admitted for on the device, until its first draw makes it there.
    mutable ProcessMemory::Reservation m_deviceToMake;
    mutable int m_uploadedLimit = 0;
    mutable int m_staleBegin = 0;
    mutable int m_staleEnd = 0;
};

}  // namespace rivod::engine
