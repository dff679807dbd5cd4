#include "audio/OpenAlPlayer.h"

#include "audio/OggDecoder.h"

#include <AL/alext.h>

#include <algorithm>

namespace {

// About six minutes of stereo at 44.1 kHz; keeps an oversized file from exhausting memory.
constexpr std::size_t maxPcmBytesPerFile = 64u * 1024u * 1024u;

}  // namespace

OpenAlPlayer::OpenAlPlayer()
    : directChannelsSupported(alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE) {}

OpenAlPlayer::~OpenAlPlayer() {
    for (ALuint source : sources) {
        alSourceStop(source);
    }
    if (!sources.empty()) {
        alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
    }
    for (const auto& entry : buffersByPath) {
        alDeleteBuffers(1, &entry.second);
    }
}

void OpenAlPlayer::play(const std::string& filePath, bool looped, const std::atomic<bool>& stopRequested) {
    deleteFinishedSources();
    const ALuint buffer = bufferFor(filePath, stopRequested);
    if (buffer == 0) {
        return;
    }

    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        return;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, looped ? AL_TRUE : AL_FALSE);
    // At the listener's own position: a mono sound comes from the centre.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // A stereo sound keeps its left and right channels as they are.
    if (directChannelsSupported) {
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    alSourcePlay(source);
    sources.push_back(source);
}

void OpenAlPlayer::setListenerGain(float gain) { alListenerf(AL_GAIN, gain); }

ALuint OpenAlPlayer::bufferFor(const std::string& filePath, const std::atomic<bool>& stopRequested) {
    const auto cached = buffersByPath.find(filePath);
    if (cached != buffersByPath.end()) {
        return cached->second;
    }

    const std::optional<DecodedSound> sound = decodeOggFile(filePath, maxPcmBytesPerFile, stopRequested);
    if (!sound) {
        return 0;
    }

    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    const ALenum format = sound->channelCount == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, sound->samples.data(),
                 static_cast<ALsizei>(sound->samples.size() * sizeof(sound->samples[0])),
                 sound->sampleRateHz);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffersByPath.emplace(filePath, buffer);
    return buffer;
}

void OpenAlPlayer::deleteFinishedSources() {
    const auto finished = std::partition(sources.begin(), sources.end(), [](ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state != AL_STOPPED;
    });
    if (finished != sources.end()) {
        alDeleteSources(static_cast<ALsizei>(sources.end() - finished), &*finished);
    }
    sources.erase(finished, sources.end());
}
