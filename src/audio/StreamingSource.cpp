/*
 * Streams one decoded file through a fixed set of OpenAL buffers on one source. open generates the
 * source and buffers and fills as many buffers as the stream allows. Each refill unqueues the
 * buffers the source has finished, decodes into them again and requeues them, restarting a stopped
 * source that should be playing. decodeNextFrames fills the single sample array, rewinding a
 * looped stream at its end, and queueNext uploads that array. The sound is over once no buffer is
 * left queued.
 */
#include "audio/StreamingSource.h"

#include <AL/alext.h>

// The sample array holds one buffer's worth of interleaved frames, that is, framesPerBuffer times
// the channel count.
StreamingSource::StreamingSource(std::unique_ptr<OggVorbisStream> stream, bool looped)
    : stream(std::move(stream)),
      looped(looped),
      format(this->stream->channelCount() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16),
      samples(framesPerBuffer * static_cast<std::size_t>(this->stream->channelCount())) {}

std::unique_ptr<StreamingSource> StreamingSource::open(std::unique_ptr<OggVorbisStream> stream, bool looped,
                                                       bool keepChannels) {
    std::unique_ptr<StreamingSource> sound(new StreamingSource(std::move(stream), looped));
    // Clears any earlier error so that each check below sees only the call just made.
    alGetError();
    alGenSources(1, &sound->source);
    if (alGetError() != AL_NO_ERROR) {
        // Zeroed so that the destructor, which runs as the sound is dropped, skips a source that
        // was never generated.
        sound->source = 0;
        return nullptr;
    }
    alGenBuffers(static_cast<ALsizei>(bufferCount), sound->buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        // Zeroed so that the destructor is not handed buffer names that were never generated.
        sound->buffers.fill(0);
        return nullptr;
    }
    for (ALuint buffer : sound->buffers) {
        // Stops at the first buffer the stream cannot fill; a short effect may queue only one.
        if (!sound->queueNext(buffer)) {
            break;
        }
    }
    ALint queued = 0;
    alGetSourcei(sound->source, AL_BUFFERS_QUEUED, &queued);
    // A file that yields no frames at all gives no sound, so open fails.
    if (queued == 0) {
        return nullptr;
    }
    // At the listener's own position: a mono sound comes from the centre.
    alSourcei(sound->source, AL_SOURCE_RELATIVE, AL_TRUE);
    if (keepChannels) {
        alSourcei(sound->source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    return sound;
}

StreamingSource::~StreamingSource() {
    if (source != 0) {
        alSourceStop(source);
        // Detaching the buffers from the stopped source lets alDeleteBuffers free them, since
        // OpenAL refuses to delete a buffer still queued.
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    alDeleteBuffers(static_cast<ALsizei>(bufferCount), buffers.data());
}

void StreamingSource::play() {
    playing = true;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Playing a playing source would start it over.
    if (state != AL_PLAYING) {
        alSourcePlay(source);
    }
}

void StreamingSource::pause() {
    playing = false;
    alSourcePause(source);
}

void StreamingSource::setGain(float gain) { alSourcef(source, AL_GAIN, gain); }

bool StreamingSource::refill() {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // Each finished buffer is unqueued and refilled. One the stream can no longer fill stays
    // unqueued, so at the end the queued count falls to zero.
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        queueNext(buffer);
    }
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (queued == 0) {
        return false;
    }
    // Restarts a source that ran dry and stopped between refills; a paused sound has `playing`
    // false and stays paused.
    if (playing) {
        play();
    }
    return true;
}

std::size_t StreamingSource::decodeNextFrames() {
    const std::size_t channelCount = static_cast<std::size_t>(stream->channelCount());
    std::size_t frames = 0;
    // A looped file that gives nothing right after a rewind would otherwise loop here for ever.
    bool rewoundWithoutSound = false;
    // After a rewind that yields no frames the flag is set, so a second empty read ends the stream
    // instead of rewinding again.
    while (!streamEnded && frames < framesPerBuffer) {
        const std::size_t read =
            stream->read(samples.data() + frames * channelCount, framesPerBuffer - frames);
        frames += read;
        if (read > 0) {
            rewoundWithoutSound = false;
        } else if (looped && !rewoundWithoutSound && stream->rewind()) {
            rewoundWithoutSound = true;
        } else {
            streamEnded = true;
        }
    }
    return frames;
}

// Returns false when no frames were decoded or the upload failed, leaving the buffer unqueued.
bool StreamingSource::queueNext(ALuint buffer) {
    const std::size_t frames = decodeNextFrames();
    if (frames == 0) {
        return false;
    }
    alGetError();
    // For example, 100 stereo frames of 2-byte samples give 400 bytes.
    const std::size_t byteCount =
        frames * static_cast<std::size_t>(stream->channelCount()) * sizeof(samples[0]);
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(byteCount), stream->sampleRateHz());
    if (alGetError() != AL_NO_ERROR) {
        return false;
    }
    alSourceQueueBuffers(source, 1, &buffer);
    return true;
}
