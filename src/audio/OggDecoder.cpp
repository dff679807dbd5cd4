/*
 * Decodes with libvorbisfile. The path must be a regular file, a wrapper closes the opened file on
 * every return, and the first link's format is checked. ov_read then fills a fixed chunk that is
 * appended until end of stream, with the stop flag, format and byte limit checked each round. Any
 * failure returns nothing.
 */
#include "audio/OggDecoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <filesystem>
#include <limits>

namespace {

// Stores 1 in two bytes and reads the first; 0 there means the high byte comes first.
bool hostIsBigEndian() {
    const std::uint16_t probe = 1;
    unsigned char firstByte = 0;
    std::memcpy(&firstByte, &probe, 1);
    return firstByte == 0;
}

// Closes the file however decoding ends.
class OpenVorbisFile {
public:
    explicit OpenVorbisFile(const std::string& filePath) { opened = ov_fopen(filePath.c_str(), &file) == 0; }
    ~OpenVorbisFile() {
        if (opened) {
            ov_clear(&file);
        }
    }
    OpenVorbisFile(const OpenVorbisFile&) = delete;
    OpenVorbisFile& operator=(const OpenVorbisFile&) = delete;

    bool opened = false;
    OggVorbis_File file{};
};

}  // namespace

std::optional<DecodedSound> decodeOggFile(const std::string& filePath, std::size_t maxPcmBytes,
                                          const std::atomic<bool>& stopRequested) {
    // Anything else (a FIFO, a device) could block the reader forever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath, error)) {
        return std::nullopt;
    }

    OpenVorbisFile vorbis(filePath);
    if (!vorbis.opened) {
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&vorbis.file, -1);
    // Only mono or stereo, and a rate that fits the int sampleRateHz.
    if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0 ||
        info->rate > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }

    DecodedSound sound;
    sound.channelCount = info->channels;
    sound.sampleRateHz = static_cast<int>(info->rate);
    const int bigEndian = hostIsBigEndian() ? 1 : 0;
    const int bytesPerSample = 2;
    const int signedSamples = 1;
    std::int16_t chunk[4096];
    while (true) {
        if (stopRequested) {
            return std::nullopt;
        }
        // ov_read sets link to the logical stream the bytes came from; each must match the first
        // link's channels and rate, because the samples form one interleaved buffer.
        int link = 0;
        const long bytesRead = ov_read(&vorbis.file, reinterpret_cast<char*>(chunk), sizeof chunk, bigEndian,
                                       bytesPerSample, signedSamples, &link);
        if (bytesRead == 0) {
            break;
        }
        if (bytesRead < 0) {
            return std::nullopt;
        }
        const vorbis_info* linkInfo = ov_info(&vorbis.file, link);
        if (linkInfo == nullptr || linkInfo->channels != sound.channelCount || linkInfo->rate != info->rate) {
            return std::nullopt;
        }
        const std::size_t sampleCount = static_cast<std::size_t>(bytesRead) / bytesPerSample;
        // Checked before appending: with a limit of 8000 bytes, 3000 samples held plus 2048 read
        // make 10096 bytes, so the whole decode fails.
        if ((sound.samples.size() + sampleCount) * bytesPerSample > maxPcmBytes) {
            return std::nullopt;
        }
        sound.samples.insert(sound.samples.end(), chunk, chunk + sampleCount);
    }
    // Drops a trailing partial frame, so stereo data ends on a whole pair of samples.
    sound.samples.resize(sound.samples.size() - sound.samples.size() % sound.channelCount);
    if (sound.samples.empty()) {
        return std::nullopt;
    }
    return sound;
}
