/*
 * Writes a PNG into one growing string: signature, header chunk, a single data chunk and the end
 * chunk. Each chunk is begun with an empty length field, which is filled in once its data has been
 * appended. Every row is tried with all five PNG filters, and the one with the smallest sum goes
 * to a zlib stream whose output lands straight in the open data chunk.
 */
#include "engine/render/png_rows.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "base/error.h"
#include "engine/core/call_deadline.h"

namespace rivod::engine {
namespace {

// Highest byte first, as PNG wants it: 258 becomes 00 00 01 02.
void AppendNumber(std::string& file, std::uint32_t number) {
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<char>((number >> shift) & 0xff));
}

/// A chunk whose type and data are already in `file` from `start` on, after room for its length.
void FinishChunk(std::string& file, std::size_t start) {
    // `start` is where the type begins, so its 4 bytes are taken off: the header chunk has 17
    // bytes from there and a length of 13.
    const std::size_t length = file.size() - start - 4;
    // PNG keeps a chunk's length within 31 bits. As all compressed rows share one chunk, this also
    // bounds the whole picture.
    if (length > 0x7fffffff) throw base::Error("the picture can't be encoded");
    for (int i = 0; i < 4; ++i) file[start - 4 + i] = static_cast<char>((length >> (24 - 8 * i)) & 0xff);
    const auto* bytes = reinterpret_cast<const Bytef*>(file.data() + start);
    // The checksum covers the type and the data but not the length field, hence `length + 4` bytes
    // from `start`.
    AppendNumber(file, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), bytes, static_cast<uInt>(length + 4))));
}

// Gives an index and not a pointer, because the string may move as the chunk grows.
std::size_t BeginChunk(std::string& file, const char* type) {
    file.append(4, '\0');
    const std::size_t start = file.size();
    file.append(type, 4);
    return start;
}

// Picks the neighbour nearest to left + up - upLeft. With 10, 20 and 15 the estimate is 15, so
// upLeft wins. Ties go to left, then up; a decoder repeats this same choice, so the order can't
// change.
int Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

/// Writes the row filtered by `filter` after its filter byte, and gives the sum of its bytes read as signed, which
/// is smallest for the filter that usually compresses best.
long Filter(int filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t size, int channels,
            std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(filter);
    long sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Neighbours beyond the left edge or above the top row count as 0. Left means the same
        // channel of the previous pixel, `channels` bytes back.
        const int left = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
        const int up = above ? above[i] : 0;
        const int upLeft = above && i >= static_cast<std::size_t>(channels) ? above[i - channels] : 0;
        int predicted = 0;
        switch (filter) {
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            case 3: predicted = (left + up) / 2; break;
            case 4: predicted = Paeth(left, up, upLeft); break;
            default: break;
        }
        // The difference wraps at 256, and a decoder's addition wraps back: 5 - 10 is stored as
        // 251, which reads as -5 and adds 5 to the sum.
        const auto value = static_cast<std::uint8_t>(row[i] - predicted);
        out[i + 1] = value;
        sum += std::abs(static_cast<int>(static_cast<std::int8_t>(value)));
    }
    return sum;
}

}  // namespace

std::string EncodePngRows(int width, int height, int channels, const std::uint8_t* top, std::ptrdiff_t stride) {
    // Indexed by channels - 1. The entry for 2 channels only fills the gap, as that count is
    // refused below.
    constexpr std::array<std::uint8_t, 4> kColourTypes = {0, 0, 2, 6};
    if (width < 1 || height < 1 || channels < 1 || channels > 4 || channels == 2) {
        throw base::Error("the picture can't be encoded");
    }
    std::string file("\x89PNG\r\n\x1a\n", 8);
    std::size_t chunk = BeginChunk(file, "IHDR");
    AppendNumber(file, static_cast<std::uint32_t>(width));
    AppendNumber(file, static_cast<std::uint32_t>(height));
    // Bit depth 8 and the colour type, then the standard compression, the standard filters and no
    // interlacing.
    file += {8, static_cast<char>(kColourTypes[channels - 1]), 0, 0, 0};
    FinishChunk(file, chunk);

    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::bad_alloc();
    // Frees zlib's state on every way out, including a passed deadline or a failed append.
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> cleanUp(&stream, &deflateEnd);
    chunk = BeginChunk(file, "IDAT");
    const std::size_t rowSize = static_cast<std::size_t>(width) * channels;
    std::vector<std::uint8_t> best(rowSize + 1);
    std::vector<std::uint8_t> trial(rowSize + 1);
    std::array<std::uint8_t, 1 << 16> out{};
    const auto compress = [&](const std::uint8_t* bytes, std::size_t size, int flush) {
        stream.next_in = const_cast<Bytef*>(bytes);
        stream.avail_in = static_cast<uInt>(size);
        int status = Z_OK;
        // A full output buffer may mean that more is waiting, so it goes round again. When
        // finishing, it goes on until zlib reports the end of the stream.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            status = deflate(&stream, flush);
            if (status == Z_STREAM_ERROR) throw base::Error("the picture can't be encoded");
            file.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    };
    const std::uint8_t* above = nullptr;
    for (int y = 0; y < height; ++y) {
        CallDeadline::Check();
        const std::uint8_t* row = top + y * stride;
        // The unfiltered row is the first candidate. A later filter must be strictly smaller to
        // replace it, and swapping keeps both buffers in use without copying.
        long least = Filter(0, row, above, rowSize, channels, best.data());
        for (int filter = 1; filter <= 4; ++filter) {
            const long sum = Filter(filter, row, above, rowSize, channels, trial.data());
            if (sum < least) {
                least = sum;
                best.swap(trial);
            }
        }
        compress(best.data(), best.size(), Z_NO_FLUSH);
        // Filters predict from the raw row above, not from its filtered bytes.
        above = row;
    }
    compress(nullptr, 0, Z_FINISH);
    FinishChunk(file, chunk);
    FinishChunk(file, BeginChunk(file, "IEND"));
    return file;
}

}  // namespace rivod::engine
