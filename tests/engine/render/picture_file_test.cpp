#include "engine/render/picture_file.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <zlib.h>

#include "engine/core/host_memory.h"
#include "engine/core/process_memory.h"
#include "engine/core/script_work.h"
#include "engine/render/texture.h"
#include "support/call_overrun.h"
#include "support/engine_test.h"
#include "support/thread_clock.h"

namespace rivod::engine {
namespace {

using Pictures = test::EngineTest;

// Files are made here byte by byte, so that each can be damaged where a hostile server would damage it.

std::string Number(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(std::string_view type, std::string_view data) {
    std::string chunk = Number(static_cast<std::uint32_t>(data.size())) + std::string(type) + std::string(data);
    const auto* bytes = reinterpret_cast<const Bytef*>(chunk.data() + 4);
    return chunk + Number(static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(chunk.size() - 4))));
}

std::string Deflate(std::string_view raw, int flush = Z_FINISH) {
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::string out(deflateBound(&stream, raw.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, flush);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string Header(std::uint32_t width, std::uint32_t height, int depth = 8, int colourType = 6,
                   bool interlaced = false) {
    return Number(width) + Number(height) +
           std::string{static_cast<char>(depth), static_cast<char>(colourType), 0, 0, static_cast<char>(interlaced)};
}

/// The data in chunks of a mebibyte at most, as a chunk may be no larger.
std::string Png(const std::string& header, std::string_view compressed, const std::string& before = "") {
    std::string file = "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + before;
    for (std::size_t at = 0; at < compressed.size(); at += PictureFile::kLargestChunk) {
        file += Chunk("IDAT", compressed.substr(at, PictureFile::kLargestChunk));
    }
    return file + Chunk("IEND", "");
}

/// The colour that each test picture has at (x, y), counted from the top.
Color32 Colour(int x, int y) {
    return {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11), static_cast<std::uint8_t>((x + y) * 5),
            static_cast<std::uint8_t>(255 - x - y)};
}

struct PngKind {
    const char* name;
    int colourType;
    int depth;
    bool interlaced;
    /// The bytes of one pixel in the file.
    std::string (*sample)(Color32);
    /// What it reads back as.
    Color32 (*read)(Color32);
    std::string before = "";
};

/// Filter 0 before each row; the passes of Adam7 one after another when interlaced.
std::string Rows(const PngKind& kind, int width, int height) {
    struct Pass {
        int x, y, dx, dy;
    };
    const std::vector<Pass> passes = kind.interlaced
                                         ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                         : std::vector<Pass>{{0, 0, 1, 1}};
    std::string raw;
    for (const Pass& pass : passes) {
        if (pass.x >= width) continue;
        for (int y = pass.y; y < height; y += pass.dy) {
            raw += '\0';
            for (int x = pass.x; x < width; x += pass.dx) raw += kind.sample(Colour(x, y));
        }
    }
    return raw;
}

std::string Palette() {
    std::string palette;
    for (int i = 0; i < 256; ++i)
        palette += {static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i / 2)};
    return palette;
}

std::string Alphas() {
    std::string alphas;
    for (int i = 0; i < 256; ++i) alphas += static_cast<char>(i ^ 0x5a);
    return alphas;
}

const PngKind kPngKinds[] = {
    {"rgba", 6, 8, false,
     [](Color32 c) {
         return std::string{char(c.r), char(c.g), char(c.b), char(c.a)};
     },
     [](Color32 c) { return c; }},
    {"rgba interlaced", 6, 8, true,
     [](Color32 c) {
         return std::string{char(c.r), char(c.g), char(c.b), char(c.a)};
     },
     [](Color32 c) { return c; }},
    {"rgb of 16 bits", 2, 16, false,
     [](Color32 c) { return std::string{char(c.r), char(c.r), char(c.g), char(c.g), char(c.b), char(c.b)}; },
     [](Color32 c) {
         return Color32{c.r, c.g, c.b, 255};
     }},
    {"grey", 0, 8, false, [](Color32 c) { return std::string{char(c.g)}; },
     [](Color32 c) {
         return Color32{c.g, c.g, c.g, 255};
     }},
    {"grey and alpha interlaced", 4, 8, true,
     [](Color32 c) {
         return std::string{char(c.g), char(c.a)};
     },
     [](Color32 c) {
         return Color32{c.g, c.g, c.g, c.a};
     }},
    {"palette with alphas", 3, 8, false, [](Color32 c) { return std::string{char(c.r)}; },
     [](Color32 c) {
         return Color32{c.r, static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(c.r / 2),
                        static_cast<std::uint8_t>(c.r ^ 0x5a)};
     },
     Chunk("PLTE", Palette()) + Chunk("tRNS", Alphas())},
    // Text that is larger than a chunk may be is passed over, not kept.
    {"with a large text", 6, 8, false,
     [](Color32 c) {
         return std::string{char(c.r), char(c.g), char(c.b), char(c.a)};
     },
     [](Color32 c) { return c; },
     Chunk("tEXt", "Comment" + std::string(1, '\0') + std::string(PictureFile::kLargestChunk + 1, 'x'))},
};

TEST_F(Pictures, PngsOfEveryKindDecodeToTheirPixels) {
    // Small sizes leave some of an interlaced picture's passes empty.
    for (const auto& [width, height] : {std::pair{1, 9}, {9, 1}, {1, 1}, {37, 23}, {3, 2}}) {
        for (const PngKind& kind : kPngKinds) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << width << " x " << height);
            const std::string file = Png(Header(width, height, kind.depth, kind.colourType, kind.interlaced),
                                         Deflate(Rows(kind, width, height)), kind.before);
            const auto texture = Texture2D::Decode(file);
            ASSERT_EQ(texture->Width(), width);
            ASSERT_EQ(texture->Height(), height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    ASSERT_EQ(texture->Pixel(x, height - 1 - y), kind.read(Colour(x, y))) << x << ", " << y;
                }
            }
        }
    }
}

/// A JPEG of the test picture's colours in the file's colour `space`: its green as grey, or as inks for CMYK and
/// YCCK. `scans` gives a script of progressive scans.
std::string Jpeg(int width, int height, J_COLOR_SPACE space = JCS_RGB, bool progressive = false,
                 const std::vector<jpeg_scan_info>& scans = {}) {
    const bool grey = space == JCS_GRAYSCALE;
    const bool inks = space == JCS_CMYK || space == JCS_YCCK;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = grey ? 1 : inks ? 4 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : inks ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    if (space == JCS_YCCK) jpeg_set_colorspace(&info, JCS_YCCK);
    jpeg_set_quality(&info, 98, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    if (!scans.empty()) {
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            const Color32 colour = Colour(x, y);
            if (grey) {
                row[x] = colour.g;
            } else if (inks) {
                row[4 * x] = 255 - colour.r, row[4 * x + 1] = 255 - colour.g, row[4 * x + 2] = 255 - colour.b;
                row[4 * x + 3] = 0;
            } else {
                row[3 * x] = colour.r, row[3 * x + 1] = colour.g, row[3 * x + 2] = colour.b;
            }
        }
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&info, &rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return file;
}

TEST_F(Pictures, JpegsDecodeNearTheirPixels) {
    // Smooth colours, so that the loss of a high quality stays within a few steps.
    constexpr int kSide = 24;
    for (const auto& [grey, progressive] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "grey " << grey << ", progressive " << progressive);
        const auto texture = Texture2D::Decode(Jpeg(kSide, kSide, grey ? JCS_GRAYSCALE : JCS_RGB, progressive));
        ASSERT_EQ(texture->Width(), kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const Color32 wanted = Colour(x, y);
                const Color32 read = texture->Pixel(x, kSide - 1 - y);
                EXPECT_NEAR(read.g, wanted.g, 12) << x << ", " << y;
                EXPECT_NEAR(read.r, grey ? wanted.g : wanted.r, 12) << x << ", " << y;
                EXPECT_EQ(read.a, 255);
            }
        }
    }
}

/// A progressive script of more scans than a picture may have: each coefficient in a band of its own, refined bit
/// by bit. An encoder takes it, since every scan is proper.
std::vector<jpeg_scan_info> ManyScans() {
    std::vector<jpeg_scan_info> scans{{1, {0}, 0, 0, 0, 0}};
    for (int band = 1; band <= 63; ++band) {
        scans.push_back({1, {0}, band, band, 0, 4});
        for (int bit = 4; bit > 0; --bit) scans.push_back({1, {0}, band, band, bit, bit - 1});
    }
    return scans;
}

/// The same file, saying that it is `width` x `height`.
std::string JpegClaiming(std::string file, std::uint16_t width, std::uint16_t height) {
    const std::size_t frame = file.find("\xff\xc0");
    file[frame + 5] = static_cast<char>(height >> 8), file[frame + 6] = static_cast<char>(height);
    file[frame + 7] = static_cast<char>(width >> 8), file[frame + 8] = static_cast<char>(width);
    return file;
}

TEST_F(Pictures, DamagedAndUnshownFilesFailWithAClearError) {
    const PngKind& rgba = kPngKinds[0];
    const std::string rows = Deflate(Rows(rgba, 16, 16));
    const std::string png = Png(Header(16, 16), rows);
    const std::string jpeg = Jpeg(64, 64);
    std::string badCrc = png;
    badCrc[29] ^= 1;
    const std::pair<std::string, std::string> files[] = {
        {"", "no PNG or JPEG"},
        {"GIF89a", "no PNG or JPEG"},
        {png.substr(0, 20), "corrupt"},
        {png.substr(0, png.find("IDAT") + 20), "cut short"},
        {badCrc, "corrupt"},
        {Png(Header(16, 16), Deflate(Rows(rgba, 16, 8))), "corrupt"},
        {Png(Header(16, 16), "not deflated"), "corrupt"},
        {Png(Header(PictureFile::kMaxSide + 1, 1), rows), "corrupt"},
        {Png(Header(1, 0x7fffffff), rows), "corrupt"},
        {Png(Header(0, 16), rows), "corrupt"},
        {Png(Header(16, 16, 8, 7), rows), "corrupt"},
        {jpeg.substr(0, 2), "corrupt"},
        {jpeg.substr(0, jpeg.size() / 2), "corrupt"},
        {JpegClaiming(jpeg, PictureFile::kMaxSide + 1, 64), "can't be"},
        {JpegClaiming(jpeg, 64, 60000), "can't be"},
        {JpegClaiming(jpeg, 64, 65535), "corrupt"},
        {JpegClaiming(jpeg, 0, 64), "corrupt"},
        {Jpeg(16, 16, JCS_GRAYSCALE, true, ManyScans()), "more than 256 scans"},
        // Sound files, in colours that the client does not show.
        {Jpeg(16, 16, JCS_CMYK), "the picture is a CMYK JPEG, which the client does not show"},
        {Jpeg(16, 16, JCS_YCCK, true), "the picture is a CMYK JPEG, which the client does not show"},
    };
    for (const auto& [file, message] : files) {
        SCOPED_TRACE(testing::PrintToString(file.substr(0, 40)));
        try {
            Texture2D::Decode(file);
            ADD_FAILURE() << "decoded";
        } catch (const base::Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(message));
        }
    }
}

TEST_F(Pictures, DataPastTheLastRowIsNeverInflated) {
    // A row of 1023 pixels, then 8 GB of zeros in the same stream: a block of zeros compressed after a full flush
    // has the same bytes each time, so the file is only about 8 MB. Inflating the zeros takes seconds even on a fast
    // machine; the row alone takes a millisecond.
    const PngKind& rgba = kPngKinds[0];
    std::string stream = Deflate(Rows(rgba, 1023, 1), Z_FULL_FLUSH);
    // Compressed from a fresh start, the zeros refer to nothing before them, so copies of them may follow anything.
    const std::string zeros = Deflate(std::string(1 << 20, '\0'), Z_FULL_FLUSH).substr(2);
    for (int i = 0; i < 8 << 10; ++i) stream += zeros;
    const std::string file = Png(Header(1023, 1), stream);
    ASSERT_LT(file.size(), 16u << 20);

    const double before = test::ThreadSeconds();
    const auto texture = Texture2D::Decode(file);
    EXPECT_LT(test::ThreadSeconds() - before, 0.5);
    for (int x = 0; x < 1023; ++x) ASSERT_EQ(texture->Pixel(x, 0), Colour(x, 0)) << x;
}

TEST_F(Pictures, TheDeclaredSizeIsWeighedBeforeAnyRowOfAScriptsPicture) {
    // Files that declare a picture of 128 MB and then end: past the ceiling a script's call, or the work that it
    // started, is refused them as too large, which they could only be before their data was read; the client's own
    // work is never refused, and finds them cut short, as it does without a ceiling.
    const std::string png = "\x89PNG\r\n\x1a\n" + Chunk("IHDR", Header(4096, 4096)) + Chunk("IDAT", "x");
    const std::string jpeg = JpegClaiming(Jpeg(64, 64), 4096, 4096).substr(0, 1000);
    ProcessMemory::GiveBack();
    ProcessMemory::SetCeiling(ProcessMemory::Estimate() + (64 << 20));
    for (const std::string& file : {png, jpeg}) {
        {
            const ProcessMemory::ScriptCall call;
            EXPECT_THROW(Texture2D::Decode(file), ProcessMemory::NotEnoughMemory);
        }
        {
            const HostMemory::Charging charging(true);
            EXPECT_THROW(Texture2D::Decode(file), ProcessMemory::NotEnoughMemory);
        }
        {
            // A load that a script asked for, which a later frame makes.
            const ScriptWork work(true);
            EXPECT_THROW(Texture2D::Decode(file), ProcessMemory::NotEnoughMemory);
        }
        try {
            Texture2D::Decode(file);
            ADD_FAILURE() << "a picture cut short was decoded";
        } catch (const ProcessMemory::NotEnoughMemory&) {
            ADD_FAILURE() << "the client's own picture was refused";
        } catch (const base::Error&) {
        }
    }
    {
        // A small picture still fits.
        const ProcessMemory::ScriptCall call;
        EXPECT_EQ(Texture2D::Decode(Jpeg(64, 64))->Width(), 64);
    }
    ProcessMemory::SetCeiling(0);
    const ProcessMemory::ScriptCall call;
    for (const std::string& file : {png, jpeg}) EXPECT_THROW(Texture2D::Decode(file), base::Error);
}

TEST_F(Pictures, ADecodeEndsAtTheCallsDeadline) {
    const PngKind& rgba = kPngKinds[0];
    const std::string files[] = {
        Png(Header(64, 64), Deflate(Rows(rgba, 64, 64))),
        Png(Header(64, 64, 8, 6, true), Deflate(Rows(kPngKinds[1], 64, 64))),
        Jpeg(64, 64),
        Jpeg(64, 64, JCS_RGB, true),
    };
    for (const std::string& file : files) {
        EXPECT_EQ(Texture2D::Decode(file)->Width(), 64);
        const test::CallOverrun overrun;
        try {
            Texture2D::Decode(file);
            ADD_FAILURE() << "decoded";
        } catch (const base::Error& error) {
            EXPECT_STREQ(error.what(), test::CallOverrun::kMessage);
        }
    }
}

}  // namespace
}  // namespace rivod::engine
