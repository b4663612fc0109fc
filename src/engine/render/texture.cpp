#include "engine/render/texture.h"

#include <stb_image_resize.h>

#include "engine/core/frame_watch.h"
#include "engine/core/process_memory.h"
#include "engine/core/script_work.h"
#include "engine/platform/window.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/picture_file.h"
#include "engine/render/png_rows.h"
#include "engine/render/quality.h"
#include "engine/render/screen_drawer.h"

namespace rivod::engine {
namespace {

static_assert(PictureFile::kMaxSide == Texture::kMaxSize);

struct WhiteTexture {
    std::shared_ptr<Texture2D> texture;
};

int BytesPerPixel(TextureFormat format) {
    return static_cast<int>(format);
}

/// Where the bytes of a colour start that a format stores.
const void* FirstByte(const Color32& color, TextureFormat format) {
    return format == TextureFormat::Alpha8 ? static_cast<const void*>(&color.a) : &color;
}

}  // namespace

std::size_t Texture::DeviceBytes(int width, int height, int bytesPerPixel, bool mipmaps) {
    constexpr std::size_t kBlock = 4;
    constexpr std::size_t kLine = 64;
    const auto up = [](std::size_t value, std::size_t step) { return (value + step - 1) / step * step; };
    // The device keeps three channels in four bytes.
    const std::size_t pixelBytes = bytesPerPixel == 3 ? 4 : static_cast<std::size_t>(std::max(bytesPerPixel, 1));
    std::size_t bytes = 0;
    for (std::size_t w = std::max(width, 1), h = std::max(height, 1);;
         w = std::max<std::size_t>(w / 2, 1), h = std::max<std::size_t>(h / 2, 1)) {
        bytes += up(up(w, kBlock) * pixelBytes, kLine) * up(h, kBlock);
        if (!mipmaps || (w == 1 && h == 1)) return bytes;
    }
}

void Texture::SetSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        throw base::Error("a texture can't be {0} x {1}", width, height);
    }
    m_width = width;
    m_height = height;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps) : m_format(format), m_mipmaps(mipmaps) {
    if (NameOf(format).empty()) throw base::Error("unknown texture format {0}", format);
    SetSize(width, height);
    AdmitSize(width, height);
    m_bytes.resize(Offset(0, height));
}

void Texture2D::AdmitSize(int width, int height) {
    // Only what a script's call creates for it is admitted; the client's own pictures, made for itself inside such
    // a call, as a font's atlas is, are its own work.
    if (!HostMemory::Charges()) return ChargeFor(HeldBytes(width, height));
    const std::size_t pixels =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel(m_format);
    const std::size_t device = DeviceBytes(width, height, BytesPerPixel(m_format), m_mipmaps);
    ProcessMemory::Reservation admitted = ProcessMemory::Admit(pixels + device);
    ChargeFor(HeldBytes(width, height));
    // The pixels are made at once, by the caller; the device's copy at the first draw.
    admitted.Made(static_cast<std::int64_t>(pixels));
    m_deviceToMake = std::move(admitted);
}

Texture2D::~Texture2D() = default;

std::shared_ptr<Texture2D> Texture2D::Decode(std::string_view bytes, bool mipmaps) {
    PictureFile file(bytes);
    // What the header declares is weighed before any row is made, since a small file can declare a large picture.
    // Only a picture for a script is refused, in its call or in the load that it started: the client's own pictures
    // (its box's among them) are always made.
    const std::size_t needs =
        2 * static_cast<std::size_t>(file.Width()) * static_cast<std::size_t>(file.Height()) * 4 + file.WorkingBytes();
    if (ScriptWork::Runs() && !ProcessMemory::Fits(needs) && !ProcessMemory::FitsNow(needs)) {
        // Work refused at the ceiling: the client's watch stops a game that holds the process there.
        FrameWatch::NoteCeilingRefusal();
        throw ProcessMemory::NotEnoughMemory();
    }
    auto texture = std::make_shared<Texture2D>(file.Width(), file.Height(), TextureFormat::RGBA32, mipmaps);
    const int height = texture->Height();
    // A file's rows run from the top down.
    file.Decode([&](int y) { return &texture->m_bytes[texture->Offset(0, height - 1 - y)]; });
    texture->MarkRows(0, height);
    texture->SetFollowsTextureLimit(true);
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    std::shared_ptr<Texture2D>& white = Service<WhiteTexture>().texture;
    if (!IsAlive(white)) {
        white = std::make_shared<Texture2D>(1, 1);
        white->SetName("White");
        white->SetPixel(0, 0, Color32::White());
    }
    return white;
}

void Texture2D::SetFollowsTextureLimit(bool follows) {
    m_followsLimit = follows;
}

std::size_t Texture2D::Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * Width() + x) * BytesPerPixel(m_format);
}

Color32 Texture2D::Pixel(int x, int y) const {
    const std::uint8_t* bytes = &m_bytes[Offset(Clamp(x, 0, Width() - 1), Clamp(y, 0, Height() - 1))];
    switch (m_format) {
        case TextureFormat::Alpha8: return {255, 255, 255, bytes[0]};
        case TextureFormat::RGB24: return {bytes[0], bytes[1], bytes[2]};
        default: return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    std::memcpy(&m_bytes[Offset(x, y)], FirstByte(color, m_format), BytesPerPixel(m_format));
    MarkRows(y, 1);
}

void Texture2D::Write(int x, int y, int width, int height, std::span<const std::uint8_t> bytes) {
    const bool fits = x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= Width() - x && height <= Height() - y;
    if (!fits || bytes.size() < Offset(width, 0) * height) throw base::Error("the block does not fit the texture");
    const std::size_t row = Offset(width, 0);
    for (int i = 0; i < height; ++i) std::copy_n(bytes.data() + i * row, row, m_bytes.data() + Offset(x, y + i));
    MarkRows(y, height);
}

void Texture2D::Resize(int width, int height) {
    const std::size_t oldRow = Offset(0, 1);
    const int keptRows = std::min(height, Height());
    const int oldWidth = Width();
    const int oldHeight = Height();
    SetSize(width, height);
    try {
        AdmitSize(width, height);
    } catch (...) {
        SetSize(oldWidth, oldHeight);
        throw;
    }
    const std::vector<std::uint8_t> old = std::exchange(m_bytes, std::vector<std::uint8_t>(Offset(0, height)));
    for (int y = 0; y < keptRows; ++y) {
        std::copy_n(&old[y * oldRow], std::min(oldRow, Offset(0, 1)), &m_bytes[Offset(0, y)]);
    }
    m_object.reset();
}

void Texture2D::ReadPixels(Rect source, int x, int y) {
    if (!Window::IsOpen()) return;
    const std::shared_ptr<RenderTexture> active = RenderTexture::Active();
    const RenderTexture& from = active ? *active : Service<ScreenDrawer>().FinishedPicture();
    // Only what lands in this texture is read.
    const Vector2 shift = Vector2(x, y) - Vector2(Round(source.x), Round(source.y));
    const Rect wanted = source.Intersection({-shift, Vector2(Width(), Height())});
    const gl::PixelArea area = gl::PixelArea::Within(wanted, from.Width(), from.Height());
    if (area.IsEmpty()) return;

    std::vector<Color32> pixels = from.Target().Read(area);
    const int size = BytesPerPixel(m_format);
    auto* const packed = reinterpret_cast<std::uint8_t*>(pixels.data());
    std::uint8_t* end = packed;
    for (Color32 pixel : pixels) {
        if (!active) pixel.a = 255;
        std::memcpy(end, FirstByte(pixel, m_format), size);
        end += size;
    }
    Write(area.x + RoundToInt(shift.x), area.y + RoundToInt(shift.y), area.width, area.height, {packed, end});
}

std::string Texture2D::EncodePng() const {
    // A file's rows run from the top down.
    return EncodePngRows(Width(), Height(), BytesPerPixel(m_format), &m_bytes[Offset(0, Height() - 1)],
                         -static_cast<std::ptrdiff_t>(Offset(0, 1)));
}

std::size_t Texture2D::HeldBytes(int width, int height) const {
    // The pixels in memory, and their copy on the device, which the software renderer keeps in memory too.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel(m_format) +
           DeviceBytes(width, height, BytesPerPixel(m_format), m_mipmaps);
}

std::shared_ptr<Asset> Texture2D::Clone() const {
    auto copy = std::make_shared<Texture2D>(Width(), Height(), m_format, m_mipmaps);
    copy->SetName(Name());
    copy->SetFilter(Filter());
    copy->SetWrap(Wrap());
    copy->m_followsLimit = m_followsLimit;
    copy->m_bytes = m_bytes;
    return copy;
}

void Texture2D::MarkRows(int first, int count) {
    const bool clean = m_staleBegin == m_staleEnd;
    m_staleBegin = clean ? first : std::min(m_staleBegin, first);
    m_staleEnd = clean ? first + count : std::max(m_staleEnd, first + count);
}

gl::TextureObject& Texture2D::OnDevice() const {
    const int limit = m_followsLimit ? Quality::TextureLimit() : 0;
    const int width = std::max(Width() >> limit, 1);
    const int height = std::max(Height() >> limit, 1);
    if (!gl::IsUsable(m_object) || limit != m_uploadedLimit) {
        m_object = std::make_unique<gl::TextureObject>(width, height, m_format, m_mipmaps);
        // The device holds it now, where the count sees it.
        m_deviceToMake = {};
        m_uploadedLimit = limit;
        m_staleBegin = 0;
        m_staleEnd = Height();
    }
    if (m_staleBegin == m_staleEnd) return *m_object;

    if (limit == 0) {
        m_object->UploadRows(m_staleBegin, m_staleEnd - m_staleBegin, m_format, &m_bytes[Offset(0, m_staleBegin)]);
    } else {
        const int channels = BytesPerPixel(m_format);
        const int alpha = m_format == TextureFormat::RGBA32 ? 3 : STBIR_ALPHA_CHANNEL_NONE;
        std::vector<std::uint8_t> shrunk(static_cast<std::size_t>(width) * height * channels);
        stbir_resize_uint8_generic(m_bytes.data(), Width(), Height(), 0, shrunk.data(), width, height, 0, channels,
                                   alpha, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_COLORSPACE_LINEAR, nullptr);
        m_object->UploadRows(0, height, m_format, shrunk.data());
    }
    m_staleBegin = m_staleEnd = 0;
    return *m_object;
}

void Texture2D::OnDestroy() {
    {
        // Letting go is never refused.
        const ProcessMemory::ScriptCall quiet(false);
        Resize(1, 1);
    }
    m_deviceToMake = {};
}

}  // namespace rivod::engine
