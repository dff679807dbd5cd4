// Reads an Ogg Vorbis file as 16-bit PCM, a piece at a time, so that a long track never sits in memory
// whole. Owned by the sound that plays the file on a sound engine's worker; touches no audio device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class OggVorbisStream {
public:
    // Null for a path that is not a regular file, data that is not Ogg Vorbis or a sound with more
    // than two channels.
    static std::unique_ptr<OggVorbisStream> open(const std::string& filePath);
    ~OggVorbisStream();
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    int channelCount() const { return channels; }  // 1 or 2
    int sampleRateHz() const { return rateHz; }

    // Decodes up to maxFrames frames into `samples` (room for maxFrames * channelCount, interleaved,
    // host byte order) and returns how many it wrote; fewer only at the end. The end comes after the
    // last sample, at a decode error or at a link in another format, and the stream stays there until
    // rewound. A gap in the data (a page lost or damaged) is skipped: the audio after it plays. A file
    // cut short within its audio ends after its last complete page.
    std::size_t read(std::int16_t* samples, std::size_t maxFrames);
    // Back to the first frame, for a looped sound; false when the file cannot seek.
    bool rewind();

private:
    struct VorbisFile;
    explicit OggVorbisStream(std::unique_ptr<VorbisFile> file);

    std::unique_ptr<VorbisFile> file;
    int channels = 0;
    int rateHz = 0;
    bool ended = false;
};
