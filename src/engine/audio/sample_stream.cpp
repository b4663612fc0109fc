/*
 * Decodes a sound file from a shared string by giving libsndfile callbacks that act on memory as
 * if it were a file. The Decoder holds the bytes, the read position and the library's handle, and
 * its address is the user pointer that each callback receives.
 */
#include "engine/audio/sample_stream.h"

#include <sndfile.h>

#include <algorithm>

#include "base/error.h"

namespace rivod::engine {

struct SoundFile::Decoder {
    static Decoder& Of(void* self) { return *static_cast<Decoder*>(self); }

    static sf_count_t Length(void* self) { return std::ssize(*Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    // The target is kept within the bytes: with 100 bytes and position 30, moving on by 90 is cut
    // to 70 and lands at 100. Read relies on this, since string::copy throws for a position past
    // the end.
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_CUR ? Tell(self) : whence == SEEK_END ? Length(self) : 0;
        return Of(self).position = origin + std::clamp(offset, -origin, Length(self) - origin);
    }

    static sf_count_t Read(void* into, sf_count_t count, void* self) {
        Decoder& decoder = Of(self);
        count = decoder.bytes->copy(static_cast<char*>(into), std::max<sf_count_t>(count, 0), decoder.position);
        decoder.position += count;
        return count;
    }

    std::shared_ptr<const std::string> bytes;
    sf_count_t position = 0;
    // The library expects a zeroed format when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* file = nullptr;
};

SoundFile::SoundFile(std::shared_ptr<const std::string> bytes) : m_decoder(std::make_unique<Decoder>()) {
    m_decoder->bytes = std::move(bytes);
    SF_VIRTUAL_IO memory{&Decoder::Length, &Decoder::Seek, &Decoder::Read, nullptr, &Decoder::Tell};
    // The decoder lies on the heap, so its address stays valid for the callbacks as long as the
    // file is open. The write callback is null because the file is only read.
    m_decoder->file = sf_open_virtual(&memory, SFM_READ, &m_decoder->info, m_decoder.get());
    if (!m_decoder->file) throw base::Error("not a sound file: {0}", sf_strerror(nullptr));
}

SoundFile::~SoundFile() {
    sf_close(m_decoder->file);
}

std::int64_t SoundFile::Frames() const {
    return m_decoder->info.frames;
}

int SoundFile::Channels() const {
    return m_decoder->info.channels;
}

int SoundFile::Frequency() const {
    return m_decoder->info.samplerate;
}

void SoundFile::Seek(int frame) {
    sf_seek(m_decoder->file, frame, SEEK_SET);
}

int SoundFile::Read(std::span<float> samples) {
    // The library counts frames here, so the number of floats is divided by the channels.
    return static_cast<int>(sf_readf_float(m_decoder->file, samples.data(), std::ssize(samples) / Channels()));
}

}  // namespace rivod::engine
