/*
 * Decodes an Ogg Vorbis file into interleaved 16-bit samples through libvorbisfile. open accepts
 * only a regular file, opens it into a VorbisFile holder whose destructor clears the decoder, and
 * records the current link's channel count and rate. read fills the caller's buffer in host byte
 * order until it reaches the end, an error or a link in another format. rewind seeks back to the
 * first sample and clears that end.
 */
#include "audio/OggVorbisStream.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

namespace {

// Decides the byte order ov_read must produce: storing 1 in two bytes puts 1 first on a
// little-endian host and 0 first on a big-endian one.
bool hostIsBigEndian() {
    const std::uint16_t probe = 1;
    unsigned char firstByte = 0;
    std::memcpy(&firstByte, &probe, 1);
    return firstByte == 0;
}

// Samples are 16-bit, and both ov_read's word size and the frame size use this value.
constexpr int bytesPerSample = 2;

}  // namespace

// Closes the file however the stream ends.
struct OggVorbisStream::VorbisFile {
    ~VorbisFile() {
        if (opened) {
            ov_clear(&file);
        }
    }

    // Set only when ov_fopen succeeded, so ov_clear runs only on an opened file.
    bool opened = false;
    OggVorbis_File file{};
};

std::unique_ptr<OggVorbisStream> OggVorbisStream::open(const std::string& filePath) {
    // Anything else (a FIFO, a device) could block the reader forever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath, error)) {
        return nullptr;
    }
    auto file = std::make_unique<VorbisFile>();
    file->opened = ov_fopen(filePath.c_str(), &file->file) == 0;
    if (!file->opened) {
        return nullptr;
    }
    const vorbis_info* info = ov_info(&file->file, -1);
    // Only mono or stereo is accepted, and the rate bound lets the rate be stored in an int below.
    if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0 ||
        info->rate > std::numeric_limits<int>::max()) {
        return nullptr;
    }
    std::unique_ptr<OggVorbisStream> stream(new OggVorbisStream(std::move(file)));
    stream->channels = info->channels;
    stream->rateHz = static_cast<int>(info->rate);
    return stream;
}

OggVorbisStream::OggVorbisStream(std::unique_ptr<VorbisFile> file) : file(std::move(file)) {}

OggVorbisStream::~OggVorbisStream() = default;

std::size_t OggVorbisStream::read(std::int16_t* samples, std::size_t maxFrames) {
    const int bigEndian = hostIsBigEndian() ? 1 : 0;
    const int signedSamples = 1;
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * bytesPerSample;
    const std::size_t wantedBytes = maxFrames * frameBytes;
    std::size_t readBytes = 0;
    char* bytes = reinterpret_cast<char*>(samples);
    while (!ended && readBytes < wantedBytes) {
        // Each call asks for at most 64 KiB, which also keeps the count within the int that
        // ov_read takes.
        const int room = static_cast<int>(std::min<std::size_t>(wantedBytes - readBytes, 1u << 16));
        int link = 0;
        const long bytesRead =
            ov_read(&file->file, bytes + readBytes, room, bigEndian, bytesPerSample, signedSamples, &link);
        if (bytesRead == OV_HOLE) {
            // A lost or damaged page: the audio after it is still good, so play on from there.
            continue;
        }
        // A zero (end of file) or negative (error) result gets no info, so both end the stream
        // just as a link whose channels or rate differ from those the caller's buffer and format
        // were sized for.
        const vorbis_info* linkInfo = bytesRead > 0 ? ov_info(&file->file, link) : nullptr;
        if (linkInfo == nullptr || linkInfo->channels != channels || linkInfo->rate != rateHz) {
            ended = true;
            break;
        }
        readBytes += static_cast<std::size_t>(bytesRead);
    }
    // ov_read hands out whole frames; a partial one could only follow a broken link.
    return readBytes / frameBytes;
}

// If the seek fails, ended keeps its value, so a stream already at its end keeps returning 0 from
// read.
bool OggVorbisStream::rewind() {
    if (ov_pcm_seek(&file->file, 0) != 0) {
        return false;
    }
    ended = false;
    return true;
}
