#include "engine/render/picture_file.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "base/error.h"
#include "engine/core/call_deadline.h"
#include "engine/core/process_memory.h"

// Both libraries report errors by a long jump from inside themselves. The functions below that call them hold a
// `setjmp` and nothing that a destructor must clean up, the callbacks allocate nothing, and a C++ exception is only
// ever thrown between the libraries' calls, never through their frames.

namespace rivod::engine {
namespace {

/// Input is handed to the PNG reader in pieces of this size, so that a file's data is looked at as it is needed.
constexpr std::size_t kPngPiece = std::size_t{64} << 10;
/// What libjpeg keeps beside its coefficients: tables, the row groups of each component, the colour converter.
constexpr std::size_t kJpegTables = 4 << 20;

/// Writes the time limit's message to `message` once the deadline of the call that runs now has passed.
bool DeadlinePassed(char* message, std::size_t size) noexcept {
    try {
        CallDeadline::Check();
        return false;
    } catch (const std::exception& error) {
        std::snprintf(message, size, "%s", error.what());
        return true;
    }
}

void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > PictureFile::kMaxSide || height > PictureFile::kMaxSide) {
        throw base::Error("a picture can't be {0} x {1}", width, height);
    }
}

/// After a decoder gave up: the time limit's error, "not enough memory", or what the decoder said.
[[noreturn]] void Fail(bool outOfMemory, const char* message) {
    CallDeadline::Check();
    if (outOfMemory) throw ProcessMemory::NotEnoughMemory();
    throw base::Error("the picture is corrupt: {0}", message);
}

// PNG

struct PngRead {
    explicit PngRead(std::string_view file) : bytes(file) {}
    ~PngRead() { png_destroy_read_struct(&png, &info, nullptr); }

    std::string_view bytes;
    std::size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char error[256] = {};
    bool outOfMemory = false;
    /// The pass that ends the image, of 0 to 6, once the header has been read; and whether its last row has come.
    int lastPass = -1;
    bool finished = false;
    int width = 0;
    int height = 0;
    const std::function<std::uint8_t*(int)>* row = nullptr;
};

PngRead& Of(png_structp png) {
    return *static_cast<PngRead*>(png_get_error_ptr(png));
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    PngRead& read = Of(png);
    if (read.error[0] == '\0') std::snprintf(read.error, sizeof read.error, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

png_voidp AllocatePng(png_structp png, png_alloc_size_t size) {
    void* block = std::malloc(size);
    if (!block) static_cast<PngRead*>(png_get_mem_ptr(png))->outOfMemory = true;
    return block;
}

void FreePng(png_structp, png_voidp block) {
    std::free(block);
}

void ReadPngBytes(png_structp png, png_bytep out, std::size_t size) {
    PngRead& read = *static_cast<PngRead*>(png_get_io_ptr(png));
    if (size > read.bytes.size() - read.at) png_error(png, "the file is cut short");
    std::memcpy(out, read.bytes.data() + read.at, size);
    read.at += size;
}

void LimitPng(png_structp png) {
    png_set_user_limits(png, PictureFile::kMaxSide, PictureFile::kMaxSide);
    png_set_chunk_malloc_max(png, PictureFile::kLargestChunk);
    // Text, histograms and the like are kept until the end, so their number is bounded too.
    png_set_chunk_cache_max(png, 64);
}

bool CreatePng(PngRead& read) {
    read.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &read, &OnPngError, &OnPngWarning, &read, &AllocatePng,
                                        &FreePng);
    if (!read.png) return false;
    if (setjmp(png_jmpbuf(read.png))) return false;
    read.info = png_create_info_struct(read.png);
    LimitPng(read.png);
    return read.info != nullptr;
}

/// The chunks before the image data, and no byte of the data itself.
bool ReadPngHeader(PngRead& read) {
    if (setjmp(png_jmpbuf(read.png))) return false;
    png_set_read_fn(read.png, &read, &ReadPngBytes);
    png_read_info(read.png, read.info);
    read.width = static_cast<int>(png_get_image_width(read.png, read.info));
    read.height = static_cast<int>(png_get_image_height(read.png, read.info));
    return true;
}

void OnPngInfo(png_structp png, png_infop info) {
    PngRead& read = Of(png);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const bool same = static_cast<int>(png_get_image_width(png, info)) == read.width &&
                      static_cast<int>(png_get_image_height(png, info)) == read.height;
    if (!same || png_get_rowbytes(png, info) != static_cast<std::size_t>(read.width) * 4) {
        png_error(png, "the picture's rows are not as its header says");
    }
    // The reader passes over data that ends early or is damaged once the rows are under way, so the end of the image
    // is looked for: the last row of the last pass that holds pixels, which each pass goes through whole.
    read.lastPass = 0;
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7) {
        for (int pass = 0; pass < 7; ++pass) {
            if (PNG_PASS_COLS(read.width, pass) > 0 && PNG_PASS_ROWS(read.height, pass) > 0) read.lastPass = pass;
        }
    }
}

void OnPngRow(png_structp png, png_bytep pixels, png_uint_32 y, int pass) {
    PngRead& read = Of(png);
    if (DeadlinePassed(read.error, sizeof read.error)) png_error(png, read.error);
    if (y >= static_cast<png_uint_32>(read.height)) png_error(png, "the picture has more rows than its header says");
    if (pixels) png_progressive_combine_row(png, (*read.row)(static_cast<int>(y)), pixels);
    if (pass == read.lastPass && static_cast<int>(y) == read.height - 1) read.finished = true;
}

/// Hands the file over piece by piece until the last row has come. The reader inflates as much as the rows take, and
/// leaves whatever compressed data follows the last row alone; what follows the data is never read.
bool DecodePng(PngRead& read) {
    if (setjmp(png_jmpbuf(read.png))) return false;
    png_set_progressive_read_fn(read.png, &read, &OnPngInfo, &OnPngRow, nullptr);
    auto* const bytes = reinterpret_cast<png_bytep>(const_cast<char*>(read.bytes.data()));
    for (std::size_t at = 0; at < read.bytes.size() && !read.finished; at += kPngPiece) {
        png_process_data(read.png, read.info, bytes + at, std::min(kPngPiece, read.bytes.size() - at));
    }
    return true;
}

// JPEG

struct JpegErrors : jpeg_error_mgr {
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool outOfMemory = false;
};

struct JpegRead {
    ~JpegRead() {
        if (created) jpeg_destroy_decompress(&info);
    }

    jpeg_decompress_struct info{};
    JpegErrors errors;
    jpeg_progress_mgr progress{};
    bool created = false;
};

JpegErrors& ErrorsOf(j_common_ptr common) {
    return *static_cast<JpegErrors*>(common->err);
}

[[noreturn]] void OnJpegError(j_common_ptr common) {
    JpegErrors& errors = ErrorsOf(common);
    if (errors.message[0] == '\0') (*errors.format_message)(common, errors.message);
    errors.outOfMemory = errors.msg_code == JERR_OUT_OF_MEMORY;
    std::longjmp(errors.jump, 1);
}

/// A warning means damaged data, which the library would fill in with grey: it ends the decode instead.
void OnJpegMessage(j_common_ptr common, int level) {
    if (level < 0) OnJpegError(common);
}

void OnJpegOutput(j_common_ptr) {}

void OnJpegProgress(j_common_ptr common) {
    JpegErrors& errors = ErrorsOf(common);
    if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > PictureFile::kMostScans) {
        std::snprintf(errors.message, sizeof errors.message, "it has more than %d scans", PictureFile::kMostScans);
        std::longjmp(errors.jump, 1);
    }
    if (DeadlinePassed(errors.message, sizeof errors.message)) std::longjmp(errors.jump, 1);
}

bool ReadJpegHeader(JpegRead& read, std::string_view bytes) {
    read.info.err = jpeg_std_error(&read.errors);
    read.errors.error_exit = &OnJpegError;
    read.errors.emit_message = &OnJpegMessage;
    read.errors.output_message = &OnJpegOutput;
    if (setjmp(read.errors.jump)) return false;
    jpeg_create_decompress(&read.info);
    read.created = true;
    read.progress.progress_monitor = &OnJpegProgress;
    read.info.progress = &read.progress;
    jpeg_mem_src(&read.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&read.info, TRUE);
    return true;
}

bool DecodeJpeg(JpegRead& read, std::size_t workingBytes, const std::function<std::uint8_t*(int)>& row) {
    if (setjmp(read.errors.jump)) return false;
    read.info.out_color_space = JCS_EXT_RGBA;
    // Past this the library would need a backing store, which it lacks, and so fails.
    read.info.mem->max_memory_to_use = static_cast<long>(workingBytes);
    jpeg_start_decompress(&read.info);
    if (read.info.output_width != read.info.image_width || read.info.output_height != read.info.image_height ||
        read.info.output_components != 4) {
        std::snprintf(read.errors.message, sizeof read.errors.message, "its rows are not as its header says");
        std::longjmp(read.errors.jump, 1);
    }
    while (read.info.output_scanline < read.info.output_height) {
        CallDeadline::Check();
        JSAMPROW out = row(static_cast<int>(read.info.output_scanline));
        jpeg_read_scanlines(&read.info, &out, 1);
    }
    return true;
}

}  // namespace

struct PictureFile::Decoders {
    std::unique_ptr<PngRead> png;
    std::unique_ptr<JpegRead> jpeg;
};

PictureFile::PictureFile(std::string_view bytes) : m_bytes(bytes), m_decoders(std::make_unique<Decoders>()) {
    if (bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0) {
        // The header is read by a reader of its own, which the decode then does without.
        PngRead read(bytes);
        if (!CreatePng(read)) Fail(read.outOfMemory || !read.png, read.error);
        if (!ReadPngHeader(read)) Fail(read.outOfMemory, read.error);
        CheckSize(read.width, read.height);
        m_width = read.width;
        m_height = read.height;
        // A row or two of every pass, and the inflater's window.
        m_workingBytes = static_cast<std::size_t>(m_width) * 8 * 3 + (64 << 10);
        return;
    }
    if (!bytes.starts_with("\xff\xd8")) throw base::Error("this is no PNG or JPEG picture");
    m_decoders->jpeg = std::make_unique<JpegRead>();
    JpegRead& read = *m_decoders->jpeg;
    if (!ReadJpegHeader(read, bytes)) Fail(read.errors.outOfMemory, read.errors.message);
    // The library turns no ink into light: such a file is sound, only not one that the client shows.
    if (read.info.jpeg_color_space == JCS_CMYK || read.info.jpeg_color_space == JCS_YCCK) {
        throw base::Error("the picture is a CMYK JPEG, which the client does not show");
    }
    CheckSize(static_cast<int>(std::min<JDIMENSION>(read.info.image_width, INT32_MAX)),
              static_cast<int>(std::min<JDIMENSION>(read.info.image_height, INT32_MAX)));
    m_width = static_cast<int>(read.info.image_width);
    m_height = static_cast<int>(read.info.image_height);
    m_workingBytes = kJpegTables + static_cast<std::size_t>(m_width) * 4 * 32;
    if (jpeg_has_multiple_scans(&read.info)) {
        // Every coefficient of every component, two bytes each, in blocks of 8 x 8 padded to whole units of 32.
        const std::size_t across = (static_cast<std::size_t>(m_width) + 31) / 32 * 4;
        const std::size_t down = (static_cast<std::size_t>(m_height) + 31) / 32 * 4;
        m_workingBytes += across * down * 128 * static_cast<std::size_t>(read.info.num_components);
    }
}

PictureFile::~PictureFile() = default;

void PictureFile::Decode(const std::function<std::uint8_t*(int y)>& row) {
    if (m_decoders->jpeg) {
        JpegRead& read = *m_decoders->jpeg;
        if (!DecodeJpeg(read, m_workingBytes, row)) Fail(read.errors.outOfMemory, read.errors.message);
        return;
    }
    PngRead read(m_bytes);
    if (!CreatePng(read)) Fail(read.outOfMemory || !read.png, read.error);
    read.width = m_width;
    read.height = m_height;
    read.row = &row;
    if (!DecodePng(read)) Fail(read.outOfMemory, read.error);
    if (!read.finished) throw base::Error("the picture is corrupt: the file is cut short");
}

}  // namespace rivod::engine
