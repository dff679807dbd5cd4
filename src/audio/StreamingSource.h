// One sound file playing on an OpenAL source of its own, fed from its decoder a few buffers ahead: a
// sound holds at most bufferCount buffers of framesPerBuffer frames, however long its file is. A paused
// sound keeps its place and its queue. Made, used and destroyed on the thread where its context is
// current (a sound engine's worker).
#pragma once

#include "audio/OggVorbisStream.h"

#include <AL/al.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class StreamingSource {
public:
    static constexpr std::size_t bufferCount = 4;
    // About 0.19 s at 44.1 kHz; the queue holds 0.74 s, which the worker's refills keep ahead of.
    static constexpr std::size_t framesPerBuffer = 8192;

    // Readies the stream, once or looped, with its queue filled; it is heard from the first play().
    // Null when it gives no sound or OpenAL has no source or buffers to spare. `keepChannels` sends a
    // stereo sound's channels to the speakers as they are (AL_SOFT_direct_channels).
    static std::unique_ptr<StreamingSource> open(std::unique_ptr<OggVorbisStream> stream, bool looped,
                                                 bool keepChannels);
    ~StreamingSource();  // stops the source and frees it and its buffers
    StreamingSource(const StreamingSource&) = delete;
    StreamingSource& operator=(const StreamingSource&) = delete;

    // Starts the sound, or goes on from where pause() left it.
    void play();
    // Holds the sound where it is until the next play(); refills then find nothing played.
    void pause();
    // The source's own gain, 1 being the file's level.
    void setGain(float gain);

    // Refills and queues again the buffers the source has played and restarts a playing source that
    // ran dry. False once the sound has ended: its file is played through (a looped one never is) and
    // so is every buffer queued.
    bool refill();

private:
    StreamingSource(std::unique_ptr<OggVorbisStream> stream, bool looped);
    // Decodes the next buffer's worth into `samples`, starting over at the end of a looped file; the
    // frame count, 0 once the file is played through.
    std::size_t decodeNextFrames();
    // Fills the buffer with the next frames and queues it; false when there were none.
    bool queueNext(ALuint buffer);

    std::unique_ptr<OggVorbisStream> stream;
    bool looped;
    bool streamEnded = false;
    bool playing = false;  // between play() and pause(), whatever state a source run dry is in
    ALenum format;
    ALuint source = 0;
    std::array<ALuint, bufferCount> buffers{};
    std::vector<std::int16_t> samples;
};
